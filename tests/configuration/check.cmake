# Runs the command that the built program's notice gives, as a user runs it, in a copy of the
# tree, and checks what it gives.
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
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

execute_process(COMMAND ${PROGRAM} ERROR_VARIABLE notice COMMAND_ERROR_IS_FATAL ANY)
if(NOT notice MATCHES "`([^`]+)` in ([^\n]+)\n$")
  message(FATAL_ERROR "The notice names no command and directory: ${notice}")
endif()
set(command "${CMAKE_MATCH_1}")
set(directory "${CMAKE_MATCH_2}")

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
  string(FIND "${command}" " && " configure_end)
  string(SUBSTRING "${command}" 0 ${configure_end} configure)
  string(REPLACE "${configure}" "${configure} '${option}'" command "${command}")
endif()
set(where ${tree}/${directory})
if(AT_TOP)
  set(where ${tree})
endif()
execute_process(COMMAND sh -c "${command}" WORKING_DIRECTORY ${where} RESULT_VARIABLE status
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
message(STATUS "${command}: ${status}\n${output}")

string(REGEX MATCHALL "CMake (Error|Warning)" complaints "${output}")
set(build ${where}/build-web)
file(GLOB_RECURSE programs ${build}/brindlewick-harbor ${build}/brindlewick-harbor.*)
file(GLOB fixtures ${build}/browser/browser-fixture ${build}/browser/browser-fixture.js)

if(EXPECT STREQUAL "desktop")
  if(NOT status EQUAL 0 OR complaints)
    message(FATAL_ERROR "It does not configure cleanly for the desktop.")
  endif()
  if(NOT programs OR fixtures)
    message(FATAL_ERROR "Built for the desktop: '${programs}', not the program alone.")
  endif()
elseif(EXPECT STREQUAL "browser")
  if(NOT status EQUAL 0 OR complaints)
    message(FATAL_ERROR "It does not configure cleanly for the browser.")
  endif()
  if(NOT fixtures OR programs)
    message(FATAL_ERROR "Built for the browser: '${fixtures}' and '${programs}', not the browser "
                        "edition alone.")
  endif()
  # The program, or where Emscripten keeps its code.
  file(GLOB built ${build}/browser/browser-fixture ${build}/browser/browser-fixture.wasm)
  file(SHA256 ${built} before)
  # The same output by other code.
  file(READ "${WORK}/${SOURCES}/main.cpp" main)
  string(REPLACE [[std::puts("runs")]] [[std::fputs("runs\n", stdout)]] main "${main}")
  file(WRITE "${WORK}/${SOURCES}/main.cpp" "${main}")
  execute_process(COMMAND ${CMAKE_COMMAND} --build build-web WORKING_DIRECTORY ${where}
                  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
  file(SHA256 ${built} after)
  if(after STREQUAL before)
    message(FATAL_ERROR "cmake --build build-web does not build the changed sources again.")
  endif()
  execute_process(COMMAND ${CTEST} --output-on-failure WORKING_DIRECTORY ${build}
                  RESULT_VARIABLE status OUTPUT_VARIABLE tests ERROR_VARIABLE tests)
  message(STATUS "ctest: ${status}\n${tests}")
  if(NOT status EQUAL 0 OR NOT tests MATCHES "browser-fixture-runs [.]+ +Passed")
    message(FATAL_ERROR "ctest in build-web does not run the browser edition's test.")
  endif()
  execute_process(COMMAND ${GIT} status --porcelain WORKING_DIRECTORY ${tree}
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  set(expected_changes "")
  if(SOURCES MATCHES "^tree/(.*)")
    set(expected_changes "?? ${CMAKE_MATCH_1}/\n")
  endif()
  if(NOT changes STREQUAL expected_changes)
    message(FATAL_ERROR "git sees more than the browser edition's sources:\n${changes}")
  endif()
elseif(EXPECT STREQUAL "missing")
  # CMake folds the message's lines: look for it with every run of blanks and line ends made one.
  string(REGEX REPLACE "[ \n]+" " " flowing "${output}")
  string(FIND "${flowing}" "No browser edition's sources in ${WORK}/${NAMED}:" named_at)
  set(variable "-DBRINDLEWICK_HARBOR_BROWSER_SOURCES=<dir>, relative to apps/brindlewick-harbor.")
  string(FIND "${flowing}" "${variable}" variable_at)
  if(status EQUAL 0 OR NOT complaints STREQUAL "CMake Error" OR named_at EQUAL -1
     OR variable_at EQUAL -1)
    message(FATAL_ERROR "It does not stop on the one error that names the missing sources.")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be desktop, browser or missing")
endif()
