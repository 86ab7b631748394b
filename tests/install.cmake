# Installs the tree's build BUILD in the new directory WORK, and fails unless it puts there the
# program and its manual page, and nothing else.
#
#   cmake -D BUILD=<dir> -D CONFIG=<configuration> -D WORK=<dir> -P install.cmake
file(REMOVE_RECURSE "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}" --config
                        "${CONFIG}" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE "${WORK}" "${WORK}/*")
if(NOT installed STREQUAL "bin/brindlewick-harbor;share/man/man1/brindlewick-harbor.1")
  message(FATAL_ERROR "The install put there: ${installed}")
endif()
file(REMOVE_RECURSE "${WORK}")
