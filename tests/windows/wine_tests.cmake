# The Windows edition: cross-built with MinGW-w64, then run under Wine by the tests of stream_test,
# which hold for every platform, and started with no error handle at all by no-error-handle.exe.
# Wine gets a prefix of its own in the build tree and stays quiet.

# Continuous integration must run them, never quietly leave them out.
if("$ENV{CI}" STREQUAL "true")
  set(windows_tests_default required)
else()
  set(windows_tests_default auto)
endif()
set(BRINDLEWICK_HARBOR_WINDOWS_TESTS ${windows_tests_default} CACHE STRING
    "Test the Windows edition under Wine: auto (when MinGW-w64 and Wine are installed), required, off")
set_property(CACHE BRINDLEWICK_HARBOR_WINDOWS_TESTS PROPERTY STRINGS auto required off)
if(BRINDLEWICK_HARBOR_WINDOWS_TESTS STREQUAL "off")
  return()
endif()

find_program(MINGW_CXX x86_64-w64-mingw32-g++)
find_program(WINE wine)
find_program(WINEBOOT wineboot)
if(NOT (MINGW_CXX AND WINE AND WINEBOOT))
  if(BRINDLEWICK_HARBOR_WINDOWS_TESTS STREQUAL "required")
    message(FATAL_ERROR "The Windows tests need x86_64-w64-mingw32-g++, wine and wineboot "
                        "(Debian: g++-mingw-w64-x86-64 wine wine64)")
  endif()
  message(STATUS "Windows tests left out: MinGW-w64 or Wine is not installed")
  return()
endif()

include(ExternalProject)
ExternalProject_Add(
  windows-edition
  SOURCE_DIR ${PROJECT_SOURCE_DIR}
  CMAKE_ARGS --toolchain ${PROJECT_SOURCE_DIR}/cmake/x86_64-w64-mingw32.cmake
             -D CMAKE_BUILD_TYPE=Release
             -D BUILD_TESTING=ON
             -D CMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}
             -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
  BUILD_ALWAYS ON
  INSTALL_COMMAND "")
ExternalProject_Get_Property(windows-edition BINARY_DIR)
add_dependencies(stream_test windows-edition)
set(windows_program ${BINARY_DIR}/apps/brindlewick-harbor/brindlewick-harbor.exe)

set(wine_env env WINEPREFIX=${CMAKE_CURRENT_BINARY_DIR}/wine-prefix WINEDEBUG=-all)
add_test(NAME windows.WinePrefix COMMAND ${wine_env} ${WINEBOOT} --init)
set_tests_properties(windows.WinePrefix PROPERTIES FIXTURES_SETUP wine-prefix)
gtest_discover_tests(
  stream_test
  TEST_PREFIX windows.
  NO_PRETTY_VALUES
  EXTRA_ARGS ${wine_env} ${WINE} ${windows_program}
  PROPERTIES FIXTURES_REQUIRED wine-prefix TIMEOUT 60)

foreach(handle IN ITEMS null invalid)
  add_test(NAME windows.NoErrorHandle.${handle}
           COMMAND ${wine_env} ${WINE} ${BINARY_DIR}/tests/no-error-handle.exe ${handle}
                   ${windows_program})
  set_tests_properties(windows.NoErrorHandle.${handle} PROPERTIES FIXTURES_REQUIRED wine-prefix
                                                                  TIMEOUT 60)
endforeach()
