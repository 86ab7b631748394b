# Builds the program from two copies of the tree, in directories of different names, and fails
# unless both builds give the same bytes. The first copy is built in a directory inside it, as
# Debian's tools build, the second in one beside it. The copies are removed once they agree; the
# first build's program is kept as KEEP, if given, for other checks.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> [-D BUILD_TYPE=<type>] [-D FROM=<directory>]
#         [-D OPTIONS=<options>] [-D PRESET=<preset> -D SAME=<program>] [-D KEEP=<file>]
#         -P reproducible.cmake
#
# FROM is the directory of the tree that is configured, the top unless given. OPTIONS are more
# options for the configuration. With PRESET, each copy is configured as `cmake --preset <preset>`
# alone configures it, and its program must also be the same as SAME, the program that the tests
# of that platform ran.
include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake)

file(REMOVE_RECURSE ${WORK} ${KEEP})
set(options -D CMAKE_BUILD_TYPE=${BUILD_TYPE} -D BUILD_TESTING=OFF --no-warn-unused-cli ${OPTIONS})
if(PRESET)
  set(options --preset ${PRESET})
endif()
set(programs ${SAME})
foreach(tree IN ITEMS a/source-tree another-directory/src)
  brindlewick_harbor_copy_tree(${SOURCE} ${WORK}/${tree})
  if(tree STREQUAL "a/source-tree")
    set(build ${WORK}/${tree}/obj-x86_64-linux-gnu)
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
  file(GLOB_RECURSE program ${build}/brindlewick-harbor ${build}/brindlewick-harbor.exe)
  list(APPEND programs ${program})
  if(KEEP AND NOT EXISTS ${KEEP})
    configure_file(${program} ${KEEP} COPYONLY)
  endif()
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
