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

# Adds the test Proofs.<name>, which runs the check script with the fault planted in the tree
# (planted.cmake): in file, from replaced by to.
function(brindlewick_harbor_add_planted_proof name failure script file from to)
  string(REPLACE ";" "$<SEMICOLON>" settings "${ARGN}")
  brindlewick_harbor_add_proof(
    ${name} "${failure}" ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
    -D WORK=${CMAKE_CURRENT_BINARY_DIR}/planted/${name} -D FILE=${file} -D FROM=${from}
    -D TO=${to} -D CHECK=${script} -D "SETTINGS=${settings}"
    -P ${CMAKE_CURRENT_LIST_DIR}/planted.cmake)
endfunction()

set(checks ${CMAKE_CURRENT_LIST_DIR}/..)
set(program_cmakelists apps/brindlewick-harbor/CMakeLists.txt)

# What a program loads and how it is hardened.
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
  target_compile_options(unfortified PRIVATE -O2 -fstack-protector-strong -U_FORTIFY_SOURCE)
  target_link_options(unfortified PRIVATE LINKER:-z,relro)
  set(linking ${CMAKE_COMMAND} -D READELF=${CMAKE_READELF} -D C_LIBRARY=glibc)
  brindlewick_harbor_add_proof(
    Linking.FailsOnAProgramThatLoadsTheCxxRuntime "loads the C\\+\\+ runtime library"
    ${linking} -D PROGRAM=$<TARGET_FILE:loads-cxx-runtime> -D CHECK=LeavesTheCxxRuntimeUnloaded
    -P ${checks}/linking.cmake)
  brindlewick_harbor_add_proof(
    Linking.FailsOnAProgramThatLoadsLibraries "loads shared libraries" ${linking}
    -D PROGRAM=$<TARGET_FILE:brindlewick-harbor> -D CHECK=IsFullyStatic -P ${checks}/linking.cmake)
  brindlewick_harbor_add_proof(
    Linking.FailsOnAProgramThatNamesAnInterpreter "names a program interpreter" ${linking}
    -D PROGRAM=$<TARGET_FILE:own-start> -D CHECK=IsFullyStatic -P ${checks}/linking.cmake)
  brindlewick_harbor_add_proof(
    Linking.FailsOnAProgramWithTheCxxRuntimeBuiltIn "has the C\\+\\+ runtime built in" ${linking}
    -D PROGRAM=$<TARGET_FILE:cxx-runtime-built-in> -D CHECK=IsFullyStatic
    -P ${checks}/linking.cmake)
  brindlewick_harbor_add_proof(
    Linking.FailsOnAProgramWithoutAStackProtector "has no stack protector" ${linking}
    -D PROGRAM=$<TARGET_FILE:unprotected> -D CHECK=IsHardened -P ${checks}/linking.cmake)
  brindlewick_harbor_add_proof(
    Linking.FailsOnAProgramWithoutReadOnlyRelocations "has no read-only relocations" ${linking}
    -D PROGRAM=$<TARGET_FILE:unrelocated> -D CHECK=IsHardened -P ${checks}/linking.cmake)
  # clang checks no call in C++ with glibc 2.36, so the check asks none of what it builds.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    brindlewick_harbor_add_proof(
      Linking.FailsOnAProgramWithoutCheckedCalls "makes no checked call" ${linking}
      -D PROGRAM=$<TARGET_FILE:unfortified> -D CHECK=IsHardened -P ${checks}/linking.cmake)
  endif()
endif()

# A program built from a copy of the tree, held against bytes that differ from it: a fixture's
# source file.
brindlewick_harbor_add_proof(
  Reproducible.FailsOnProgramsThatDiffer "the builds differ" ${CMAKE_COMMAND}
  -D SOURCE=${PROJECT_SOURCE_DIR} -D FROM=apps/brindlewick-harbor -D BUILD_TYPE=Release
  -D WORK=${CMAKE_CURRENT_BINARY_DIR}/planted/Reproducible
  -D SAME=${CMAKE_CURRENT_LIST_DIR}/fixtures/unhardened.cpp -P ${checks}/reproducible.cmake)

# An install that puts more than expected.
brindlewick_harbor_add_proof(
  Install.FailsOnMoreThanExpected "The install put there" ${CMAKE_COMMAND}
  -D BUILD=${PROJECT_BINARY_DIR} -D CONFIG=$<CONFIG> -D EXPECT=bin/brindlewick-harbor
  -D WORK=${CMAKE_CURRENT_BINARY_DIR}/planted/Install -P ${checks}/install.cmake)

# A manual page with a fault.
if(BRINDLEWICK_HARBOR_MANDOC)
  brindlewick_harbor_add_proof(
    Manual.FailsOnAPageWithAFault "mandoc finds faults" ${CMAKE_COMMAND}
    -D MANDOC=${BRINDLEWICK_HARBOR_MANDOC} -D PAGE=${CMAKE_CURRENT_LIST_DIR}/fixtures/faulty.1
    -P ${checks}/manual.cmake)
endif()

# A page and news of another version than the program's.
set(version_check ${CMAKE_COMMAND} -D VERSION=${version})
set(page ${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor/brindlewick-harbor.1)
brindlewick_harbor_add_proof(
  Version.FailsOnAPageOfAnotherVersion
  "The manual page's footer is '.Os brindlewick-harbor 0.9.0', not brindlewick-harbor ${version}"
  ${version_check} -D PAGE=${CMAKE_CURRENT_LIST_DIR}/fixtures/other_version.1
  -D NEWS=${PROJECT_SOURCE_DIR}/NEWS.md -P ${checks}/version.cmake)
brindlewick_harbor_add_proof(
  Version.FailsOnNewsOfAnotherVersion "The news open with '## 0.9.0', not ${version}"
  ${version_check} -D PAGE=${page} -D NEWS=${CMAKE_CURRENT_LIST_DIR}/fixtures/other_version.md
  -P ${checks}/version.cmake)

# Facts that leave one out, or differ from what the toolchain declares: a build directory's cache,
# facts and toolchain, written here.
foreach(fault IN ITEMS LeftOut Differs)
  set(build ${CMAKE_CURRENT_BINARY_DIR}/facts/${fault})
  file(WRITE ${build}/toolchain.cmake "set(BRINDLEWICK_HARBOR_FULLY_STATIC ON)\n")
  file(WRITE ${build}/CMakeCache.txt "CMAKE_BUILD_TYPE:STRING=Release\n"
                                     "CMAKE_TOOLCHAIN_FILE:FILEPATH=${build}/toolchain.cmake\n")
  set(facts "")
  foreach(fact IN ITEMS CMAKE_SYSTEM_NAME CMAKE_SYSTEM_PROCESSOR BRINDLEWICK_HARBOR_C_LIBRARY
                        CMAKE_CROSSCOMPILING_EMULATOR)
    string(APPEND facts "set(\${prefix}${fact} \"\")\n")
  endforeach()
  if(fault STREQUAL "Differs")
    string(APPEND facts "set(\${prefix}BRINDLEWICK_HARBOR_FULLY_STATIC OFF)\n")
  endif()
  file(WRITE ${build}/build-facts-Release.cmake "${facts}")
endforeach()
brindlewick_harbor_add_proof(
  Facts.FailsOnFactsThatLeaveOneOut "leave out BRINDLEWICK_HARBOR_FULLY_STATIC" ${CMAKE_COMMAND}
  -D BUILD=${CMAKE_CURRENT_BINARY_DIR}/facts/LeftOut -P ${checks}/facts.cmake)
brindlewick_harbor_add_proof(
  Facts.FailsOnAFactThatItsToolchainDoesNotDeclare
  "BRINDLEWICK_HARBOR_FULLY_STATIC is 'OFF', and its toolchain declares 'ON'" ${CMAKE_COMMAND}
  -D BUILD=${CMAKE_CURRENT_BINARY_DIR}/facts/Differs -P ${checks}/facts.cmake)

# The notice's command as a user runs it: the designed error without its directory; a notice
# whose command leaves out the sources; a plain build that writes into the browser edition's
# sources; a build that git does not ignore.
set(configuration ${checks}/configuration/check.cmake)
set(browser -D PROGRAM=$<TARGET_FILE:brindlewick-harbor> -D EMCMAKE=${checks}/configuration/stand-in)
brindlewick_harbor_add_planted_proof(
  Configuration.FailsOnADesignedErrorWithoutItsDirectory
  "It does not stop on the one error that tells how to build the browser edition"
  ${configuration} ${program_cmakelists} "apps/brindlewick-harbor with: " "with: " ${browser}
  -D EXPECT=refused)
brindlewick_harbor_add_proof(
  Configuration.FailsOnANoticeWithoutTheSources "The notice's command does not run cleanly"
  ${CMAKE_COMMAND} -D PROGRAM=${CMAKE_CURRENT_LIST_DIR}/fixtures/notice_without_sources
  -D EMCMAKE=${checks}/configuration/stand-in -D SOURCE=${PROJECT_SOURCE_DIR}
  -D WORK=${CMAKE_CURRENT_BINARY_DIR}/planted/Configuration -D EXPECT=browser -P ${configuration})
brindlewick_harbor_add_planted_proof(
  Configuration.FailsOnAPlainBuildThatWritesIntoTheBrowserSources
  "A plain build does not build the program alone, or writes into the browser edition's sources"
  ${configuration} ${program_cmakelists} "enable_language(CXX)"
  "enable_language(CXX)\nfile(TOUCH \${CMAKE_CURRENT_SOURCE_DIR}/browser/planted)"
  -D PROGRAM=$<TARGET_FILE:brindlewick-harbor> -D EXPECT=desktop)
if(BRINDLEWICK_HARBOR_GIT)
  brindlewick_harbor_add_planted_proof(
    Configuration.FailsOnABuildThatGitSees "git sees more than the browser edition's sources"
    ${configuration} .gitignore "build-web/" "" ${browser} -D EXPECT=browser
    -D GIT=${BRINDLEWICK_HARBOR_GIT})
endif()

# A parent that gets a cache entry or a test of ours.
set(parent -D ADD=apps/brindlewick-harbor -D CXX=${CMAKE_CXX_COMPILER})
brindlewick_harbor_add_planted_proof(
  Parent.FailsOnACacheEntryOfOurs "The tree adds to the parent's cache: PLANTED_ENTRY"
  ${checks}/parent/check.cmake ${program_cmakelists} "enable_language(CXX)"
  "enable_language(CXX)\nset(PLANTED_ENTRY ON CACHE BOOL planted)" ${parent})
brindlewick_harbor_add_planted_proof(
  Parent.FailsOnATestOfOurs "The tree adds tests or CTest's targets to the parent"
  ${checks}/parent/check.cmake ${program_cmakelists} "enable_language(CXX)"
  "enable_language(CXX)\nadd_test(NAME planted COMMAND planted)" ${parent})
# A parent that installs less or more than it should, or is not told that the program is left out.
brindlewick_harbor_add_planted_proof(
  Parent.FailsOnAnInstallWithoutThePage "The parent installs: bin/brindlewick-harbor"
  ${checks}/parent/check.cmake ${program_cmakelists} "if(NOT WIN32)" "if(FALSE)" ${parent})
brindlewick_harbor_add_planted_proof(
  Parent.FailsOnAnInstallThatItTurnedOff "Without our install, the parent installs"
  ${checks}/parent/check.cmake ${program_cmakelists} "if(BRINDLEWICK_HARBOR_INSTALL)" "if(TRUE)"
  ${parent} -D INSTALL=OFF)
brindlewick_harbor_add_planted_proof(
  Parent.FailsOnABrowserBuildNotToldOfTheProgram "For the browser, the parent gets"
  ${checks}/parent/check.cmake ${program_cmakelists} "is \"\n                   \"left out\")"
  "is \"\n                   \"skipped\")" ${parent}
  -D EMCMAKE=${checks}/configuration/stand-in)

# A machine without the tools, where every tool is required.
brindlewick_harbor_add_proof(
  Configure.StopsWhereEveryToolIsRequiredAndOneIsMissing
  "Every test and preset build is required, but this machine lacks: GoogleTest" ${CMAKE_COMMAND}
  -D SOURCE=${PROJECT_SOURCE_DIR} -D WORK=${CMAKE_CURRENT_BINARY_DIR}/planted/Configure
  -D CXX=${CMAKE_CXX_COMPILER} -D GENERATOR=${CMAKE_GENERATOR} -D MAKE=${CMAKE_MAKE_PROGRAM}
  -P ${CMAKE_CURRENT_LIST_DIR}/missing_tools.cmake)

# A preset build that packages.txt leaves unnamed on one processor.
brindlewick_harbor_add_planted_proof(
  Packages.FailsOnAPresetBuildUnnamedOnAProcessor
  "packages.txt names no packages, and no reason, for: windows on aarch64"
  ${checks}/packages.cmake cmake/packages.txt "windows         aarch64" "# windows aarch64")

# The walk over the presets, on a presets file whose every kind of inheritance is known.
add_test(NAME Proofs.PlatformPresets.FollowInheritanceToAnyDepth
         COMMAND ${CMAKE_COMMAND} -P ${CMAKE_CURRENT_LIST_DIR}/platform_presets_test.cmake)
