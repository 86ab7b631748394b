# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds the program's directory alone, as a packager or a larger tree builds it, in a new
# directory, and runs the checks of linking.cmake given on the program, with the flags that the
# build's cache holds. The build is removed once every check passes.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D READELF=<readelf> -D C_LIBRARY=<glibc|musl>
#         -D "OPTIONS=<option;...>" -D "CHECKS=<check;...>" -P program_directory_alone.cmake
include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE}/apps/brindlewick-harbor -B ${WORK}
                        -D CMAKE_BUILD_TYPE=RelWithDebInfo ${OPTIONS} OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK} --config RelWithDebInfo OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE program ${WORK}/brindlewick-harbor)

set(flags_entries CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_RELWITHDEBINFO CMAKE_EXE_LINKER_FLAGS
                  CMAKE_EXE_LINKER_FLAGS_RELWITHDEBINFO)
load_cache(${WORK} READ_WITH_PREFIX "" ${flags_entries})
set(flags "")
foreach(entry IN LISTS flags_entries)
  string(APPEND flags " ${${entry}}")
endforeach()
foreach(check IN LISTS CHECKS)
  execute_process(COMMAND ${CMAKE_COMMAND} -D READELF=${READELF} -D PROGRAM=${program}
                          -D C_LIBRARY=${C_LIBRARY} -D CHECK=${check} -D "FLAGS=${flags}"
                          -P ${CMAKE_CURRENT_LIST_DIR}/linking.cmake RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${check} fails: the build is left in ${WORK}")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
