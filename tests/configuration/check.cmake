# Runs the command that the built program's notice gives, as a user runs it, in a copy of the
# tree, then what a user does next in the build directory it makes, and checks what each gives.
#
#   cmake -D PROGRAM=<program> -D SOURCE=<tree> -D WORK=<dir> -D CTEST=<ctest> -D EXPECT=<outcome>
#         [-D AT_TOP=ON] [-D EMCMAKE=<dir>|none] [-D SOURCES=<dir>] [-D OPTION=<option>]
#         [-D NAMED=<dir>] -P check.cmake
#
# The command runs in WORK/tree, a copy of the tree that git has committed: in the directory that
# the notice names, or at the top with AT_TOP. Its emcmake is the one on PATH, or the one in the
# directory EMCMAKE; with none, it is left out, and the command configures for the desktop. The
# browser fixture goes in SOURCES, relative to WORK, if given. OPTION is added to the command's
# configuration, with WORK put for <work>. EXPECT is one of:
#   desktop   configures with no warning, and builds the program and nothing else
#   browser   configures with no warning, builds the fixture and not the program, builds it again
#             when its source changes, runs its test, and leaves git seeing nothing new but it
#   missing   stops on one error that names the directory NAMED (relative to WORK), the variable,
#             and what a relative path is relative to
# or, once the fixture is built, what one more step in its build directory gives:
#   switched  other sources named, then SOURCES again: each is built, with no error
#   option    an option the fixture takes, given twice: its test shows each value in turn
#   parallel  a parallel build runs with no complaint from make about its jobs
#   cleaned   clean removes what the fixture built, and the next build makes it again
#   installed an install puts the fixture where the prefix and DESTDIR say
#   removed   with the sources gone, the next build stops on the error that names them
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

execute_process(COMMAND ${PROGRAM} ERROR_VARIABLE notice COMMAND_ERROR_IS_FATAL ANY)
if(NOT notice MATCHES "`(([^`]+-B ([^ `]+)[^`]*) && ([^`]+))` in ([^\n]+)\n$")
  message(FATAL_ERROR "The notice names no configuration, build and directory: ${notice}")
endif()
set(command "${CMAKE_MATCH_1}")
set(configure "${CMAKE_MATCH_2}")
set(build_directory "${CMAKE_MATCH_3}")
set(build "${CMAKE_MATCH_4}")
set(directory "${CMAKE_MATCH_5}")

set(tree ${WORK}/tree)
file(REMOVE_RECURSE ${WORK})
brindlewick_harbor_copy_tree(${SOURCE} ${tree})
find_program(GIT git REQUIRED)
foreach(git_command IN ITEMS "init;-q" "add;-A" "commit;-q;-m;tree")
  execute_process(COMMAND ${GIT} -c init.defaultBranch=main -c user.name=check
                          -c user.email=check@localhost ${git_command}
                  WORKING_DIRECTORY ${tree} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(SOURCES)
  file(COPY ${CMAKE_CURRENT_LIST_DIR}/browser/ DESTINATION "${WORK}/${SOURCES}")
endif()

# The command's cmake is the one that runs this check.
get_filename_component(cmake_directory ${CMAKE_COMMAND} DIRECTORY)
set(ENV{PATH} "${cmake_directory}:$ENV{PATH}")
if(EMCMAKE STREQUAL "none")
  string(REGEX REPLACE "^emcmake " "" command "${command}")
elseif(EMCMAKE)
  set(ENV{PATH} "${EMCMAKE}:$ENV{PATH}")
endif()
if(OPTION)
  string(REPLACE "<work>" "${WORK}" option "${OPTION}")
  string(REPLACE "${configure}" "${configure} '${option}'" command "${command}")
endif()
set(where ${tree}/${directory})
if(AT_TOP)
  set(where ${tree})
endif()
set(build_directory ${where}/${build_directory})

# Runs a shell command where the notice's command runs, and sets status and output in the
# caller's scope.
function(run shell_command)
  execute_process(COMMAND sh -c "${shell_command}" WORKING_DIRECTORY ${where}
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "${shell_command}: ${status}\n${output}")
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the last command ran cleanly, with no word from CMake or make of a problem.
function(expect_clean what)
  if(NOT status EQUAL 0 OR output MATCHES "CMake (Error|Warning)|jobserver unavailable")
    message(FATAL_ERROR "${what} does not run cleanly.")
  endif()
endfunction()

# Fails unless the last command stopped on the one error that names the sources missing from
# NAMED (relative to WORK), the variable, and what a relative path is relative to.
function(expect_missing)
  # CMake folds the message's lines: look for it with every run of blanks and line ends made one.
  string(REGEX REPLACE "[ \n]+" " " flowing "${output}")
  string(REGEX MATCHALL "CMake (Error|Warning)" complaints "${output}")
  string(FIND "${flowing}" "No browser edition's sources in ${WORK}/${NAMED}:" named_at)
  set(variable "-DBRINDLEWICK_HARBOR_BROWSER_SOURCES=<dir>, relative to apps/brindlewick-harbor.")
  string(FIND "${flowing}" "${variable}" variable_at)
  if(status EQUAL 0 OR NOT complaints STREQUAL "CMake Error" OR named_at EQUAL -1
     OR variable_at EQUAL -1)
    message(FATAL_ERROR "It does not stop on the one error that names the missing sources.")
  endif()
endfunction()

# What the build directory holds of the fixture's program, or where Emscripten keeps its code.
function(fixture_files out)
  file(GLOB files ${build_directory}/browser/browser-fixture
       ${build_directory}/browser/browser-fixture.wasm)
  set(${out} "${files}" PARENT_SCOPE)
endfunction()

# Fails unless ctest in the build directory passes the fixture's test named test.
function(expect_test test)
  execute_process(COMMAND ${CTEST} --output-on-failure WORKING_DIRECTORY ${build_directory}
                  RESULT_VARIABLE status OUTPUT_VARIABLE tests ERROR_VARIABLE tests)
  message(STATUS "ctest: ${status}\n${tests}")
  if(NOT status EQUAL 0 OR NOT tests MATCHES "${test} [.]+ +Passed")
    message(FATAL_ERROR "ctest in the build directory does not pass ${test}.")
  endif()
endfunction()

run("${command}")
file(GLOB_RECURSE programs ${build_directory}/brindlewick-harbor
     ${build_directory}/brindlewick-harbor.*)
fixture_files(fixtures)

if(EXPECT STREQUAL "desktop")
  expect_clean("The command for the desktop")
  if(NOT programs OR fixtures)
    message(FATAL_ERROR "Built for the desktop: '${programs}', not the program alone.")
  endif()
elseif(EXPECT STREQUAL "missing")
  expect_missing()
else()
  expect_clean("The command for the browser")
  if(NOT fixtures OR programs)
    message(FATAL_ERROR "Built for the browser: '${fixtures}' and '${programs}', not the browser "
                        "edition alone.")
  endif()
endif()

if(EXPECT STREQUAL "browser")
  file(SHA256 ${fixtures} before)
  # The same output by other code.
  file(READ "${WORK}/${SOURCES}/main.cpp" main)
  string(REPLACE "std::puts(WORD)" "std::fputs(WORD \"\\n\", stdout)" main "${main}")
  file(WRITE "${WORK}/${SOURCES}/main.cpp" "${main}")
  run("${build}")
  expect_clean("Building the changed sources")
  file(SHA256 ${fixtures} after)
  if(after STREQUAL before)
    message(FATAL_ERROR "${build} does not build the changed sources again.")
  endif()
  expect_test(browser-fixture-runs)
  execute_process(COMMAND ${GIT} status --porcelain WORKING_DIRECTORY ${tree}
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  set(expected_changes "")
  if(SOURCES MATCHES "^tree/(.*)")
    set(expected_changes "?? ${CMAKE_MATCH_1}/\n")
  endif()
  if(NOT changes STREQUAL expected_changes)
    message(FATAL_ERROR "git sees more than the browser edition's sources:\n${changes}")
  endif()
elseif(EXPECT STREQUAL "switched")
  # The fixture again, elsewhere, saying another word; then the first sources again.
  file(COPY ${CMAKE_CURRENT_LIST_DIR}/browser/ DESTINATION ${WORK}/elsewhere)
  file(READ ${WORK}/elsewhere/CMakeLists.txt fixture)
  string(REPLACE "WORD runs" "WORD elsewhere" fixture "${fixture}")
  file(WRITE ${WORK}/elsewhere/CMakeLists.txt "${fixture}")
  foreach(sources_and_word IN ITEMS "${WORK}/elsewhere;elsewhere" "${WORK}/${SOURCES};runs")
    list(GET sources_and_word 0 sources)
    list(GET sources_and_word 1 word)
    run("${configure} -DBRINDLEWICK_HARBOR_BROWSER_SOURCES='${sources}' && ${build}")
    expect_clean("Naming ${sources}")
    expect_test(browser-fixture-${word})
  endforeach()
elseif(EXPECT STREQUAL "option")
  foreach(word IN ITEMS flies swims)
    run("${configure} -DBROWSER_FIXTURE_WORD:STRING=${word} && ${build}")
    expect_clean("Giving the fixture's option")
    expect_test(browser-fixture-${word})
  endforeach()
elseif(EXPECT STREQUAL "parallel")
  file(TOUCH "${WORK}/${SOURCES}/main.cpp")
  run("${build} -j2")
  expect_clean("A parallel build")
elseif(EXPECT STREQUAL "cleaned")
  run("${build} --target clean")
  expect_clean("Cleaning")
  fixture_files(left)
  if(left)
    message(FATAL_ERROR "Cleaning leaves ${left}.")
  endif()
  run("${build}")
  expect_clean("Building after cleaning")
  fixture_files(built)
  if(NOT built)
    message(FATAL_ERROR "Building after cleaning does not build the fixture.")
  endif()
elseif(EXPECT STREQUAL "installed")
  set(ENV{DESTDIR} ${WORK}/destination)
  run("cmake --install ${build_directory} --prefix /opt/fixture --config Release")
  expect_clean("Installing")
  file(GLOB installed ${WORK}/destination/opt/fixture/bin/browser-fixture*)
  if(NOT installed)
    message(FATAL_ERROR "Installing does not install the fixture.")
  endif()
elseif(EXPECT STREQUAL "removed")
  file(RENAME "${WORK}/${SOURCES}" "${WORK}/${SOURCES}-moved")
  run("${build}")
  expect_missing()
elseif(NOT EXPECT MATCHES "^(desktop|missing)$")
  message(FATAL_ERROR "EXPECT must be desktop, browser, missing, switched, option, parallel, "
                      "cleaned, installed or removed")
endif()

# Passed: what it built goes. A failed check leaves it, to be looked into.
file(REMOVE_RECURSE ${WORK})
