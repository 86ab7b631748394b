# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The program built by each platform preset: each configure preset of CMakePresets.json that
# inherits "platform" (platform_presets.cmake) is configured here, as `cmake --preset
# <name>` does, in preset-builds/<name> of this build, and built with this one.
# tests/CMakeLists.txt then tests each preset build's program, as far as this machine can run it.
#
# A preset build names what it lacks by failing to configure; cmake/packages.txt names the
# packages that bring its tools on this machine. Each preset built is in the list
# brindlewick_harbor_preset_builds, and the facts that its own build wrote (CMakeLists.txt) are in
# <name>_<fact>: PROGRAM, CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR, BRINDLEWICK_HARBOR_C_LIBRARY,
# BRINDLEWICK_HARBOR_FULLY_STATIC, runs_on_this_machine, CMAKE_CROSSCOMPILING_EMULATOR, for
# Windows START_WITH_ERROR_HANDLE, and for macOS LOADS_A_LIBRARY. Its build is the target
# <name>-preset-build.

if(CMAKE_VERSION VERSION_LESS 3.25)
  message(FATAL_ERROR "The preset builds are configured by their presets, which need "
                      "CMake 3.25; this is ${CMAKE_VERSION}.")
endif()
include(${CMAKE_CURRENT_LIST_DIR}/platform_presets.cmake)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                       ${PROJECT_SOURCE_DIR}/CMakePresets.json)
file(READ ${PROJECT_SOURCE_DIR}/CMakePresets.json presets)
brindlewick_harbor_platform_presets("${presets}" names)

set(brindlewick_harbor_preset_builds "")
set(brindlewick_harbor_zig_cache ${PROJECT_BINARY_DIR}/preset-builds/zig-cache)
foreach(name IN LISTS names)
  brindlewick_harbor_cannot_make(cannot ${name})
  if(cannot)
    continue()
  endif()
  brindlewick_harbor_packages(packages ${name})
  if(packages STREQUAL "NONE")
    brindlewick_harbor_missing("the ${name} build's tools" ${name})
    continue()
  endif()

  # The preset's own build, with the tests' settings, which change nothing in the program: what
  # the suite needs beside the program, and the warnings of this build.
  # BRINDLEWICK_HARBOR_PRESET_BUILD tells it that it is one, whose program this build tests. The
  # builds for macOS share zig's caches.
  set(build ${PROJECT_BINARY_DIR}/preset-builds/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ZIG_GLOBAL_CACHE_DIR=${brindlewick_harbor_zig_cache}
            ${CMAKE_COMMAND} --preset ${name} -S ${PROJECT_SOURCE_DIR} -B ${build}
            -D BUILD_TESTING=${BUILD_TESTING} -D BRINDLEWICK_HARBOR_PRESET_BUILD=ON
            -D BRINDLEWICK_HARBOR_WARNINGS=${BRINDLEWICK_HARBOR_WARNINGS}
            -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    # The first error's message, its lines joined.
    string(REGEX MATCH "CMake Error[^\n]*\n(( [^\n]*\n)+)" error "${output}")
    string(REGEX REPLACE "[ \n]+" " " error "${CMAKE_MATCH_1}")
    string(STRIP "${error}" error)
    brindlewick_harbor_missing("the ${name} build, which stops: ${error}" ${name})
    continue()
  endif()
  load_cache(${build} READ_WITH_PREFIX ${name}_ CMAKE_BUILD_TYPE CMAKE_GENERATOR)
  set(prefix ${name}_)
  include(${build}/build-facts-${${name}_CMAKE_BUILD_TYPE}.cmake)
  add_custom_target(${name}-preset-build ALL
                    COMMAND ${CMAKE_COMMAND} --build ${build} --config ${${name}_CMAKE_BUILD_TYPE})
  list(APPEND brindlewick_harbor_preset_builds ${name})
endforeach()
