# Runs the program's notice's command as a user would, in a copy of a source directory, and checks
# what it gives.
#
#   cmake -D SOURCE=<dir> -D BROWSER=<path> -D WORK=<dir> -D EXPECT=<outcome>
#         [-D FIXTURE=<dir> -D FIXTURE_IS=placed|named]
#         [-D TOOLCHAIN=<file> | -D EMCMAKE=<emcmake>] -P check.cmake
#
# SOURCE is copied to WORK/source, without build trees or browser sources, and the command runs
# there: `emcmake cmake -B build-web -DCMAKE_BUILD_TYPE=Release && cmake --build build-web`.
# BROWSER is where the copy keeps its browser sources. The browser sources FIXTURE are placed
# there, or named by BRINDLEWICK_HARBOR_BROWSER_SOURCES. TOOLCHAIN stands in for Emscripten's
# emcmake; with neither, the command configures for the desktop. EXPECT is one of:
#   desktop    configures with no warning, and builds the program and nothing else
#   browser    builds the fixture's target and not the program
#   missing    stops on one error that names the missing browser sources, and builds nothing

set(source ${WORK}/source)
set(build ${source}/build-web)
file(REMOVE_RECURSE ${WORK})
file(COPY ${SOURCE}/ DESTINATION ${source} PATTERN .git EXCLUDE PATTERN build EXCLUDE
     PATTERN build-web EXCLUDE PATTERN browser EXCLUDE PATTERN tools EXCLUDE)

set(configure ${CMAKE_COMMAND} -B build-web -D CMAKE_BUILD_TYPE=Release -Werror=dev
              # A generator of several configurations has no use for the build type.
              --no-warn-unused-cli)
if(FIXTURE_IS STREQUAL "placed")
  file(COPY ${FIXTURE}/ DESTINATION ${source}/${BROWSER})
elseif(FIXTURE_IS STREQUAL "named")
  list(APPEND configure -D BRINDLEWICK_HARBOR_BROWSER_SOURCES=${FIXTURE})
endif()
if(TOOLCHAIN)
  list(APPEND configure --toolchain ${TOOLCHAIN})
endif()
execute_process(COMMAND ${EMCMAKE} ${configure} WORKING_DIRECTORY ${source}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "configure: ${status}\n${output}")
string(REGEX MATCHALL "CMake (Error|Warning)" complaints "${output}")
if(status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} --build build-web WORKING_DIRECTORY ${source}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()
file(GLOB_RECURSE programs ${build}/brindlewick-harbor ${build}/brindlewick-harbor.*)
file(GLOB_RECURSE fixtures ${build}/browser-fixture ${build}/browser-fixture.*)

if(EXPECT STREQUAL "desktop")
  if(NOT status EQUAL 0 OR complaints)
    message(FATAL_ERROR "${SOURCE} does not configure cleanly for the desktop")
  endif()
  if(NOT programs OR fixtures)
    message(FATAL_ERROR "built for the desktop: '${programs}', not the program alone")
  endif()
elseif(EXPECT STREQUAL "browser")
  if(NOT status EQUAL 0 OR complaints)
    message(FATAL_ERROR "${SOURCE} does not configure cleanly for the browser")
  endif()
  if(NOT fixtures OR programs)
    message(FATAL_ERROR "built for the browser: '${fixtures}' and '${programs}', "
                        "not the browser edition alone")
  endif()
elseif(EXPECT STREQUAL "missing")
  # CMake folds the message's lines: look for it with every run of blanks and line ends made one.
  string(REGEX REPLACE "[ \n]+" " " flowing "${output}")
  string(FIND "${flowing}" "browser edition's sources are not in ${source}/${BROWSER}." named_at)
  string(FIND "${flowing}" "-DBRINDLEWICK_HARBOR_BROWSER_SOURCES=<dir>" variable_at)
  if(status EQUAL 0 OR NOT complaints STREQUAL "CMake Error" OR named_at EQUAL -1
     OR variable_at EQUAL -1)
    message(FATAL_ERROR "${SOURCE} does not stop on the one error that names the missing sources")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be desktop, browser or missing")
endif()
