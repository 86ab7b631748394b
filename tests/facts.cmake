# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Reads back the facts that a preset build wrote of itself (build-facts-<config>.cmake, from the
# top CMakeLists.txt) and fails unless each is there, and each that its toolchain file declares is
# the one declared: the tests that the facts choose are then those that the build needs.
#
#   cmake -D BUILD=<preset build> -D CMAKE_HOST_SYSTEM_NAME=<name>
#         -D CMAKE_HOST_SYSTEM_PROCESSOR=<processor> -P facts.cmake
load_cache(${BUILD} READ_WITH_PREFIX "" CMAKE_BUILD_TYPE CMAKE_TOOLCHAIN_FILE)
set(prefix fact_)
include(${BUILD}/build-facts-${CMAKE_BUILD_TYPE}.cmake)

set(facts CMAKE_SYSTEM_NAME CMAKE_SYSTEM_PROCESSOR BRINDLEWICK_HARBOR_C_LIBRARY
          BRINDLEWICK_HARBOR_FULLY_STATIC CMAKE_CROSSCOMPILING_EMULATOR)
foreach(fact IN LISTS facts)
  if(NOT DEFINED fact_${fact})
    message(FATAL_ERROR "The build's facts leave out ${fact}.")
  endif()
endforeach()
if(CMAKE_TOOLCHAIN_FILE)
  include(${CMAKE_TOOLCHAIN_FILE})
endif()
foreach(fact IN LISTS facts)
  message(STATUS "${fact}: '${fact_${fact}}', declared '${${fact}}'")
  if(DEFINED ${fact} AND NOT "${${fact}}" STREQUAL "${fact_${fact}}")
    message(FATAL_ERROR "The build's ${fact} is '${fact_${fact}}', and its toolchain declares "
                        "'${${fact}}'.")
  endif()
endforeach()
