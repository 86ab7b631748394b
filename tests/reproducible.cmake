# Builds the program from two copies of the tree, in directories of different names, and fails
# unless both builds give the same bytes. The first copy is built in a directory inside it, as
# Debian's tools build, the second in one beside it. The copies are removed once they agree; the
# first build's program is kept as KEEP, if given, for other checks.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D BUILD_TYPE=<type> [-D FROM=<directory>]
#         [-D OPTIONS=<options>] [-D KEEP=<file>] -P reproducible.cmake
#
# FROM is the directory of the tree that is configured, the top unless given. OPTIONS are more
# options for the configuration, such as a toolchain file.
include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake)

file(REMOVE_RECURSE ${WORK} ${KEEP})
set(options -D CMAKE_BUILD_TYPE=${BUILD_TYPE} -D BUILD_TESTING=OFF --no-warn-unused-cli ${OPTIONS})
set(hashes "")
foreach(tree IN ITEMS a/source-tree another-directory/src)
  brindlewick_harbor_copy_tree(${SOURCE} ${WORK}/${tree})
  if(tree STREQUAL "a/source-tree")
    set(build ${WORK}/${tree}/obj-x86_64-linux-gnu)
  else()
    set(build ${WORK}/${tree}-build)
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK}/${tree}/${FROM} -B ${build} ${options}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${build} --config ${BUILD_TYPE}
                  --target brindlewick-harbor OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE program ${build}/brindlewick-harbor ${build}/brindlewick-harbor.exe)
  file(SHA256 ${program} hash)
  message(STATUS "${program}: ${hash}")
  list(APPEND hashes ${hash})
  if(KEEP AND NOT EXISTS ${KEEP})
    configure_file(${program} ${KEEP} COPYONLY)
  endif()
endforeach()
list(REMOVE_DUPLICATES hashes)
list(LENGTH hashes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the two builds differ: their copies are left in ${WORK}")
endif()
file(REMOVE_RECURSE ${WORK})
