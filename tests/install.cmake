# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Installs a build, the whole of it or one COMPONENT, into a new directory as DESTDIR with the
# prefix /prefix, and fails unless it puts there the files EXPECT, and nothing else. Each file
# expected is in the prefix, or where it names when absolute, as with an absolute install directory:
# under DESTDIR too, so that nothing is written outside it. The directory is removed once the check
# passes.
#
#   cmake -D BUILD=<dir> -D CONFIG=<configuration> -D WORK=<dir> [-D COMPONENT=<component>]
#         -D EXPECT=<path;...> -P install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
set(component "")
if(COMPONENT)
  set(component --component ${COMPONENT})
endif()
set(ENV{DESTDIR} "${WORK}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix /prefix --config
                        "${CONFIG}" ${component} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(expected "")
foreach(file IN LISTS EXPECT)
  if(NOT IS_ABSOLUTE "${file}")
    set(file "/prefix/${file}")
  endif()
  string(REGEX REPLACE "^/" "" file "${file}")
  list(APPEND expected "${file}")
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed RELATIVE "${WORK}" "${WORK}/*")
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "The install put in ${WORK} '${installed}', not '${expected}'")
endif()
message(STATUS "The install put '${installed}'")
file(REMOVE_RECURSE "${WORK}")
