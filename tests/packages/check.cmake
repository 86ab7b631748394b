# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Fails unless cmake/packages.cmake, the reader of cmake/packages.txt, reads the packages.txt beside
# this file as this machine's processor, x86_64 or aarch64, should: each part of the machine, its
# packages, and what the line says after its #.
#
#   cmake -D READER=<packages.cmake> -D WORK=<dir> -P check.cmake
set(expected_x86_64 "tool\tone two-words musl-dev:arm64\tthen more: npm ci\n"
                    "build\tg++-x86-64-linux-gnu\t\n")
set(expected_aarch64 "tool\tone two-words musl-dev:arm64\tthen more: npm ci\n"
                     "build\t-\tno such thing there\n")
cmake_host_system_information(RESULT processor QUERY OS_PLATFORM)
string(CONCAT expected ${expected_${processor}})
if(NOT expected)
  message(FATAL_ERROR "No reading is expected on ${processor}")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)
brindlewick_harbor_new_work_directory(WORK)
execute_process(COMMAND ${CMAKE_COMMAND} -D PACKAGES=${CMAKE_CURRENT_LIST_DIR}/packages.txt
                        -D OUT=${WORK}/read.tsv -P ${READER} COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK}/read.tsv read)
if(NOT read STREQUAL expected)
  message(FATAL_ERROR "The reader gives:\n${read}\nnot:\n${expected}")
endif()
file(REMOVE_RECURSE ${WORK})
