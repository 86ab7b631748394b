# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# What the tests need but this machine lacks, each with the Debian packages that bring it, as
# cmake/packages.txt names them: the configuration names them all in one line at its end, or stops
# on them when every tool of the tests is required. What this machine can never run is named in a
# line of its own, and never stops it.

# Sets out to the packages that packages.txt names for part on this machine, with what else the
# part needs; or to NONE.
function(brindlewick_harbor_packages out part)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/packages.txt lines
       REGEX "^${part} +(any|${CMAKE_HOST_SYSTEM_PROCESSOR}) ")
  set(packages NONE)
  if(lines)
    list(GET lines 0 line)
    string(REGEX MATCH "^[^ ]+ +[^ ]+ +([^#]*[^# ]) *(# *(.*))?$" line "${line}")
    set(packages ${CMAKE_MATCH_1})
    if(CMAKE_MATCH_3)
      string(APPEND packages ", ${CMAKE_MATCH_3}")
    endif()
  endif()
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()

# Records that what, which part of the build needs, is missing.
function(brindlewick_harbor_missing what part)
  brindlewick_harbor_packages(packages ${part})
  if(packages STREQUAL "NONE")
    set(packages "none for ${CMAKE_HOST_SYSTEM_PROCESSOR}")
  endif()
  set_property(GLOBAL APPEND PROPERTY brindlewick_harbor_missing "${what} (Debian: ${packages})")
endfunction()

# Records what this machine can never build or run, and why: the words given, joined.
function(brindlewick_harbor_leave_out)
  string(CONCAT what ${ARGN})
  set_property(GLOBAL APPEND PROPERTY brindlewick_harbor_left_out "${what}")
endfunction()

# Names what this machine leaves out, and what is missing, or stops on the missing when required
# is true.
function(brindlewick_harbor_report_missing required)
  get_property(left_out GLOBAL PROPERTY brindlewick_harbor_left_out)
  if(left_out)
    list(JOIN left_out ", " left_out)
    message(STATUS "Left out on this machine: ${left_out}")
  endif()
  get_property(missing GLOBAL PROPERTY brindlewick_harbor_missing)
  if(NOT missing)
    return()
  endif()
  list(JOIN missing ", " missing)
  if(required)
    message(FATAL_ERROR "Every tool of the tests is required, but this machine lacks: "
                        "${missing}")
  endif()
  message(STATUS "Left out for want of: ${missing}")
endfunction()
