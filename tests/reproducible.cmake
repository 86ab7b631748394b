# Builds the program from two copies of the tree, in directories of different names, one after the
# other, and fails unless both builds give the same bytes.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D BUILD_TYPE=<type> [-D OPTIONS=<options>]
#         -P reproducible.cmake
#
# OPTIONS are more options for the configuration, such as a toolchain file.
file(REMOVE_RECURSE ${WORK})
set(options -D CMAKE_BUILD_TYPE=${BUILD_TYPE} -D BUILD_TESTING=OFF ${OPTIONS})
set(hashes "")
foreach(tree IN ITEMS a/source-tree another-directory/src)
  set(source ${WORK}/${tree})
  file(COPY ${SOURCE}/CMakeLists.txt ${SOURCE}/cmake DESTINATION ${source})
  file(COPY ${SOURCE}/apps/brindlewick-harbor/CMakeLists.txt
            ${SOURCE}/apps/brindlewick-harbor/main.cpp DESTINATION ${source}/apps/brindlewick-harbor)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${source} -B ${source}/build ${options}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${source}/build --config ${BUILD_TYPE}
                  --target brindlewick-harbor OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(GLOB_RECURSE program ${source}/build/apps/brindlewick-harbor/brindlewick-harbor*)
  file(SHA256 ${program} hash)
  message(STATUS "${program}: ${hash}")
  list(APPEND hashes ${hash})
endforeach()
list(REMOVE_DUPLICATES hashes)
list(LENGTH hashes count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "the two builds differ")
endif()
