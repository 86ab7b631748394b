# The Windows edition's own tests, run under Wine: starts with a null, an invalid and a read-only
# standard error handle. Wine's server and services are started untraced before any test of the
# edition, in the environment its launcher gives, and stopped after them: a traced run of the
# program then starts neither, and a tracer that follows its children waits for no service.
# Included for the edition named by `edition`, whose tests it gives `edition_properties`.

if(NOT ${edition}_runs_here)
  return()
endif()
# The launcher is env with Wine's environment, then wine.
set(launcher ${${edition}_launcher})
set(environment ${launcher})
list(POP_BACK environment wine)
find_program(WINESERVER wineserver)
if(NOT WINESERVER)
  brindlewick_harbor_missing("wineserver" ${edition})
  return()
endif()

foreach(action IN ITEMS start stop)
  add_test(NAME ${edition}.Wine.${action}
           COMMAND ${environment} ${CMAKE_COMMAND} -D ACTION=${action} -D WINE=${wine}
                   -D SERVER=${WINESERVER} -P ${CMAKE_CURRENT_LIST_DIR}/wine_session.cmake)
endforeach()
set_tests_properties(${edition}.Wine.start PROPERTIES FIXTURES_SETUP ${edition}.wine TIMEOUT 120)
set_tests_properties(${edition}.Wine.stop PROPERTIES FIXTURES_CLEANUP ${edition}.wine)
set(edition_properties FIXTURES_REQUIRED ${edition}.wine)

# Adds the test <edition>.ErrorHandle.<handle>: the program, started with that standard error
# handle, ends with status.
function(brindlewick_harbor_add_error_handle_test handle status)
  add_test(NAME ${edition}.ErrorHandle.${handle}
           COMMAND ${launcher} ${${edition}_helpers}/error-handle.exe ${handle} ${status} ${program})
  set_tests_properties(${edition}.ErrorHandle.${handle} PROPERTIES ${edition_properties} TIMEOUT 60)
endfunction()

# Windows counts a null or invalid handle as no stream. A handle that may not be written is
# refused with ERROR_ACCESS_DENIED, a failure like any other.
brindlewick_harbor_add_error_handle_test(null 0)
brindlewick_harbor_add_error_handle_test(invalid 0)
brindlewick_harbor_add_error_handle_test(read-only 101)
