# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Installs a build in a new directory, the whole of it or one COMPONENT, and fails unless it puts
# there the files EXPECT, and nothing else.
#
#   cmake -D BUILD=<dir> -D CONFIG=<configuration> -D WORK=<dir> [-D COMPONENT=<component>]
#         -D EXPECT=<path;...> -P install.cmake
include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
set(component "")
if(COMPONENT)
  set(component --component ${COMPONENT})
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${WORK}" --config
                        "${CONFIG}" ${component} OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(GLOB_RECURSE installed RELATIVE "${WORK}" "${WORK}/*")
if(NOT installed STREQUAL EXPECT)
  message(FATAL_ERROR "The install put there '${installed}', not '${EXPECT}'")
endif()
file(REMOVE_RECURSE "${WORK}")
