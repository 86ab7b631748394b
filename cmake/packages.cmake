# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# What packages.txt says, for the machine that builds: the one reader of that file. Included by the
# top of the tree, it records what the tests need but this machine lacks, each with the Debian
# packages that bring it: the configuration names them in one line at its end, or stops on them
# where every tool of the tests is required. What this machine or these sources rule out is named
# in a line of its own, and never stops it. Run as a script, it writes each part of this machine, its
# packages and what packages.txt says after the #, a line each, separated by tabs, to OUT; PACKAGES
# names another file to read:
#
#   cmake [-D PACKAGES=<file>] -D OUT=<file> -P packages.cmake
if(NOT PACKAGES)
  set(PACKAGES ${CMAKE_CURRENT_LIST_DIR}/packages.txt)
endif()
# A script has no CMAKE_HOST_SYSTEM_PROCESSOR of its own: the system names it, as to a project.
if(NOT CMAKE_HOST_SYSTEM_PROCESSOR)
  cmake_host_system_information(RESULT CMAKE_HOST_SYSTEM_PROCESSOR QUERY OS_PLATFORM)
endif()

# Sets <prefix>packages to the packages that packages.txt names for part on this machine, as a list
# ("-" where it cannot make the part), and <prefix>note to what it says after the #. Both are empty
# where it names nothing.
function(brindlewick_harbor_read_packages prefix part)
  file(STRINGS ${PACKAGES} lines REGEX "^${part} +(any|${CMAKE_HOST_SYSTEM_PROCESSOR}) ")
  set(packages "")
  set(note "")
  if(lines)
    list(GET lines 0 line)
    string(REGEX MATCH "^[^ ]+ +[^ ]+ +([^#]*[^# ]) *(# *(.*))?$" line "${line}")
    string(REPLACE " " ";" packages "${CMAKE_MATCH_1}")
    list(FILTER packages EXCLUDE REGEX "^$")
    set(note "${CMAKE_MATCH_3}")
  endif()
  set(${prefix}packages "${packages}" PARENT_SCOPE)
  set(${prefix}note "${note}" PARENT_SCOPE)
endfunction()

# Records that what, which part of the build needs, is missing.
function(brindlewick_harbor_missing what part)
  brindlewick_harbor_read_packages("" ${part})
  list(JOIN packages " " packages)
  if(note)
    string(APPEND packages ", ${note}")
  endif()
  if(NOT packages)
    set(packages "none for ${CMAKE_HOST_SYSTEM_PROCESSOR}")
  endif()
  set_property(GLOBAL APPEND PROPERTY brindlewick_harbor_missing_tools
                                      "${what} (Debian: ${packages})")
endfunction()

# Records what this machine or these sources rule out, and why: the words given, joined.
function(brindlewick_harbor_not_tested)
  string(CONCAT what ${ARGN})
  set_property(GLOBAL APPEND PROPERTY brindlewick_harbor_not_tested "${what}")
endfunction()

# Names what this machine never tests, and what is missing, or stops on the missing when required
# is true.
function(brindlewick_harbor_report_missing required)
  get_property(not_tested GLOBAL PROPERTY brindlewick_harbor_not_tested)
  if(not_tested)
    list(JOIN not_tested ", " not_tested)
    message(STATUS "Not tested on this machine: ${not_tested}")
  endif()
  get_property(missing GLOBAL PROPERTY brindlewick_harbor_missing_tools)
  if(NOT missing)
    return()
  endif()
  list(JOIN missing ", " missing)
  if(required)
    message(FATAL_ERROR "Every tool of the tests is required, but this machine lacks: "
                        "${missing}")
  endif()
  message(STATUS "Not tested for want of: ${missing}")
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.20)
  file(STRINGS ${PACKAGES} lines REGEX "^[a-z]")
  list(TRANSFORM lines REPLACE " .*" "")
  list(REMOVE_DUPLICATES lines)
  set(table "")
  foreach(part IN LISTS lines)
    brindlewick_harbor_read_packages("" ${part})
    if(packages)
      list(JOIN packages " " packages)
      string(APPEND table "${part}\t${packages}\t${note}\n")
    endif()
  endforeach()
  file(WRITE ${OUT} "${table}")
endif()
