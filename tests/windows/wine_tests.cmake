# The Windows edition, cross-built with MinGW-w64 and run under Wine: the tests that hold on every
# platform, the write faults that Windows can show, and starts with no error handle at all by
# no-error-handle.exe. Wine gets a prefix and a temporary directory of its own in the build tree,
# and stays quiet; its server and services are started untraced before the tests and stopped
# after them, so that a traced run of the program starts neither, and a tracer that follows its
# children waits for no service.

set(wine_prefix ${CMAKE_CURRENT_BINARY_DIR}/wine/prefix)
set(wine_tmp ${CMAKE_CURRENT_BINARY_DIR}/wine/tmp)
brindlewick_harbor_add_edition(
  windows
  TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/x86_64-w64-mingw32.cmake
  NEEDS x86_64-w64-mingw32-g++ wineserver wineboot
  PACKAGES "Debian: g++-mingw-w64-x86-64 wine wine64"
  ENVIRONMENT WINEPREFIX=${wine_prefix} TMPDIR=${wine_tmp} WINEDEBUG=-all
  TESTS stream_test fault_injection_test
  PROPERTIES FIXTURES_REQUIRED wine)
if(NOT windows_launcher)
  return()
endif()

brindlewick_harbor_find(wineserver wineserver)
brindlewick_harbor_find(wineboot wineboot)
foreach(action IN ITEMS start stop)
  add_test(NAME windows.Wine.${action}
           COMMAND ${CMAKE_COMMAND} -D ACTION=${action} -D PREFIX=${wine_prefix} -D TMP=${wine_tmp}
                   -D SERVER=${wineserver} -D BOOT=${wineboot} -P
                   ${CMAKE_CURRENT_LIST_DIR}/wine_session.cmake)
endforeach()
set_tests_properties(windows.Wine.start PROPERTIES FIXTURES_SETUP wine TIMEOUT 120)
set_tests_properties(windows.Wine.stop PROPERTIES FIXTURES_CLEANUP wine)

foreach(handle IN ITEMS null invalid)
  add_test(NAME windows.NoErrorHandle.${handle}
           COMMAND ${windows_launcher} ${windows_helpers}/no-error-handle.exe ${handle}
                   ${windows_program})
  set_tests_properties(windows.NoErrorHandle.${handle} PROPERTIES FIXTURES_REQUIRED wine
                                                                  TIMEOUT 60)
endforeach()
