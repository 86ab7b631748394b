# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The walk over the presets (cmake/platform_presets.cmake), on a presets file whose every kind of
# inheritance is known: a preset that inherits "platform" directly, through another, at
# two removes, in a list of names, or not at all, and hidden ones.
#
#   cmake -P platform_presets_test.cmake
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/platform_presets.cmake)

set(presets [[{
  "version": 6,
  "configurePresets": [
    {"name": "platform", "hidden": true},
    {"name": "warnings", "hidden": true},
    {"name": "direct", "inherits": "platform"},
    {"name": "hidden-direct", "hidden": true, "inherits": "platform"},
    {"name": "through-a-hidden-one", "inherits": "hidden-direct"},
    {"name": "at-two-removes", "inherits": "through-a-hidden-one"},
    {"name": "in-a-list", "inherits": ["warnings", "direct"]},
    {"name": "unrelated", "inherits": "warnings"},
    {"name": "alone"}
  ]
}]])
brindlewick_harbor_platform_presets("${presets}" found)
set(expected direct through-a-hidden-one at-two-removes in-a-list)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "The platform presets found are '${found}', not '${expected}'.")
endif()
message(STATUS "The platform presets found are those expected: ${found}")
