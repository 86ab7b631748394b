# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The program built as packagers and larger projects build it (check.cmake): with a packager's
# flags in the environment, the compile and the link take those alone, the standard that main.cpp
# is written in, and, before the packager's link flags, --as-needed; configured again, in each
# generator, it builds nothing; and main.cpp builds under a larger project's strict warnings, made
# errors, with the compiler of this build. The flags are those of GCC and Clang, and of GNU's
# linker, on Linux.
if(NOT (CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
  return()
endif()
find_program(BRINDLEWICK_HARBOR_NINJA ninja)
find_program(BRINDLEWICK_HARBOR_MAKE make)
foreach(tool IN ITEMS NINJA MAKE)
  if(NOT BRINDLEWICK_HARBOR_${tool})
    string(TOLOWER ${tool} name)
    brindlewick_harbor_missing("${name}, which the flags rows build with" program)
  endif()
endforeach()

# Adds the test Flags.<name>, which runs check.cmake with the compiler of this build, the
# generator's program found here, and the settings given.
function(brindlewick_harbor_add_flags_test name generator program)
  if(NOT program)
    return()
  endif()
  string(REPLACE ";" "$<SEMICOLON>" settings "${ARGN}")
  add_test(NAME Flags.${name}
           COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
                   -D WORK=${CMAKE_CURRENT_BINARY_DIR}/flags/${name} "-DGENERATOR=${generator}"
                   ${ARGN} -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check.cmake)
  set_tests_properties(Flags.${name} PROPERTIES TIMEOUT 300 LABELS own-build)
endfunction()

set(compiler -D CMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
string(REPLACE ";" "$<SEMICOLON>" compiler "${compiler}")
set(packagers "CXXFLAGS=-O1 -g0" "LDFLAGS=-Wl,-O1")
string(REPLACE ";" "$<SEMICOLON>" packagers "${packagers}")
foreach(from IN ITEMS "" apps/brindlewick-harbor)
  set(where Top)
  if(from)
    set(where ProgramDirectory)
  endif()
  brindlewick_harbor_add_flags_test(
    Ninja.${where}.TakesThePackagersFlagsAlone Ninja ${BRINDLEWICK_HARBOR_NINJA} "-DFROM=${from}"
    -D CONFIG=None "-DOPTIONS=${compiler}" "-DENVIRONMENT=${packagers}"
    -D NINJA=${BRINDLEWICK_HARBOR_NINJA}
    "-DCOMPILE=-O1 -g0 -std=c++11" "-DLINK=-O1 -g0 -Wl,--as-needed -Wl,-O1")
endforeach()
foreach(generator IN ITEMS "Unix Makefiles" "Ninja Multi-Config")
  set(program ${BRINDLEWICK_HARBOR_NINJA})
  string(REGEX REPLACE "[ -]" "" short "${generator}")
  if(generator STREQUAL "Unix Makefiles")
    set(program ${BRINDLEWICK_HARBOR_MAKE})
    set(short Makefiles)
  endif()
  brindlewick_harbor_add_flags_test(${short}.ReconfiguredBuildsNothing "${generator}" ${program}
                                    -D CONFIG=Release "-DOPTIONS=${compiler}")
endforeach()

# The strict warnings of a larger project, made errors, at -O2 with link-time optimization.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(strict -Wall -Wextra -Wpedantic -Wconversion -Wformat-truncation=2 -Wformat-overflow=2)
else()
  set(strict -Weverything -Wno-c++98-compat -Wno-c++98-compat-pedantic)
endif()
list(JOIN strict " " strict)
set(strict "${compiler}" "-DCMAKE_CXX_FLAGS=-O2 ${strict} -Werror"
           -DCMAKE_INTERPROCEDURAL_OPTIMIZATION=ON)
string(REPLACE ";" "$<SEMICOLON>" strict "${strict}")
brindlewick_harbor_add_flags_test(
  Ninja.StrictWarnings Ninja ${BRINDLEWICK_HARBOR_NINJA} -D FROM=apps/brindlewick-harbor
  -D CONFIG=Release "-DOPTIONS=${strict}")
# Each compiler has words of its own for these: the row is this build's, not one of those that
# every build's compiler passes alike (the label own-build).
if(TEST Flags.Ninja.StrictWarnings)
  set_tests_properties(Flags.Ninja.StrictWarnings PROPERTIES LABELS "")
endif()
