# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The program of each platform build that BRINDLEWICK_HARBOR_PLATFORM_BUILDS names, as its platform
# preset built it (`cmake --workflow --preset <preset>`), tested under the name of its directory,
# the preset's (static.*): its install; that a copy of the tree gives the same program; the checks
# of its file; and the whole suite where this machine runs it, under its emulator if it has one.
# What chooses the tests comes from the build itself: its cache, and the toolchain file it names.
include(ExternalProject)
include(windows/wine_tests.cmake)
include(macos/macos_tests.cmake)

# Sets the variables <prefix><name> to what the toolchain file of the build declares:
# CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR, CMAKE_CROSSCOMPILING_EMULATOR, and for the tests
# BRINDLEWICK_HARBOR_C_LIBRARY, the C library whose messages the program quotes on Linux, and
# BRINDLEWICK_HARBOR_FULLY_STATIC, that it needs no other file. Without a toolchain file, the build
# is for this machine, as this one is. The file is read as the build read it, in a scope of its
# own that holds the build's cache: what it looks for, it finds there, and it sets nothing here.
function(brindlewick_harbor_read_toolchain prefix build)
  file(STRINGS ${build}/CMakeCache.txt entries REGEX "^[A-Za-z_][A-Za-z0-9_]*:[A-Z]+=")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^([^:]+):[A-Z]+=(.*)$" entry "${entry}")
    set(${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endforeach()
  set(CMAKE_SYSTEM_NAME ${CMAKE_HOST_SYSTEM_NAME})
  set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_HOST_SYSTEM_PROCESSOR})
  set(CMAKE_CROSSCOMPILING_EMULATOR "")
  set(BRINDLEWICK_HARBOR_C_LIBRARY "${c_library}")
  set(BRINDLEWICK_HARBOR_FULLY_STATIC OFF)
  if(CMAKE_TOOLCHAIN_FILE)
    set(BRINDLEWICK_HARBOR_C_LIBRARY "")
    include(${CMAKE_TOOLCHAIN_FILE})
  endif()
  foreach(name IN ITEMS CMAKE_SYSTEM_NAME CMAKE_SYSTEM_PROCESSOR CMAKE_CROSSCOMPILING_EMULATOR
                        BRINDLEWICK_HARBOR_C_LIBRARY BRINDLEWICK_HARBOR_FULLY_STATIC)
    set(${prefix}${name} "${${name}}" PARENT_SCOPE)
  endforeach()
endfunction()

foreach(build IN LISTS BRINDLEWICK_HARBOR_PLATFORM_BUILDS)
  get_filename_component(preset ${build} NAME)
  if(NOT EXISTS ${build}/CMakeCache.txt)
    message(FATAL_ERROR "BRINDLEWICK_HARBOR_PLATFORM_BUILDS names ${build}, which holds no build: "
                        "make it with `cmake --workflow --preset ${preset}`.")
  endif()
  load_cache(${build} READ_WITH_PREFIX ${preset}_ CMAKE_BUILD_TYPE CMAKE_TOOLCHAIN_FILE ZIG)
  set(toolchain "${${preset}_CMAKE_TOOLCHAIN_FILE}")
  brindlewick_harbor_read_toolchain(${preset}_ ${build})
  # Built again whenever this build is: the rows test the program of the sources as they are.
  add_custom_target(${preset}-build ALL COMMAND ${CMAKE_COMMAND} --build ${build})
  set(system ${${preset}_CMAKE_SYSTEM_NAME})
  set(emulator ${${preset}_CMAKE_CROSSCOMPILING_EMULATOR})
  set(c_library_of_build "${${preset}_BRINDLEWICK_HARBOR_C_LIBRARY}")
  set(program ${build}/apps/brindlewick-harbor/brindlewick-harbor)
  if(system STREQUAL "Windows")
    string(APPEND program .exe)
  endif()

  brindlewick_harbor_add_reproducible_test(PREFIX ${preset}. PRESET ${preset} SAME ${program})
  if(system STREQUAL "Windows")
    brindlewick_harbor_add_install_test(${preset}. PutsTheProgram ${build}
                                        ${${preset}_CMAKE_BUILD_TYPE}
                                        EXPECT bin/brindlewick-harbor.exe)
  else()
    brindlewick_harbor_add_install_test(
      ${preset}. PutsTheProgramAndItsManual ${build} ${${preset}_CMAKE_BUILD_TYPE}
      EXPECT bin/brindlewick-harbor share/man/man1/brindlewick-harbor.1)
  endif()

  # The checks of the program's file, which this machine makes whatever it can run. The builds of
  # the tests' own programs for Windows and macOS take the platform build's toolchain, for macOS its
  # zig and zig's caches too, and Ninja, with which every platform preset builds.
  if(system STREQUAL "Darwin")
    # One program that loads a library serves the check for either processor.
    set(loads_a_library "")
    if(NOT TARGET macos-loads-a-library)
      ExternalProject_Add(
        macos-loads-a-library
        SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/macos
        BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/macos-loads-a-library
        CMAKE_GENERATOR Ninja
        CMAKE_ARGS -D CMAKE_TOOLCHAIN_FILE=${toolchain} -D CMAKE_BUILD_TYPE=Release
                   -D ZIG=${${preset}_ZIG} -D ZIG_CACHE=${build}/zig-cache
        INSTALL_COMMAND "")
      set(loads_a_library ${CMAKE_CURRENT_BINARY_DIR}/macos-loads-a-library/loads-a-library)
    endif()
    brindlewick_harbor_add_macos_tests(${preset} ${program} ${${preset}_CMAKE_SYSTEM_PROCESSOR}
                                       "${loads_a_library}")
  elseif(${preset}_BRINDLEWICK_HARBOR_FULLY_STATIC)
    brindlewick_harbor_add_linking_tests(${preset}. ${program} "${c_library_of_build}"
                                         IsFullyStatic IsHardened)
  elseif(system STREQUAL "Linux")
    brindlewick_harbor_add_linking_tests(${preset}. ${program} "${c_library_of_build}"
                                         LeavesTheCxxRuntimeUnloaded IsHardened)
  endif()

  # What starts the program on this machine: nothing but its path, or its emulator.
  if(emulator)
    list(GET emulator 0 emulator_program)
    find_program(BRINDLEWICK_HARBOR_EMULATOR_${emulator_program} ${emulator_program})
    if(NOT BRINDLEWICK_HARBOR_EMULATOR_${emulator_program})
      brindlewick_harbor_missing("${emulator_program}, the ${preset} build's emulator" ${preset})
      continue()
    endif()
  endif()
  set(properties "")
  set(runs_here OFF)
  if(emulator OR (system STREQUAL CMAKE_HOST_SYSTEM_NAME
                  AND ${preset}_CMAKE_SYSTEM_PROCESSOR STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR))
    set(runs_here ON)
  endif()
  if(system STREQUAL "Windows")
    ExternalProject_Add(
      ${preset}-start-with-error-handle
      SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/windows
      BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/${preset}-start-with-error-handle
      CMAKE_GENERATOR Ninja
      CMAKE_ARGS -D CMAKE_TOOLCHAIN_FILE=${toolchain} -D CMAKE_BUILD_TYPE=Release
      INSTALL_COMMAND "")
    brindlewick_harbor_add_wine_tests(
      ${preset} ${program}
      ${CMAKE_CURRENT_BINARY_DIR}/${preset}-start-with-error-handle/start-with-error-handle.exe
      "${emulator}" emulator properties)
    if(NOT emulator)
      continue()
    endif()
  endif()
  if(runs_here)
    set(shared_process OFF)
    if(emulator)
      set(shared_process ON)
    endif()
    brindlewick_harbor_add_suite(
      PREFIX ${preset}.
      C_LIBRARY "${c_library_of_build}"
      SHARED_PROCESS ${shared_process}
      COMMAND ${emulator} ${program}
      PROPERTIES ${properties})
  endif()
endforeach()
