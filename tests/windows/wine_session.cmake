# Starts Wine for the Windows edition's tests in the prefix PREFIX, creating it if need be, with
# the temporary directory TMP: a server that stays when no program runs, and Wine's own services;
# or stops them all.
#
#   cmake -D ACTION=start|stop -D PREFIX=<dir> -D TMP=<dir> -D SERVER=<wineserver>
#         -D BOOT=<wineboot> -P wine_session.cmake
#
# What they print goes to <PREFIX>.log: they outlive this script, and must not hold the test's
# output open.
set(ENV{WINEPREFIX} "${PREFIX}")
set(ENV{TMPDIR} "${TMP}")
set(ENV{WINEDEBUG} -all)
set(quietly INPUT_FILE /dev/null OUTPUT_FILE ${PREFIX}.log ERROR_FILE ${PREFIX}.log)
if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY ${PREFIX} ${TMP})
  # Status 2: a server started here before still runs.
  execute_process(COMMAND ${SERVER} --persistent ${quietly} RESULT_VARIABLE status)
  if(NOT status MATCHES "^[02]$")
    message(FATAL_ERROR "${SERVER} --persistent: ${status}")
  endif()
  execute_process(COMMAND ${BOOT} --init ${quietly} COMMAND_ERROR_IS_FATAL ANY)
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND ${SERVER} --kill ${quietly})
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
