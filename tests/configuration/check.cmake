# Configures a source directory as a user would, in a new build tree, and checks the outcome.
#
#   cmake -D SOURCE=<dir> -D BINARY=<dir> -D FOR=desktop -P check.cmake
#       configures with no warning and builds the program
#   cmake -D SOURCE=<dir> -D BINARY=<dir> -D FOR=browser
#         (-D TOOLCHAIN=<file> | -D EMCMAKE=<emcmake>) -P check.cmake
#       configures for the browser, through the toolchain file or Emscripten's own emcmake, and
#       stops on the one error that says the browser edition is not in this tree, building nothing

set(refusal "This source tree holds brindlewick-harbor's native edition only; the browser edition is built from its own sources.")

file(REMOVE_RECURSE "${BINARY}")
# As the notice's command does; a generator of several configurations has no use for the build
# type, and must not be taken to complain.
set(configure ${CMAKE_COMMAND} -S "${SOURCE}" -B "${BINARY}" -D CMAKE_BUILD_TYPE=Release
              --no-warn-unused-cli -Werror=dev)
if(TOOLCHAIN)
  list(APPEND configure --toolchain "${TOOLCHAIN}")
endif()
execute_process(COMMAND ${EMCMAKE} ${configure} RESULT_VARIABLE status OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
message(STATUS "configure: ${status}\n${output}")

# CMake folds the message's lines: look for it with every run of blanks and line ends made one.
string(REGEX REPLACE "[ \n]+" " " flowing "${output}")
string(FIND "${flowing}" "${refusal}" refusal_at)
string(REGEX MATCHALL "CMake (Error|Warning)" complaints "${output}")

if(FOR STREQUAL "desktop")
  if(NOT status EQUAL 0 OR complaints)
    message(FATAL_ERROR "${SOURCE} does not configure cleanly for the desktop")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build "${BINARY}" COMMAND_ERROR_IS_FATAL ANY)
elseif(FOR STREQUAL "browser")
  if(status EQUAL 0)
    message(FATAL_ERROR "${SOURCE} configures for the browser")
  endif()
  if(NOT complaints STREQUAL "CMake Error" OR refusal_at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} stops for the browser with other errors than the one refusal")
  endif()
  if(EXISTS "${BINARY}/Makefile" OR EXISTS "${BINARY}/build.ninja")
    message(FATAL_ERROR "${SOURCE} generates a build for the browser")
  endif()
else()
  message(FATAL_ERROR "FOR must be desktop or browser")
endif()
