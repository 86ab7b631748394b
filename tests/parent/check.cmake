# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds a copy of the sample parent project alone, then with the directory ADD of a copy of the
# tree as a part of it, and fails unless the tree gives it no more than a consumer needs. Built for
# the desktop, the parent installs the program and its manual page, and the tree adds no test, no
# CTest target and no cache entry but those of CMake and its modules and those named after the
# project. Configured with the emcmake in the directory EMCMAKE, for the browser, the parent builds
# and the program is left out, in one line. The parent builds and installs its Release
# configuration, whatever its generator.
#
#   cmake -D SOURCE=<tree> -D ADD=<directory> -D WORK=<dir> -D CXX=<compiler> [-D EMCMAKE=<dir>]
#         [-D VENDORED=ON] [-D INSTALL=OFF] -P check.cmake
#
# With VENDORED, the parent holds the directory ADD alone two levels down, in
# third_party/brindlewick-harbor of its own sources, as projects hold what they vendor. With
# INSTALL=OFF, the parent turns BRINDLEWICK_HARBOR_INSTALL off, and installs nothing of ours.
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
brindlewick_harbor_copy_tree("${SOURCE}" "${WORK}/tree")
file(COPY "${CMAKE_CURRENT_LIST_DIR}/sample/" DESTINATION "${WORK}/parent")
set(added "${WORK}/tree/${ADD}")
if(VENDORED)
  set(added third_party/brindlewick-harbor)
  file(COPY "${WORK}/tree/${ADD}/" DESTINATION "${WORK}/parent/${added}")
endif()
set(configure "${CMAKE_COMMAND}" -S "${WORK}/parent" -D "CMAKE_CXX_COMPILER=${CXX}")
if(EMCMAKE)
  list(PREPEND configure "${EMCMAKE}/emcmake")
endif()

# Configures the parent in WORK/<name> with the options given; sets output and cache, the names
# of its cache entries, in the caller's scope.
function(configure name)
  execute_process(COMMAND ${configure} -B "${WORK}/${name}" ${ARGN}
                  OUTPUT_VARIABLE output ERROR_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${output}")
  file(STRINGS "${WORK}/${name}/CMakeCache.txt" cache REGEX "^[^#/].*:")
  list(TRANSFORM cache REPLACE ":.*" "")
  set(output "${output}" PARENT_SCOPE)
  set(cache "${cache}" PARENT_SCOPE)
endfunction()

configure(alone)
set(cache_alone ${cache})
set(install "")
if(DEFINED INSTALL)
  set(install "-DBRINDLEWICK_HARBOR_INSTALL=${INSTALL}")
endif()
configure(with "-DADD=${added}" ${install})
list(REMOVE_ITEM cache ${cache_alone} ADD)
list(FILTER cache EXCLUDE REGEX "^(BRINDLEWICK_HARBOR_|brindlewick-harbor|CMAKE_|_GNUInstallDirs_)")
if(cache)
  message(FATAL_ERROR "The tree adds to the parent's cache: ${cache}")
endif()
file(GLOB_RECURSE ctest_files "${WORK}/with/brindlewick-harbor/DartConfiguration.tcl")
execute_process(COMMAND "${CMAKE_CTEST_COMMAND}" -N WORKING_DIRECTORY "${WORK}/with"
                OUTPUT_VARIABLE tests COMMAND_ERROR_IS_FATAL ANY)
if(ctest_files OR NOT tests MATCHES "Total Tests: 1\n")
  message(FATAL_ERROR "The tree adds tests or CTest's targets to the parent:\n${tests}")
endif()

execute_process(COMMAND "${CMAKE_COMMAND}" --build "${WORK}/with" --config Release OUTPUT_QUIET
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${WORK}/with" --config Release --prefix
                        "${WORK}/installed" OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE "${WORK}/installed" "${WORK}/installed/*")
if(EMCMAKE)
  string(REGEX MATCHALL "(^|\n)-- brindlewick-harbor:[^\n]*" lines "${output}")
  if(installed OR NOT lines MATCHES "^\n?-- brindlewick-harbor: [^;]*left out$")
    message(FATAL_ERROR "For the browser, the parent gets '${installed}', and says: ${lines}")
  endif()
elseif(DEFINED INSTALL AND NOT INSTALL)
  file(GLOB_RECURSE built "${WORK}/with/brindlewick-harbor/brindlewick-harbor*")
  if(installed OR NOT built)
    message(FATAL_ERROR "Without our install, the parent installs '${installed}', and builds "
                        "'${built}'")
  endif()
elseif(NOT installed STREQUAL "bin/brindlewick-harbor;share/man/man1/brindlewick-harbor.1")
  message(FATAL_ERROR "The parent installs: ${installed}")
endif()

# Passed: what it built goes. A failed check leaves it, to be looked into.
file(REMOVE_RECURSE "${WORK}")
