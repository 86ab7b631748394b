# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Runs the command that the built program's notice gives, as a user runs it, in a copy of the tree
# with the sample browser project in the sources' place, and checks what it gives.
#
#   cmake -D PROGRAM=<program> -D SOURCE=<tree> -D WORK=<dir> -D EXPECT=<outcome>
#         [-D EMCMAKE=<dir>] [-D AT_TOP=ON] [-D GIT=<git>] -P check.cmake
#
# The copy, in WORK/tree, holds the files that the tree is built from (tree.cmake). Its emcmake is
# the one on PATH, or the one in the directory EMCMAKE. With GIT, the copy is a git repository, and
# git must see nothing new in it but the sample: what the commands build, git ignores. EXPECT is
# one of:
#   browser  the notice's command, in the directory that the notice names, builds the sample and
#            nothing else; then `ctest --test-dir build-web` passes the sample's test
#   refused  the command without `-S browser`, as a user may leave it out, in that directory or at
#            the top with AT_TOP, stops on the one error that says how to build the browser
#            edition, word for word; right after it, the notice's command builds the sample as
#            above
#   desktop  a plain `cmake -B build && cmake --build build` in that directory builds the program,
#            and neither builds the sample nor writes into its directory
#
# The notice's command names a build type, as a generator of one configuration takes it: it runs
# with CMake's default generator, whatever generator the environment names.
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

execute_process(COMMAND ${PROGRAM} ERROR_VARIABLE notice COMMAND_ERROR_IS_FATAL ANY)
if(NOT notice MATCHES "`([^`]+)` in ([^\n]+)\n$")
  message(FATAL_ERROR "The notice names no command and directory: ${notice}")
endif()
set(command "${CMAKE_MATCH_1}")
set(directory "${CMAKE_MATCH_2}")

# The error, as CMake shows it with its lines joined: it gives the notice's command and directory.
string(CONCAT designed_error
       "Configured for the browser, this tree builds nothing: brindlewick-harbor's browser edition "
       "is a CMake project of its own, whose sources go in ${directory}/browser (a checkout, a git "
       "submodule or a copy). Build it in ${directory} with: ${command}")

brindlewick_harbor_new_work_directory(WORK)
set(tree "${WORK}/tree")
brindlewick_harbor_copy_tree("${SOURCE}" "${tree}")
if(GIT)
  foreach(git_command IN ITEMS "init;-q" "add;-A" "commit;-q;-m;tree")
    execute_process(COMMAND "${GIT}" -c init.defaultBranch=main -c user.name=check
                            -c user.email=check@localhost ${git_command}
                    WORKING_DIRECTORY "${tree}" COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
set(sources "${tree}/${directory}/browser")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/browser/" DESTINATION "${sources}" NO_SOURCE_PERMISSIONS)

# The command's cmake and ctest are those that run this check.
get_filename_component(cmake_directory "${CMAKE_COMMAND}" DIRECTORY)
set(ENV{PATH} "${cmake_directory}:$ENV{PATH}")
if(EMCMAKE)
  set(ENV{PATH} "${EMCMAKE}:$ENV{PATH}")
endif()
set(where "${tree}/${directory}")

# Runs a shell command in the directory given, and sets status and output in the caller's scope.
function(run shell_command in)
  execute_process(COMMAND sh -c "${shell_command}" WORKING_DIRECTORY "${in}"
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

# Fails unless git, where it is given, sees nothing new in the copy but the sample.
function(expect_only_the_sample_new)
  if(NOT GIT)
    return()
  endif()
  execute_process(COMMAND "${GIT}" status --porcelain WORKING_DIRECTORY "${tree}"
                  OUTPUT_VARIABLE changes COMMAND_ERROR_IS_FATAL ANY)
  if(NOT changes STREQUAL "?? ${directory}/browser/\n")
    message(FATAL_ERROR "git sees more than the browser edition's sources:\n${changes}")
  endif()
endfunction()

# Runs the notice's command where it names, and fails unless it builds the sample alone, whose
# test then passes.
function(expect_the_browser_edition_built)
  run("${command}" "${where}")
  expect_clean("The notice's command")
  file(GLOB_RECURSE built "${where}/build-web/browser-sample*")
  file(GLOB_RECURSE programs "${where}/build-web/brindlewick-harbor*")
  if(NOT built OR programs)
    message(FATAL_ERROR "Built '${built}' and '${programs}', not the browser edition alone.")
  endif()
  run("ctest --test-dir build-web --output-on-failure" "${where}")
  if(NOT status EQUAL 0 OR NOT output MATCHES "browser-sample [.]+ +Passed")
    message(FATAL_ERROR "ctest in build-web does not pass the sample's test.")
  endif()
endfunction()

if(NOT EXPECT STREQUAL "desktop")
  unset(ENV{CMAKE_GENERATOR})
endif()
if(EXPECT STREQUAL "browser")
  expect_the_browser_edition_built()
elseif(EXPECT STREQUAL "refused")
  string(REPLACE " -S browser" "" without_sources "${command}")
  set(refused_in "${where}")
  if(AT_TOP)
    set(refused_in "${tree}")
  endif()
  run("${without_sources}" "${refused_in}")
  string(REGEX MATCHALL "CMake (Error|Warning)" complaints "${output}")
  # CMake indents and folds the message's lines: join them again.
  string(REGEX MATCH "\\(message\\):\n(.*)\n\n" message "${output}")
  string(STRIP "${CMAKE_MATCH_1}" message)
  string(REGEX REPLACE "[ \n]+" " " message "${message}")
  if(status EQUAL 0 OR NOT complaints STREQUAL "CMake Error" OR NOT message STREQUAL
                                                                   designed_error)
    message(FATAL_ERROR "It does not stop on the one error that tells how to build the browser "
                        "edition. It says:\n${message}\nand should say:\n${designed_error}")
  endif()
  expect_the_browser_edition_built()
elseif(EXPECT STREQUAL "desktop")
  file(GLOB_RECURSE before RELATIVE "${sources}" "${sources}/*")
  run("cmake -B build && cmake --build build" "${where}")
  expect_clean("A plain build")
  file(GLOB_RECURSE after RELATIVE "${sources}" "${sources}/*")
  file(GLOB_RECURSE built "${where}/build/browser-sample*")
  file(GLOB_RECURSE program "${where}/build/brindlewick-harbor")
  if(NOT program OR built OR NOT after STREQUAL before)
    message(FATAL_ERROR "A plain build does not build the program alone, or writes into the "
                        "browser edition's sources.")
  endif()
else()
  message(FATAL_ERROR "EXPECT must be browser, refused or desktop")
endif()
expect_only_the_sample_new()

# Passed: what it built goes. A failed check leaves it, to be looked into.
file(REMOVE_RECURSE "${WORK}")
