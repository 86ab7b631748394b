# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Fails unless every copy of the notice in the documents is the one that the program writes, and
# says which is not: the README's; the manual page's, folded over the lines of its display; and its
# example's command, run in the notice's directory in steps, which joined with && are the notice's
# command.
#
#   cmake -D PROGRAM=<command that starts it> -D README=<README.md> -D PAGE=<page>
#         -P documents.cmake
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${PROGRAM} ERROR_VARIABLE notice COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n$" "" notice "${notice}")
if(NOT notice MATCHES "`([^`]+)` in ([^`]+)$")
  message(FATAL_ERROR "The notice names no command and directory: ${notice}")
endif()
set(command "${CMAKE_MATCH_1}")
set(directory "${CMAKE_MATCH_2}")
set(stale "")

file(STRINGS ${README} readme)
if(NOT notice IN_LIST readme)
  list(APPEND stale "the README's")
endif()

# The page's displays: the notice first, then the example. A line of ; would be read as two.
file(READ ${PAGE} page)
string(REPLACE ";" "," page "${page}")
string(REGEX MATCHALL "\n[.]Bd -literal[^\n]*\n[^.][^\n]*(\n[^.][^\n]*)*" displays "${page}")
list(TRANSFORM displays REPLACE "^\n[.]Bd -literal[^\n]*\n" "")
list(GET displays 0 shown)
string(REPLACE "\n" " " shown "${shown}")
if(NOT shown STREQUAL notice)
  list(APPEND stale "the manual page's: ${shown}")
endif()
list(GET displays 1 example)
string(REGEX MATCH "^[$] cd ([^\n]*)\n(.*)$" example "${example}")
set(example_directory "${CMAKE_MATCH_1}")
string(REGEX REPLACE "(^|\n)[$] " "\\1" steps "${CMAKE_MATCH_2}")
string(REPLACE "\n" " && " steps "${steps}")
if(NOT example_directory STREQUAL directory OR NOT steps STREQUAL command)
  list(APPEND stale "the manual page's example: ${steps} in ${example_directory}")
endif()

if(stale)
  list(JOIN stale "\n  " stale)
  message(FATAL_ERROR "The program writes:\n  ${notice}\nand these copies differ:\n  ${stale}")
endif()
message(STATUS "The README and the manual page quote the notice: ${notice}")
