# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# On a Windows host, where the test programs cannot run: starts the program with arguments that
# look like options, its standard error a pipe, and fails unless it ends with status 0, having
# written the notice whole, a bare line feed at its end, and nothing to standard output.
#
#   cmake -D "PROGRAM=<command that starts it>" -P notice.cmake
execute_process(COMMAND ${PROGRAM} --help -v OUTPUT_VARIABLE output ERROR_VARIABLE error_output
                RESULT_VARIABLE status)
set(notice "^brindlewick-harbor only runs in the browser: build it with `[^`\r\n]+` in "
           "apps/brindlewick-harbor\n$")
string(CONCAT notice ${notice})
if(NOT status STREQUAL "0" OR NOT output STREQUAL "" OR NOT error_output MATCHES "${notice}")
  message(FATAL_ERROR "The program ends with '${status}', writes '${output}' to standard output, "
                      "and '${error_output}' to standard error")
endif()
message(STATUS "The program writes the notice: ${error_output}")
