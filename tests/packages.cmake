# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Fails unless cmake/packages.txt names, for each platform preset and each processor that it names,
# the packages of the preset build or why a machine of that processor cannot make it: a machine of
# any of them then configures the ci preset, and .ci/run passes there.
#
#   cmake -D SOURCE=<tree> -P packages.cmake
cmake_minimum_required(VERSION 3.20)
include(${SOURCE}/cmake/packages.cmake)
include(${SOURCE}/cmake/platform_presets.cmake)
file(READ ${SOURCE}/CMakePresets.json presets)
brindlewick_harbor_platform_presets("${presets}" names)

file(STRINGS ${SOURCE}/cmake/packages.txt lines REGEX "^[^# ]")
list(TRANSFORM lines REPLACE "^[^ ]+ +([^ ]+).*" "\\1")
list(REMOVE_DUPLICATES lines)
list(REMOVE_ITEM lines any)
set(unnamed "")
foreach(CMAKE_HOST_SYSTEM_PROCESSOR IN LISTS lines)
  foreach(name IN LISTS names)
    brindlewick_harbor_packages(packages ${name})
    message(STATUS "${name} on ${CMAKE_HOST_SYSTEM_PROCESSOR}: ${packages}")
    if(packages STREQUAL "NONE")
      list(APPEND unnamed "${name} on ${CMAKE_HOST_SYSTEM_PROCESSOR}")
    endif()
  endforeach()
endforeach()
if(unnamed)
  list(JOIN unnamed ", " unnamed)
  message(FATAL_ERROR "packages.txt names no packages, and no reason, for: ${unnamed}")
endif()
