# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Starts Wine's server, which then stays when no program runs, and Wine's own services, creating
# the prefix and the temporary directory that the environment names; or stops them all and
# removes those directories. Several runs of the tests at once share one session: each start
# counts one more, each stop one less, and the last stop ends it.
#
#   env WINEPREFIX=<dir> TMPDIR=<dir> ... cmake -D ACTION=start|stop -D WINE=<wine>
#       -D SERVER=<wineserver> -P wine_session.cmake
#
# What they print goes to <prefix>.log: they outlive this script, and must not hold the test's
# output open.
set(prefix $ENV{WINEPREFIX})
get_filename_component(home ${prefix} DIRECTORY)
file(MAKE_DIRECTORY ${home})
file(LOCK ${prefix}.lock GUARD PROCESS TIMEOUT 300)
set(runs 0)
if(EXISTS ${prefix}.runs)
  file(READ ${prefix}.runs runs)
endif()
set(quietly INPUT_FILE /dev/null OUTPUT_FILE ${prefix}.log ERROR_FILE ${prefix}.log)
if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY ${prefix} $ENV{TMPDIR})
  # Status 2: a server started before still runs.
  execute_process(COMMAND ${SERVER} --persistent ${quietly} RESULT_VARIABLE status)
  if(NOT status MATCHES "^[02]$")
    message(FATAL_ERROR "${SERVER} --persistent: ${status}")
  endif()
  execute_process(COMMAND ${WINE} wineboot --init ${quietly} COMMAND_ERROR_IS_FATAL ANY)
  math(EXPR runs "${runs} + 1")
  file(WRITE ${prefix}.runs ${runs})
elseif(ACTION STREQUAL "stop")
  math(EXPR runs "${runs} - 1")
  file(WRITE ${prefix}.runs ${runs})
  if(runs LESS_EQUAL 0)
    execute_process(COMMAND ${SERVER} --kill ${quietly})
    execute_process(COMMAND ${SERVER} --wait)
    file(REMOVE_RECURSE ${prefix} $ENV{TMPDIR} ${prefix}.log ${prefix}.runs)
  endif()
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
