# Starts Wine's server, which then stays when no program runs, and Wine's own services, creating
# the prefix and the temporary directory that the environment names; or stops them all and
# removes those directories.
#
#   env WINEPREFIX=<dir> TMPDIR=<dir> ... cmake -D ACTION=start|stop -D WINE=<wine>
#       -D SERVER=<wineserver> -P wine_session.cmake
#
# What they print goes to <prefix>.log: they outlive this script, and must not hold the test's
# output open.
set(quietly INPUT_FILE /dev/null OUTPUT_FILE $ENV{WINEPREFIX}.log ERROR_FILE $ENV{WINEPREFIX}.log)
if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY $ENV{WINEPREFIX} $ENV{TMPDIR})
  # Status 2: a server started here before still runs.
  execute_process(COMMAND ${SERVER} --persistent ${quietly} RESULT_VARIABLE status)
  if(NOT status MATCHES "^[02]$")
    message(FATAL_ERROR "${SERVER} --persistent: ${status}")
  endif()
  execute_process(COMMAND ${WINE} wineboot --init ${quietly} COMMAND_ERROR_IS_FATAL ANY)
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND ${SERVER} --kill ${quietly})
  execute_process(COMMAND ${SERVER} --wait)
  file(REMOVE_RECURSE $ENV{WINEPREFIX} $ENV{TMPDIR} $ENV{WINEPREFIX}.log)
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
