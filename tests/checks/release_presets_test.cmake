# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The walk over the presets (cmake/release_presets.cmake), on a presets file whose every kind of
# inheritance is known: a preset that inherits "release-program" directly, through another, at
# two removes, in a list of names, or not at all, and hidden ones.
#
#   cmake -P release_presets_test.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/release_presets.cmake)

set(presets [[{
  "version": 6,
  "configurePresets": [
    {"name": "release-program", "hidden": true},
    {"name": "warnings", "hidden": true},
    {"name": "direct", "inherits": "release-program"},
    {"name": "hidden-direct", "hidden": true, "inherits": "release-program"},
    {"name": "through-a-hidden-one", "inherits": "hidden-direct"},
    {"name": "at-two-removes", "inherits": "through-a-hidden-one"},
    {"name": "in-a-list", "inherits": ["warnings", "direct"]},
    {"name": "unrelated", "inherits": "warnings"},
    {"name": "alone"}
  ]
}]])
brindlewick_harbor_release_presets("${presets}" found)
set(expected direct through-a-hidden-one at-two-removes in-a-list)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "The release presets found are '${found}', not '${expected}'.")
endif()
message(STATUS "The release presets found are those expected: ${found}")
