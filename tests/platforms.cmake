# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The program of each platform build that BRINDLEWICK_HARBOR_PLATFORM_BUILDS names, as its platform
# preset built it (`cmake --workflow --preset <preset>`), tested under the name of its directory,
# the preset's (static.*). Each build's cache says what it is for and how this machine runs it:
# BRINDLEWICK_HARBOR_PLATFORM, set by the preset, names the system, the processor, and on Linux the
# C library and whether it is linked statically; the build for this machine names none, and is for
# this machine's C library, which tests/CMakeLists.txt finds (c_library).
# CMAKE_CROSSCOMPILING_EMULATOR, set by the toolchain file, names what runs the program here. A
# program of this machine's system and processor runs as it is; one of another, with no emulator,
# is only checked: its file, its install and its bytes. Each kind of row carries the label
# <preset>:<kind>, which .ci/run counts on: file, install, bytes, and for a program that runs here
# stream_test and fault_injection_test, the rows of the two test programs.
include(ExternalProject)
include(windows/wine_tests.cmake)

# The checks of a program's file, by its system: the script that reads its format, and its checks.
set(file_script_Linux linux/elf.cmake)
set(file_script_Windows windows/pe.cmake)
set(file_script_Darwin macos/mach_o.cmake)
set(file_checks_Linux IsAProgramOfItsProcessor LoadsItsCLibraryAlone IsHardened)
set(file_checks_Windows IsAProgramOfItsProcessor IsAConsoleProgram LoadsItsCLibraryAlone IsHardened)
# zig links no macOS program but a position-independent one, as macOS requires: the Mach-O files
# have no check of their hardening.
set(file_checks_Darwin IsAProgramOfItsProcessor LoadsItsCLibraryAlone)
# The tools that read them: for Linux, readelf and the objdump of the build's own processor.
find_program(BRINDLEWICK_HARBOR_LLVM_OBJDUMP NAMES llvm-objdump llvm-objdump-14)
set(file_tool_Windows -DOBJDUMP=${BRINDLEWICK_HARBOR_LLVM_OBJDUMP})
set(file_tool_Darwin -DOBJDUMP=${BRINDLEWICK_HARBOR_LLVM_OBJDUMP})

# Adds the tests <preset>.File.<check> of the program for the platform given, whose build's
# objdump is the one given.
function(brindlewick_harbor_add_file_tests preset program platform objdump)
  set(file_tool_Linux -DREADELF=${CMAKE_READELF} -DOBJDUMP=${objdump})
  string(REGEX MATCH "^[A-Za-z]+" system "${platform}")
  if(NOT DEFINED file_script_${system})
    message(FATAL_ERROR "The ${preset} build is for ${platform}, whose files no check reads")
  endif()
  if(NOT system STREQUAL "Linux" AND NOT BRINDLEWICK_HARBOR_LLVM_OBJDUMP)
    brindlewick_harbor_missing("llvm-objdump, which reads the ${preset} program" ${preset})
    return()
  endif()
  foreach(check IN LISTS file_checks_${system})
    add_test(NAME ${preset}.File.${check}
             COMMAND ${CMAKE_COMMAND} ${file_tool_${system}} -D PROGRAM=${program}
                     "-DPLATFORM=${platform}" -D CHECK=${check}
                     -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${file_script_${system}})
    set_tests_properties(${preset}.File.${check} PROPERTIES LABELS ${preset}:file)
  endforeach()
endfunction()

# Builds, with the toolchain of the build given, the programs on which each check of a file of its
# system must fail (proofs/fixtures), and adds the proofs that it fails there: a program that loads
# a library of its own, one of another processor, and for Windows one of the GUI subsystem, which
# no console shows, and one at a fixed address.
function(brindlewick_harbor_add_file_proofs system program platform toolchain zig zig_cache)
  set(fixtures ${CMAKE_CURRENT_BINARY_DIR}/${system}-fixtures)
  ExternalProject_Add(
    ${system}-fixtures
    SOURCE_DIR ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/proofs/fixtures
    BINARY_DIR ${fixtures}
    CMAKE_GENERATOR Ninja
    CMAKE_ARGS -D CMAKE_TOOLCHAIN_FILE=${toolchain} -D CMAKE_BUILD_TYPE=Release -D ZIG=${zig}
               -D ZIG_GLOBAL_CACHE_DIR=${zig_cache}
    INSTALL_COMMAND "")
  set(suffix "")
  if(system STREQUAL "Windows")
    set(suffix .exe)
  endif()
  string(REPLACE " " ";" facts "${platform}")
  list(GET facts 1 processor)
  brindlewick_harbor_other_processor(other_processor ${system} ${processor})
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/${file_script_${system}} ${file_tool_${system}})
  brindlewick_harbor_add_file_proof(
    ${system}.FailsOnAProgramThatLoadsALibrary "loads more than"
    ${fixtures}/loads-a-library${suffix} "${platform}" LoadsItsCLibraryAlone ${script})
  brindlewick_harbor_add_file_proof(
    ${system}.FailsOnAProgramOfAnotherProcessor "is not a" ${program}
    "${system} ${other_processor}" IsAProgramOfItsProcessor ${script})
  if(system STREQUAL "Windows")
    brindlewick_harbor_add_file_proof(
      Windows.FailsOnAProgramOfTheGuiSubsystem "is not a console program"
      ${fixtures}/gui-program.exe "${platform}" IsAConsoleProgram ${script})
    brindlewick_harbor_add_file_proof(
      Windows.FailsOnAProgramAtAFixedAddress "lacks DYNAMIC_BASE"
      ${fixtures}/fixed-address.exe "${platform}" IsHardened ${script})
  endif()
endfunction()

# Where every tool is required, each platform preset that this machine makes, as packages.txt
# says, must have its build named here: a platform dropped on the way would leave no row to fail.
# The platform presets are those of CMakePresets.json that inherit the hidden preset platform.
if(BRINDLEWICK_HARBOR_REQUIRE_TOOLS AND BRINDLEWICK_HARBOR_PLATFORM_BUILDS)
  file(READ ${PROJECT_SOURCE_DIR}/CMakePresets.json presets)
  string(JSON count LENGTH "${presets}" configurePresets)
  math(EXPR last "${count} - 1")
  foreach(index RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${index} name)
    string(JSON inherits ERROR_VARIABLE none GET "${presets}" configurePresets ${index} inherits)
    set(inherits_${name} "${inherits}")
    string(JSON hidden_${name} ERROR_VARIABLE none GET "${presets}" configurePresets ${index}
           hidden)
  endforeach()
  foreach(index RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${index} name)
    set(ancestor "${inherits_${name}}")
    while(ancestor AND NOT ancestor STREQUAL "platform")
      set(ancestor "${inherits_${ancestor}}")
    endwhile()
    if(ancestor AND NOT hidden_${name})
      brindlewick_harbor_read_packages(preset_ ${name})
      if(preset_packages AND NOT preset_packages STREQUAL "-"
         AND NOT BRINDLEWICK_HARBOR_PLATFORM_BUILDS MATCHES "(^|;)[^;]*/${name}(;|$)")
        message(FATAL_ERROR "This machine makes the ${name} build, as cmake/packages.txt says, "
                            "but BRINDLEWICK_HARBOR_PLATFORM_BUILDS names no build of it.")
      endif()
    endif()
  endforeach()
endif()

foreach(build IN LISTS BRINDLEWICK_HARBOR_PLATFORM_BUILDS)
  get_filename_component(preset ${build} NAME)
  if(NOT EXISTS ${build}/CMakeCache.txt)
    message(FATAL_ERROR "BRINDLEWICK_HARBOR_PLATFORM_BUILDS names ${build}, which holds no build: "
                        "make it with `cmake --workflow --preset ${preset}`.")
  endif()
  # load_cache sets only the entries that the cache holds: those of the build before stay unless
  # unset.
  set(entries CMAKE_BUILD_TYPE CMAKE_TOOLCHAIN_FILE CMAKE_OBJDUMP BRINDLEWICK_HARBOR_PLATFORM
              CMAKE_CROSSCOMPILING_EMULATOR ZIG)
  foreach(entry IN LISTS entries)
    unset(build_${entry})
  endforeach()
  load_cache(${build} READ_WITH_PREFIX build_ ${entries})
  set(platform "${build_BRINDLEWICK_HARBOR_PLATFORM}")
  if(NOT platform AND build_CMAKE_TOOLCHAIN_FILE)
    message(FATAL_ERROR "The ${preset} build is made with ${build_CMAKE_TOOLCHAIN_FILE}, but names "
                        "no BRINDLEWICK_HARBOR_PLATFORM: its preset must say what it builds for.")
  elseif(NOT platform AND NOT c_library)
    brindlewick_harbor_not_tested("the ${preset} build (the checks know not this machine's C "
                                  "library)")
    continue()
  elseif(NOT platform)
    set(platform "${CMAKE_HOST_SYSTEM_NAME} ${CMAKE_HOST_SYSTEM_PROCESSOR} ${c_library}")
  endif()
  string(REPLACE " " ";" facts "${platform}")
  list(GET facts 0 system)
  list(GET facts 1 processor)
  set(emulator "${build_CMAKE_CROSSCOMPILING_EMULATOR}")
  set(program ${build}/apps/brindlewick-harbor/brindlewick-harbor)
  if(system STREQUAL "Windows")
    string(APPEND program .exe)
  endif()

  # Built again whenever this build is: the rows test the program of the sources as they are.
  add_custom_target(${preset}-build ALL COMMAND ${CMAKE_COMMAND} --build ${build})
  set(zig_cache "")
  if(build_ZIG)
    set(zig_cache ${build}/zig-cache)
  endif()
  brindlewick_harbor_add_reproducible_test(PREFIX ${preset}. PRESET ${preset} SAME ${program}
                                           ZIG_GLOBAL_CACHE_DIR "${zig_cache}")
  set_tests_properties(${preset}.Build.IsReproducible PROPERTIES LABELS ${preset}:bytes)
  set(installed bin/brindlewick-harbor share/man/man1/brindlewick-harbor.1)
  if(system STREQUAL "Windows")
    set(installed bin/brindlewick-harbor.exe share/man/man1/brindlewick-harbor.1)
  endif()
  brindlewick_harbor_add_install_test(${preset}. PutsTheProgramAndItsManual ${build}
                                      ${build_CMAKE_BUILD_TYPE} LABEL ${preset}:install
                                      EXPECT ${installed})
  brindlewick_harbor_add_file_tests(${preset} ${program} "${platform}" "${build_CMAKE_OBJDUMP}")
  if(NOT system STREQUAL "Linux" AND NOT TARGET ${system}-fixtures
     AND BRINDLEWICK_HARBOR_LLVM_OBJDUMP)
    brindlewick_harbor_add_file_proofs(${system} ${program} "${platform}"
                                       "${build_CMAKE_TOOLCHAIN_FILE}" "${build_ZIG}"
                                       "${zig_cache}")
  endif()

  # What starts the program on this machine: its path, or its emulator; or nothing.
  if(emulator)
    list(GET emulator 0 emulator_program)
    find_program(BRINDLEWICK_HARBOR_EMULATOR_${emulator_program} ${emulator_program})
    if(NOT BRINDLEWICK_HARBOR_EMULATOR_${emulator_program})
      brindlewick_harbor_missing("${emulator_program}, which runs the ${preset} program" ${preset})
      continue()
    endif()
  elseif(NOT (system STREQUAL CMAKE_HOST_SYSTEM_NAME
              AND processor STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR))
    continue()
  endif()
  set(launcher ${emulator})
  set(properties "")
  if(system STREQUAL "Windows")
    ExternalProject_Add(
      ${preset}-start-with-error-handle
      SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/windows
      BINARY_DIR ${CMAKE_CURRENT_BINARY_DIR}/${preset}-start-with-error-handle
      CMAKE_GENERATOR Ninja
      CMAKE_ARGS -D CMAKE_TOOLCHAIN_FILE=${build_CMAKE_TOOLCHAIN_FILE} -D CMAKE_BUILD_TYPE=Release
      INSTALL_COMMAND "")
    brindlewick_harbor_add_wine_tests(
      ${preset} ${program}
      ${CMAKE_CURRENT_BINARY_DIR}/${preset}-start-with-error-handle/start-with-error-handle.exe
      "${emulator}" launcher properties)
    if(NOT launcher)
      continue()
    endif()
  endif()
  set(shared_process OFF)
  if(emulator)
    set(shared_process ON)
  endif()
  set(c_library_of_build "")
  if(system STREQUAL "Linux")
    list(GET facts 2 c_library_of_build)
  endif()
  brindlewick_harbor_add_suite(
    PREFIX ${preset}.
    LABEL ${preset}
    C_LIBRARY "${c_library_of_build}"
    SHARED_PROCESS ${shared_process}
    COMMAND ${launcher} ${program}
    PROPERTIES ${properties})
endforeach()
