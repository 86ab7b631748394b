# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds the program from the tree's directory FROM (the top, unless given) in a new directory, as
# a packager or a larger project builds it: with GENERATOR, in the configuration CONFIG, with the
# OPTIONS on the configuration's command line and the ENVIRONMENT around it. Then fails unless,
# configured again, it has nothing to build; and, with COMPILE and LINK, which Ninja's builds take,
# unless the flags of the compile of main.cpp and of the link of the program are those alone, in
# that order, once the words that name files are taken out. The build is removed once the check
# passes.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D GENERATOR=<generator> -D CONFIG=<config>
#         [-D FROM=<dir>] [-D "OPTIONS=<option;...>"] [-D "ENVIRONMENT=<name=value;...>"]
#         [-D NINJA=<ninja> -D "COMPILE=<flags>" -D "LINK=<flags>"] -P check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
foreach(setting IN LISTS ENVIRONMENT)
  string(REGEX MATCH "^([^=]+)=(.*)$" setting "${setting}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/${FROM} -B ${WORK} -G ${GENERATOR}
                        -D CMAKE_BUILD_TYPE=${CONFIG} -D BUILD_TESTING=OFF ${OPTIONS}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --config ${CONFIG}
                        --target brindlewick-harbor OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
# Configured again, the build has nothing to do.
execute_process(COMMAND ${CMAKE_COMMAND} ${WORK} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --config ${CONFIG}
                        --target brindlewick-harbor OUTPUT_VARIABLE rebuilt
                COMMAND_ERROR_IS_FATAL ANY)
if(rebuilt MATCHES "(Building|Linking) CXX")
  message(FATAL_ERROR "Configured again, the build builds again:\n${rebuilt}")
endif()

# The flags of a command: its words that begin with -, but those that name a file with the word
# after them, or are CMake's record of what a compile includes.
function(flags_of command out)
  separate_arguments(words UNIX_COMMAND "${command}")
  set(flags "")
  set(skip OFF)
  foreach(word IN LISTS words)
    if(skip)
      set(skip OFF)
    elseif(word MATCHES "^-(o|c|MT|MF)$")
      set(skip ON)
    elseif(word MATCHES "^-" AND NOT word STREQUAL "-MD")
      list(APPEND flags "${word}")
    endif()
  endforeach()
  list(JOIN flags " " flags)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

if(DEFINED COMPILE)
  execute_process(COMMAND ${NINJA} -C ${WORK} -t commands brindlewick-harbor
                  OUTPUT_VARIABLE commands COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCH "[^\n]* -c [^\n]*main[.]cpp" compile "${commands}")
  string(REGEX MATCH "[^\n]* -o [^\n]*brindlewick-harbor[^\n]*\n$" link "${commands}")
  if(NOT compile OR NOT link)
    message(FATAL_ERROR "No compile of main.cpp, or no link, in:\n${commands}")
  endif()
  flags_of("${compile}" compile_flags)
  flags_of("${link}" link_flags)
  if(NOT compile_flags STREQUAL COMPILE OR NOT link_flags STREQUAL LINK)
    message(FATAL_ERROR "The build compiles with '${compile_flags}', not '${COMPILE}', and links "
                        "with '${link_flags}', not '${LINK}':\n${commands}")
  endif()
  message(STATUS "The build compiles with '${compile_flags}', and links with '${link_flags}'")
endif()
file(REMOVE_RECURSE ${WORK})
