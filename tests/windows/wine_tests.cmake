# The Windows edition, cross-built with MinGW-w64 and run under Wine: the tests of stream_test,
# which hold for every platform, and starts with no error handle at all by no-error-handle.exe.
# Wine gets a prefix of its own in the build tree and stays quiet.

set(wine_env env WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-prefix WINEDEBUG=-all)
brindlewick_harbor_add_edition(
  windows
  TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/x86_64-w64-mingw32.cmake
  NEEDS x86_64-w64-mingw32-g++ wine wineboot
  PACKAGES "Debian: g++-mingw-w64-x86-64 wine wine64"
  SUFFIX .exe
  LAUNCHER ${wine_env} wine
  TESTS stream_test
  PROPERTIES FIXTURES_REQUIRED wine-prefix)
if(NOT windows_program)
  return()
endif()

add_test(NAME windows.WinePrefix COMMAND ${wine_env} wineboot --init)
set_tests_properties(windows.WinePrefix PROPERTIES FIXTURES_SETUP wine-prefix)

foreach(handle IN ITEMS null invalid)
  add_test(NAME windows.NoErrorHandle.${handle}
           COMMAND ${wine_env} wine ${windows_binary_dir}/tests/no-error-handle.exe ${handle}
                   ${windows_program})
  set_tests_properties(windows.NoErrorHandle.${handle} PROPERTIES FIXTURES_REQUIRED wine-prefix
                                                                  TIMEOUT 60)
endforeach()
