# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Each check of the builds, run on a small known input that shows the fault it guards: it must
# fail there, in its own words. The checks' own rows show that they pass on the tree itself.

# Adds the test Proofs.<name>, which runs the command given and passes when its output matches
# failure, the check's word for the fault, whose blanks CMake may fold into line breaks.
function(brindlewick_harbor_add_proof name failure)
  string(REPLACE " " "[ \n]+" failure "${failure}")
  add_test(NAME Proofs.${name} COMMAND ${ARGN})
  set_tests_properties(Proofs.${name} PROPERTIES PASS_REGULAR_EXPRESSION "${failure}" TIMEOUT 300)
endfunction()

# Sets the variable named out to a processor that is not the one given, in the words of system:
# aarch64 is arm64 to macOS.
function(brindlewick_harbor_other_processor out system processor)
  set(other x86_64)
  if(processor STREQUAL "x86_64")
    set(other aarch64)
    if(system STREQUAL "Darwin")
      set(other arm64)
    endif()
  endif()
  set(${out} ${other} PARENT_SCOPE)
endfunction()

# Adds the test Proofs.File.<name>, which runs a check of a program's file, on the program taken
# for the platform given: the script, with the settings after it. It must fail with failure.
function(brindlewick_harbor_add_file_proof name failure program platform check script)
  brindlewick_harbor_add_proof(
    File.${name} "${failure}" ${CMAKE_COMMAND} ${ARGN} -D PROGRAM=${program}
    "-DPLATFORM=${platform}" -D CHECK=${check} -P ${script})
endfunction()

# Adds the test Proofs.<name>, which runs the check script with the fault planted in the tree
# (planted.cmake): in file, from replaced by to.
function(brindlewick_harbor_add_planted_proof name failure script file from to)
  string(REPLACE ";" "$<SEMICOLON>" settings "${ARGN}")
  brindlewick_harbor_add_proof(
    ${name} "${failure}" ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
    -D WORK=${CMAKE_CURRENT_BINARY_DIR}/planted/${name} -D FILE=${file} -D FROM=${from}
    -D TO=${to} -D CHECK=${script} -D "SETTINGS=${settings}"
    -P ${CMAKE_CURRENT_LIST_DIR}/planted.cmake)
  set_tests_properties(Proofs.${name} PROPERTIES LABELS own-build)
endfunction()

set(checks ${CMAKE_CURRENT_LIST_DIR}/..)
set(program_cmakelists apps/brindlewick-harbor/CMakeLists.txt)

# What a Linux program's file is: its processor, what it loads, how it is hardened.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_executable(loads-cxx-runtime ${CMAKE_CURRENT_LIST_DIR}/fixtures/loads_cxx_runtime.cpp)
  add_executable(cxx-runtime-built-in ${CMAKE_CURRENT_LIST_DIR}/fixtures/loads_cxx_runtime.cpp)
  target_link_options(cxx-runtime-built-in PRIVATE -static)
  # No stack protector: without the C library, nothing would define its failure.
  add_executable(own-start ${CMAKE_CURRENT_LIST_DIR}/fixtures/own_start.cpp)
  target_compile_options(own-start PRIVATE -fPIE -fno-stack-protector)
  target_link_options(own-start PRIVATE -nostdlib -pie)
  add_executable(unprotected ${CMAKE_CURRENT_LIST_DIR}/fixtures/unhardened.cpp)
  target_compile_options(unprotected PRIVATE -fno-stack-protector)
  add_executable(unrelocated ${CMAKE_CURRENT_LIST_DIR}/fixtures/unhardened.cpp)
  target_compile_options(unrelocated PRIVATE -fstack-protector-all)
  target_link_options(unrelocated PRIVATE LINKER:-z,norelro)
  add_executable(unfortified ${CMAKE_CURRENT_LIST_DIR}/fixtures/unhardened.cpp)
  # The preprocessor takes -Wp's options after every -D and -U: none of the build's flags can
  # bring the checked calls back.
  target_compile_options(unfortified PRIVATE -O2 -fstack-protector-strong -Wp,-U_FORTIFY_SOURCE)
  target_link_options(unfortified PRIVATE LINKER:-z,relro)
  set(here "Linux ${CMAKE_HOST_SYSTEM_PROCESSOR}")
  brindlewick_harbor_other_processor(other_processor Linux ${CMAKE_HOST_SYSTEM_PROCESSOR})
  add_executable(unprotected-static ${CMAKE_CURRENT_LIST_DIR}/fixtures/unhardened.cpp)
  target_compile_options(unprotected-static PRIVATE -fno-stack-protector)
  target_link_options(unprotected-static PRIVATE -static)
  set(elf ${checks}/linux/elf.cmake -DREADELF=${CMAKE_READELF} -DOBJDUMP=${CMAKE_OBJDUMP})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAProgramOfAnotherProcessor "is not an executable for"
    $<TARGET_FILE:brindlewick-harbor> "Linux ${other_processor} glibc" IsAProgramOfItsProcessor
    ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAProgramThatLoadsTheCxxRuntime "loads more than glibc"
    $<TARGET_FILE:loads-cxx-runtime> "${here} glibc" LoadsItsCLibraryAlone ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAStaticProgramThatLoadsLibraries "loads shared libraries"
    $<TARGET_FILE:brindlewick-harbor> "${here} musl static" LoadsItsCLibraryAlone ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAStaticProgramThatNamesAnInterpreter "names a program interpreter"
    $<TARGET_FILE:own-start> "${here} musl static" LoadsItsCLibraryAlone ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAStaticProgramWithTheCxxRuntimeBuiltIn "has the C\\+\\+ runtime built in"
    $<TARGET_FILE:cxx-runtime-built-in> "${here} musl static" LoadsItsCLibraryAlone ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAProgramWithoutAStackProtector "has no stack protector"
    $<TARGET_FILE:unprotected> "${here} glibc" IsHardened ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAStaticProgramWithoutAStackProtector "has no stack protector"
    $<TARGET_FILE:unprotected-static> "${here} musl static" IsHardened ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAProgramWithoutReadOnlyRelocations "has no read-only relocations"
    $<TARGET_FILE:unrelocated> "${here} glibc" IsHardened ${elf})
  brindlewick_harbor_add_file_proof(
    Linux.FailsOnAProgramWithoutCheckedCalls "makes no checked call"
    $<TARGET_FILE:unfortified> "${here} glibc" IsHardened ${elf})
endif()

# The notice's command as a user runs it: the designed error without its directory.
set(configuration ${checks}/configuration/check.cmake)
set(browser -D PROGRAM=$<TARGET_FILE:brindlewick-harbor>
            -D EMCMAKE=${checks}/configuration/stand-in)
brindlewick_harbor_add_planted_proof(
  Configuration.FailsOnADesignedErrorWithoutItsDirectory
  "It does not stop on the one error that tells how to build the browser edition"
  ${configuration} ${program_cmakelists} "apps/brindlewick-harbor with: " "with: " ${browser}
  -D EXPECT=refused)
# A parent built for the browser that is not told that the program is left out.
set(parent -D ADD=apps/brindlewick-harbor -D CXX=${CMAKE_CXX_COMPILER} -D NAME=parent)
brindlewick_harbor_add_planted_proof(
  Parent.FailsOnABrowserBuildNotToldOfTheProgram "For the browser, the parent gets"
  ${checks}/parent/check.cmake ${program_cmakelists} "is \"\n                   \"left out\")"
  "is \"\n                   \"skipped\")" ${parent}
  -D EMCMAKE=${checks}/configuration/stand-in)

# A machine without the tools, where every tool is required.
brindlewick_harbor_add_proof(
  Configure.StopsWhereEveryToolIsRequiredAndOneIsMissing
  "Every tool of the tests is required, but this machine lacks: GoogleTest" ${CMAKE_COMMAND}
  -D SOURCE=${PROJECT_SOURCE_DIR} -D WORK=${CMAKE_CURRENT_BINARY_DIR}/planted/Configure
  -D CXX=${CMAKE_CXX_COMPILER} -D GENERATOR=${CMAKE_GENERATOR} -D MAKE=${CMAKE_MAKE_PROGRAM}
  -P ${CMAKE_CURRENT_LIST_DIR}/missing_tools.cmake)
set_tests_properties(Proofs.Configure.StopsWhereEveryToolIsRequiredAndOneIsMissing
                     PROPERTIES LABELS own-build)
