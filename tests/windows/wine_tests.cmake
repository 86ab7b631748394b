# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The Windows build under Wine, in a prefix and a temporary directory of its own under the build
# tree, with Wine's debug output off, and without the menu builder, which would write the desktop's
# menus into the user's home.

# Adds the Windows build's own tests: starts with a null, an invalid and a read-only standard
# error handle. Wine's server and services are started untraced before any test of the build and
# stopped after them, taking the prefix with them: a traced run of the program then starts
# neither, and a tracer that follows its children waits for no service. Sets launcher to the
# command that runs a Windows program under Wine there, and properties to those that each test of
# the build needs; or both to nothing when this machine lacks Wine's server. wine is the command
# that starts Wine; starter is the build's start-with-error-handle.exe.
function(brindlewick_harbor_add_wine_tests preset program starter wine launcher properties)
  set(${launcher} "" PARENT_SCOPE)
  set(${properties} "" PARENT_SCOPE)
  find_program(BRINDLEWICK_HARBOR_WINESERVER wineserver)
  if(NOT BRINDLEWICK_HARBOR_WINESERVER)
    brindlewick_harbor_missing("wineserver" ${preset})
    return()
  endif()
  set(wine_home ${CMAKE_CURRENT_BINARY_DIR}/${preset}.wine)
  find_program(BRINDLEWICK_HARBOR_ENV env)
  set(environment ${BRINDLEWICK_HARBOR_ENV} WINEPREFIX=${wine_home}/prefix TMPDIR=${wine_home}/tmp
                  WINEDEBUG=-all WINEDLLOVERRIDES=winemenubuilder.exe=d)

  foreach(action IN ITEMS start stop)
    add_test(NAME ${preset}.Wine.${action}
             COMMAND ${environment} ${CMAKE_COMMAND} -D ACTION=${action} -D WINE=${wine}
                     -D SERVER=${BRINDLEWICK_HARBOR_WINESERVER}
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/wine_session.cmake)
  endforeach()
  set_tests_properties(${preset}.Wine.start PROPERTIES FIXTURES_SETUP ${preset}.wine TIMEOUT 120)
  set_tests_properties(${preset}.Wine.stop PROPERTIES FIXTURES_CLEANUP ${preset}.wine)
  set(needs_wine FIXTURES_REQUIRED ${preset}.wine)

  # Windows counts a null or invalid handle as no stream. A handle that may not be written is
  # refused with ERROR_ACCESS_DENIED, a failure like any other.
  foreach(handle_and_status IN ITEMS null:0 invalid:0 read-only:101)
    string(REPLACE ":" ";" handle_and_status ${handle_and_status})
    list(GET handle_and_status 0 handle)
    list(GET handle_and_status 1 status)
    add_test(NAME ${preset}.ErrorHandle.${handle}
             COMMAND ${environment} ${wine} ${starter} ${handle} ${status}
                     ${program})
    set_tests_properties(${preset}.ErrorHandle.${handle} PROPERTIES ${needs_wine} TIMEOUT 60)
  endforeach()
  set(${launcher} ${environment} ${wine} PARENT_SCOPE)
  set(${properties} ${needs_wine} PARENT_SCOPE)
endfunction()
