# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Configures the tree with every search for a tool or a library turned away, as on a machine that
# has none, every tool required: the configuration must stop and name what is missing.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D CXX=<compiler> -D GENERATOR=<generator>
#         -D MAKE=<its build program> -P missing_tools.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${WORK} -G ${GENERATOR} -D CMAKE_MAKE_PROGRAM=${MAKE}
          -D CMAKE_CXX_COMPILER=${CXX}
          -D BRINDLEWICK_HARBOR_REQUIRE_TOOLS=ON -D CMAKE_FIND_USE_SYSTEM_ENVIRONMENT_PATH=OFF
          -D CMAKE_FIND_USE_CMAKE_SYSTEM_PATH=OFF
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
file(REMOVE_RECURSE ${WORK})
message("${output}")
if(status EQUAL 0)
  message(FATAL_ERROR "The configuration goes on without its tools.")
endif()
