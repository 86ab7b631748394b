# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds the program from a copy of the tree in another directory, whose path has a space, as
# `cmake --preset PRESET` alone configures it, and fails unless it gives the same bytes as the
# program SAME, built by that preset from the tree itself. The copy is removed once they agree.
# zig, where the preset builds with it, takes what it builds of its own for the target, which
# names no directory of ours, from the global cache ZIG_GLOBAL_CACHE_DIR, where given: what it
# compiles of ours goes into the copy's build directory.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D PRESET=<preset> -D SAME=<program>
#         [-D ZIG_GLOBAL_CACHE_DIR=<dir>] -P reproducible.cmake
include(${CMAKE_CURRENT_LIST_DIR}/tree.cmake)
if(ZIG_GLOBAL_CACHE_DIR)
  set(ENV{ZIG_GLOBAL_CACHE_DIR} ${ZIG_GLOBAL_CACHE_DIR})
endif()

brindlewick_harbor_new_work_directory(WORK)
set(tree "${WORK}/another directory/src")
brindlewick_harbor_copy_tree(${SOURCE} ${tree})
execute_process(COMMAND ${CMAKE_COMMAND} -S ${tree} --preset ${PRESET} OUTPUT_QUIET
                WORKING_DIRECTORY ${tree} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build --preset ${PRESET} OUTPUT_QUIET
                WORKING_DIRECTORY ${tree} COMMAND_ERROR_IS_FATAL ANY)
brindlewick_harbor_built_program(program ${tree}/build/${PRESET})
file(SHA256 ${SAME} expected)
file(SHA256 ${program} hash)
message(STATUS "${SAME}: ${expected}\n${program}: ${hash}")
if(NOT hash STREQUAL expected)
  message(FATAL_ERROR "The builds differ: the copy is left in ${WORK}")
endif()
file(REMOVE_RECURSE ${WORK})
