# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Fails unless cmake/packages.cmake, the reader of cmake/packages.txt, reads the packages.txt beside
# this file as this machine's processor should: each part of the machine, its packages, and what
# the line says after its #.
#
#   cmake -D READER=<packages.cmake> -D WORK=<dir> -P check.cmake
set(build_x86_64 "build\tg++-x86-64-linux-gnu\t\n")
set(build_aarch64 "build\t-\tno such thing there\n")
cmake_host_system_information(RESULT processor QUERY OS_PLATFORM)
set(expected "tool\tone two-words musl-dev:arm64\tthen more: npm ci\n${build_${processor}}")
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)
brindlewick_harbor_new_work_directory(WORK)
execute_process(COMMAND ${CMAKE_COMMAND} -D PACKAGES=${CMAKE_CURRENT_LIST_DIR}/packages.txt
                        -D OUT=${WORK}/read.tsv -P ${READER} COMMAND_ERROR_IS_FATAL ANY)
file(READ ${WORK}/read.tsv read)
if(NOT read STREQUAL expected)
  message(FATAL_ERROR "The reader gives:\n${read}\nnot:\n${expected}")
endif()
file(REMOVE_RECURSE ${WORK})
