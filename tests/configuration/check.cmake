# Runs the command that the built program's notice gives, as a user runs it, in a copy of the tree
# with the browser fixture in the sources' place, and checks what it gives.
#
#   cmake -D PROGRAM=<program> -D SOURCE=<tree> -D WORK=<dir> -D EXPECT=<outcome>
#         [-D EMCMAKE=<dir>] [-D AT_TOP=ON] -P check.cmake
#
# The copy, in WORK/tree, holds what git has committed. Its emcmake is the one on PATH, or the one
# in the directory EMCMAKE. EXPECT is one of:
#   browser  the notice's command, in the directory that the notice names, builds the fixture and
#            nothing else; then `ctest --test-dir build-web` passes the fixture's test, and git
#            sees nothing new but the fixture
#   refused  the command without `-S browser`, as a user may leave it out, in that directory or at
#            the top with AT_TOP, stops on one error that names the sources' directory and the
#            notice's command
#   desktop  a plain `cmake -B build && cmake --build build` in that directory builds the program,
#            and neither builds the fixture nor writes into its directory
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

execute_process(COMMAND ${PROGRAM} ERROR_VARIABLE notice COMMAND_ERROR_IS_FATAL ANY)
if(NOT notice MATCHES "`([^`]+)` in ([^\n]+)\n$")
  message(FATAL_ERROR "The notice names no command and directory: ${notice}")
endif()
set(command "${CMAKE_MATCH_1}")
set(directory "${CMAKE_MATCH_2}")

set(tree "${WORK}/tree")
file(REMOVE_RECURSE "${WORK}")
brindlewick_harbor_copy_tree("${SOURCE}" "${tree}")
find_program(GIT git REQUIRED)
foreach(git_command IN ITEMS "init;-q" "add;-A" "commit;-q;-m;tree")
  execute_process(COMMAND "${GIT}" -c init.defaultBranch=main -c user.name=check
                          -c user.email=check@localhost ${git_command}
                  WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
endforeach()
set(sources "${tree}/${directory}/browser")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/browser/" DESTINATION "${sources}")

# The command's cmake and ctest are those that run this check.
get_filename_component(cmake_directory "${CMAKE_COMMAND}" DIRECTORY)
set(ENV{PATH} "${cmake_directory}:$ENV{PATH}")
if(EMCMAKE)
  set(ENV{PATH} "${EMCMAKE}:$ENV{PATH}")
endif()
set(where "${tree}/${directory}")
if(AT_TOP)
  set(where "${tree}")
endif()

# Runs a shell command where the notice's command runs, and sets status and output in the
# caller's scope.
function(run shell_command)
  execute_process(COMMAND sh -c "${shell_command}" WORKING_DIRECTORY "${where}"
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  message(STATUS "${shell_command}: ${status}\n${output}")
  set(status "${status}" PARENT_SCOPE)
  set(output "${output}" PARENT_SCOPE)
endfunction()

# Fails unless the last command ran cleanly, with no word from CMake of a problem.
function(expect_clean what)
  if(NOT status EQUAL 0 OR output MATCHES "CMake (Error|Warning)")
    message(FATAL_ERROR "${what} does not run cleanly.")
  endif()
endfunction()

# Fails unless git sees nothing new in the copy but the fixture.
function(expect_only_the_fixture_new)
  execute_process(COMMAND "${GIT}" status --porcelain WORKING_DIRECTORY "${tree}"
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT changes STREQUAL "?? ${directory}/browser/\n")
    message(FATAL_ERROR "git sees more than the browser edition's sources:\n${changes}")
  endif()
endfunction()

if(EXPECT STREQUAL "browser")
  run("${command}")
  expect_clean("The notice's command")
  file(GLOB_RECURSE built "${where}/build-web/browser-fixture*")
  file(GLOB_RECURSE programs "${where}/build-web/brindlewick-harbor*")
  if(NOT built OR programs)
    message(FATAL_ERROR "Built '${built}' and '${programs}', not the browser edition alone.")
  endif()
  run("ctest --test-dir build-web --output-on-failure")
  if(NOT status EQUAL 0 OR NOT output MATCHES "browser-fixture [.]+ +Passed")
    message(FATAL_ERROR "ctest in build-web does not pass the fixture's test.")
  endif()
  expect_only_the_fixture_new()
elseif(EXPECT STREQUAL "refused")
  string(REPLACE " -S browser" "" without_sources "${command}")
  run("${without_sources}")
  # CMake folds the message's lines: look for it with every run of blanks and line ends made one.
  string(REGEX REPLACE "[ \n]+" " " flowing "${output}")
  string(REGEX MATCHALL "CMake (Error|Warning)" complaints "${output}")
  string(FIND "${flowing}" "apps/brindlewick-harbor/browser" sources_at)
  string(FIND "${flowing}" "${command}" command_at)
  if(status EQUAL 0 OR NOT complaints STREQUAL "CMake Error" OR sources_at EQUAL -1
     OR command_at EQUAL -1)
    message(FATAL_ERROR "It does not stop on the one error that tells how to build the browser "
                        "edition.")
  endif()
elseif(EXPECT STREQUAL "desktop")
  file(GLOB_RECURSE before RELATIVE "${sources}" "${sources}/*")
  run("cmake -B build && cmake --build build")
  expect_clean("A plain build")
  file(GLOB_RECURSE after RELATIVE "${sources}" "${sources}/*")
  file(GLOB_RECURSE built "${where}/build/browser-fixture*")
  if(NOT EXISTS "${where}/build/brindlewick-harbor" OR built OR NOT after STREQUAL before)
    message(FATAL_ERROR "A plain build does not build the program alone, or writes into the "
                        "browser edition's sources.")
  endif()
  expect_only_the_fixture_new()
else()
  message(FATAL_ERROR "EXPECT must be browser, refused or desktop")
endif()

# Passed: what it built goes. A failed check leaves it, to be looked into.
file(REMOVE_RECURSE "${WORK}")
