# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds the program from the tree's directory FROM (the top, unless given) in a new directory, as
# a packager or a larger project builds it: with GENERATOR, in the configuration CONFIG, with the
# OPTIONS on the configuration's command line and the ENVIRONMENT around it. Then fails unless,
# configured again, it has nothing to build, and the program shows what is expected: HARDENING, in
# the words of linking.cmake's Hardening check; DEBUG, each unit of its debug information as
# "<file> in <directory>", joined by ", "; and with GDB, that the debugger started in the program's
# directory of the sources lists main.cpp. With SOURCES_IN_THE_BUILD, the build takes a copy of the
# tree in its own directory, as FetchContent puts one. The build is removed once the check passes.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D GENERATOR=<generator> -D CONFIG=<config>
#         [-D FROM=<dir>] [-D "OPTIONS=<option;...>"] [-D "ENVIRONMENT=<name=value;...>"]
#         -D READELF=<readelf> [-D "HARDENING=<expected>"] [-D "DEBUG=<expected>"] [-D GDB=<gdb>]
#         [-D SOURCES_IN_THE_BUILD=ON] -P check.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
set(tree ${SOURCE})
if(SOURCES_IN_THE_BUILD)
  set(tree ${WORK}/_deps/brindlewick-harbor-src)
  brindlewick_harbor_copy_tree(${SOURCE} ${tree})
endif()
foreach(setting IN LISTS ENVIRONMENT)
  string(REGEX MATCH "^([^=]+)=(.*)$" setting "${setting}")
  set(ENV{${CMAKE_MATCH_1}} "${CMAKE_MATCH_2}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree}/${FROM} -B ${WORK} -G ${GENERATOR}
                        -D CMAKE_BUILD_TYPE=${CONFIG} -D BUILD_TESTING=OFF ${OPTIONS}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --config ${CONFIG}
                        --target brindlewick-harbor OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
brindlewick_harbor_built_program(program ${WORK})
# Configured again, the build has nothing to do.
execute_process(COMMAND ${CMAKE_COMMAND} ${WORK} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --config ${CONFIG}
                        --target brindlewick-harbor OUTPUT_VARIABLE rebuilt
                COMMAND_ERROR_IS_FATAL ANY)
if(rebuilt MATCHES "(Building|Linking) CXX")
  message(FATAL_ERROR "Configured again, the build builds again:\n${rebuilt}")
endif()

if(DEFINED HARDENING)
  execute_process(COMMAND ${CMAKE_COMMAND} -D READELF=${READELF} -D PROGRAM=${program}
                          -D CHECK=Hardening "-DEXPECT=${HARDENING}"
                          -P ${CMAKE_CURRENT_LIST_DIR}/../linking.cmake
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
if(DEFINED DEBUG)
  execute_process(COMMAND ${READELF} --wide --debug-dump=info --dwarf-depth=1 ${program}
                  OUTPUT_VARIABLE units COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DW_AT_(name|comp_dir) *: [^\n]*" attributes "${units}")
  set(units "")
  foreach(attribute IN LISTS attributes)
    # Where the string is kept comes first, in parentheses: (line_strp) (offset: 0x2): ./main.cpp
    string(REGEX REPLACE "^DW_AT_[a-z_]+ *: (.*\\): )?" "" value "${attribute}")
    if(attribute MATCHES "^DW_AT_name")
      set(name "${value}")
    else()
      list(APPEND units "${name} in ${value}")
    endif()
  endforeach()
  list(JOIN units ", " units)
  if(NOT units STREQUAL DEBUG)
    message(FATAL_ERROR "The debug information has '${units}', not '${DEBUG}'")
  endif()
  message(STATUS "The debug information has ${units}")
endif()
if(GDB)
  set(directory ${tree}/apps/brindlewick-harbor)
  execute_process(COMMAND ${GDB} -batch -nx -ex "list main.cpp:1,1" ${program}
                  WORKING_DIRECTORY ${directory} OUTPUT_VARIABLE listing ERROR_VARIABLE listing
                  COMMAND_ERROR_IS_FATAL ANY)
  file(STRINGS ${directory}/main.cpp first_line LIMIT_COUNT 1)
  if(NOT listing STREQUAL "1\t${first_line}\n")
    message(FATAL_ERROR "gdb, in ${directory}, lists main.cpp's first line as:\n${listing}")
  endif()
  message(STATUS "gdb, in ${directory}, lists main.cpp's first line: ${listing}")
endif()
file(REMOVE_RECURSE ${WORK})
