# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds the program from a copy of the tree and fails unless it gives the same bytes as the
# program SAME, built from the tree itself; without SAME, from three copies: the first built in a
# directory inside it, as Debian's tools build, the second in one beside it, the third in the
# sources themselves. Each copy's directories have other names. The copies are removed once they
# agree.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> [-D SAME=<program>] [-D FROM=<directory>]
#         (-D BUILD_TYPE=<type> [-D OPTIONS=<options>] | -D PRESET=<preset>) -P reproducible.cmake
#
# FROM is the directory of the tree that is configured, the top unless given. OPTIONS are more
# options for the configuration. With PRESET, each copy is configured as `cmake --preset <preset>`
# alone configures it.
include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
set(options -D CMAKE_BUILD_TYPE=${BUILD_TYPE} -D BUILD_TESTING=OFF --no-warn-unused-cli ${OPTIONS})
if(PRESET)
  set(options --preset ${PRESET})
endif()
set(programs ${SAME})
set(copies another-directory/src)
if(NOT SAME)
  list(PREPEND copies a/source-tree)
  list(APPEND copies in-place/tree)
endif()
foreach(tree IN LISTS copies)
  brindlewick_harbor_copy_tree(${SOURCE} ${WORK}/${tree})
  if(tree STREQUAL "a/source-tree")
    set(build ${WORK}/${tree}/${FROM}/build-inside-the-tree)
  elseif(tree STREQUAL "in-place/tree")
    set(build ${WORK}/${tree}/${FROM})
  else()
    set(build ${WORK}/${tree}-build)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/${tree}/${FROM} -B ${build} ${options}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  if(PRESET) # the preset's build type
    file(STRINGS ${build}/CMakeCache.txt BUILD_TYPE REGEX "^CMAKE_BUILD_TYPE:")
    string(REGEX REPLACE "^[^=]*=" "" BUILD_TYPE "${BUILD_TYPE}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --config ${BUILD_TYPE}
                  --target brindlewick-harbor OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  brindlewick_harbor_built_program(program ${build})
  list(APPEND programs ${program})
endforeach()
set(hashes "")
foreach(program IN LISTS programs)
  file(SHA256 ${program} hash)
  message(STATUS "${program}: ${hash}")
  list(APPEND hashes ${hash})
endforeach()
list(REMOVE_DUPLICATES hashes)
list(LENGTH hashes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the builds differ: the copies are left in ${WORK}")
endif()
file(REMOVE_RECURSE ${WORK})
