# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds a copy of the larger project in larger-project/, named NAME, with a directory of a copy of
# the tree as a part of it, and fails unless the tree gives it no more than a consumer needs. The
# parent's own variables stay its own: its project's name, version and directories. The tree adds
# no test, no CTest file, and no cache entry but CMake's and its option. Built for the desktop, the
# parent installs the program and its manual page, under a DESTDIR of its own, where a file put
# outside the prefix shows too; configured with the emcmake in the directory EMCMAKE, for the
# browser, it builds, and the program is left out, in one line. Either way its build directory
# configures again, and after an edit of the parent's file, builds nothing again. With a generator
# of several configurations, which the environment may name, it builds and installs Release.
#
#   cmake -D SOURCE=<tree> -D ADD=<directory> -D WORK=<dir> -D CXX=<compiler> -D NAME=<name>
#         [-D VENDORED=<path>] [-D EMCMAKE=<dir>] [-D INSTALL=OFF] -P check.cmake
#
# ADD is the directory of the tree that the parent adds. With VENDORED, the parent holds a copy of
# it at that path of its own sources, as projects hold what they vendor. With INSTALL=OFF, the
# parent turns BRINDLEWICK_HARBOR_INSTALL off, and installs nothing of ours.
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
brindlewick_harbor_copy_tree("${SOURCE}" "${WORK}/tree")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/larger-project/" DESTINATION "${WORK}/parent"
     NO_SOURCE_PERMISSIONS)
set(added "${WORK}/tree/${ADD}")
if(VENDORED)
  file(COPY "${WORK}/tree/${ADD}/" DESTINATION "${WORK}/parent/${VENDORED}" NO_SOURCE_PERMISSIONS)
  set(added "${VENDORED}")
endif()
set(build "${WORK}/build")
set(configure "${CMAKE_COMMAND}" -S "${WORK}/parent" -B "${build}" -D "CMAKE_CXX_COMPILER=${CXX}"
              -D "NAME=${NAME}" -D "ADD=${added}")
if(DEFINED INSTALL)
  list(APPEND configure "-DBRINDLEWICK_HARBOR_INSTALL=${INSTALL}")
endif()
if(EMCMAKE)
  list(PREPEND configure "${EMCMAKE}/emcmake")
endif()

execute_process(COMMAND ${configure} OUTPUT_VARIABLE output ERROR_VARIABLE output
                COMMAND_ERROR_IS_FATAL ANY)
message(STATUS "${output}")
string(REGEX MATCH "-- The parent's own: [^\n]*" own "${output}")
set(expected_own "-- The parent's own: ${NAME} 2.0 ${WORK}/parent ${build}")
if(NOT own STREQUAL expected_own)
  message(FATAL_ERROR "The parent's variables are '${own}', not '${expected_own}'")
endif()

# Our one option.
set(ours BRINDLEWICK_HARBOR_INSTALL)
file(STRINGS "${build}/CMakeCache.txt" cache REGEX "^[^#/].*:")
list(TRANSFORM cache REPLACE ":.*" "")
list(FILTER cache EXCLUDE REGEX "^(_?CMAKE_|_GNUInstallDirs_|${NAME}_|NAME$|ADD$|EMSCRIPTEN$)")
list(SORT cache)
list(SORT ours)
if(NOT cache STREQUAL ours)
  message(FATAL_ERROR "The tree adds to the parent's cache '${cache}', not '${ours}'")
endif()
file(GLOB_RECURSE ctest_files "${build}/brindlewick-harbor/DartConfiguration.tcl")
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" -N WORKING_DIRECTORY "${build}"
                OUTPUT_VARIABLE tests COMMAND_ERROR_IS_FATAL ANY)
if(ctest_files OR NOT tests MATCHES "Total Tests: 1\n")
  message(FATAL_ERROR "The tree adds tests or CTest's files to the parent:\n${tests}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config Release OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
# Under a DESTDIR of its own, where an install outside the prefix shows too, and stays in the work
# directory.
set(ENV{DESTDIR} "${WORK}/installed")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${build}" --config Release --prefix /prefix
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
unset(ENV{DESTDIR})
file(GLOB_RECURSE installed RELATIVE "${WORK}/installed/prefix" "${WORK}/installed/*")
if(EMCMAKE)
  string(REGEX MATCHALL "(^|\n)-- brindlewick-harbor:[^\n]*" lines "${output}")
  if(installed OR NOT lines MATCHES "^\n?-- brindlewick-harbor: [^;]*left out$")
    message(FATAL_ERROR "For the browser, the parent gets '${installed}', and says: ${lines}")
  endif()
elseif(DEFINED INSTALL AND NOT INSTALL)
  file(GLOB_RECURSE built "${build}/brindlewick-harbor/brindlewick-harbor*")
  if(installed OR NOT built)
    message(FATAL_ERROR "Without our install, the parent installs '${installed}', and builds "
                        "'${built}'")
  endif()
elseif(NOT installed STREQUAL "bin/brindlewick-harbor;share/man/man1/brindlewick-harbor.1")
  message(FATAL_ERROR "The parent installs: '${installed}'")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" "${build}" RESULT_VARIABLE failed
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "The parent's build directory does not configure again:\n${output}")
endif()
# An edit of the parent's own file configures it again, and builds nothing of ours.
file(TOUCH "${WORK}/parent/CMakeLists.txt")
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${build}" --config Release
                OUTPUT_VARIABLE rebuilt COMMAND_ERROR_IS_FATAL ANY)
if(rebuilt MATCHES "(Building|Linking) CXX")
  message(FATAL_ERROR "After an edit of the parent's file, the build builds again:\n${rebuilt}")
endif()

# Passed: what it built goes. A failed check leaves it, to be looked into.
file(REMOVE_RECURSE "${WORK}")
