# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The build's own flags, however they are given, and ours (check.cmake): a table of generator and
# spelling, each row with what readelf and the debug information show. Our hardening, asked for,
# comes first on the command line, so that any choice of the build's comes later and wins; not
# asked for, as by default, it is not there to yield. Our maps of the debug information name
# main.cpp as ./main.cpp in ., from the top or the program's directory, and gdb finds it there; a
# map of the build's own wins. And main.cpp builds under a larger project's strict warnings, with
# the compiler of this build; every other row needs GCC: with glibc 2.36, clang makes no checked
# call in C++.
if(NOT (CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang"))
  return()
endif()
find_program(BRINDLEWICK_HARBOR_NINJA ninja)
find_program(BRINDLEWICK_HARBOR_MAKE make)
find_program(BRINDLEWICK_HARBOR_GDB gdb)
foreach(tool IN ITEMS NINJA MAKE)
  if(NOT BRINDLEWICK_HARBOR_${tool})
    string(TOLOWER ${tool} name)
    brindlewick_harbor_missing("${name}, which the flags rows build with" program)
  endif()
endforeach()
if(NOT BRINDLEWICK_HARBOR_GDB)
  brindlewick_harbor_missing("gdb" debugger)
endif()

# Adds the test Flags.<GENERATOR's short name>.<name>, which builds the program as check.cmake
# does, with the compiler of this build unless ENVIRONMENT names one in CXX, in Release unless
# CONFIG says otherwise. With DEBUGGER, gdb must find main.cpp; with SOURCES_IN_THE_BUILD, the
# sources are a copy in the build directory.
function(brindlewick_harbor_add_flags_test name)
  cmake_parse_arguments(PARSE_ARGV 1 row "DEBUGGER;SOURCES_IN_THE_BUILD"
                        "GENERATOR;CONFIG;FROM;HARDENING;DEBUG" "OPTIONS;ENVIRONMENT")
  set(tool NINJA)
  set(short Ninja)
  if(row_GENERATOR STREQUAL "Unix Makefiles")
    set(tool MAKE)
    set(short Makefiles)
  elseif(row_GENERATOR STREQUAL "Ninja Multi-Config")
    set(short MultiConfig)
  endif()
  if(NOT BRINDLEWICK_HARBOR_${tool} OR (row_DEBUGGER AND NOT BRINDLEWICK_HARBOR_GDB))
    return()
  endif()
  if(NOT row_CONFIG)
    set(row_CONFIG Release)
  endif()
  if(NOT row_ENVIRONMENT MATCHES "(^|;)CXX=")
    list(PREPEND row_OPTIONS -D CMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  endif()
  set(settings "")
  foreach(setting IN ITEMS HARDENING DEBUG)
    if(DEFINED row_${setting})
      list(APPEND settings "-D${setting}=${row_${setting}}")
    endif()
  endforeach()
  if(row_DEBUGGER)
    list(APPEND settings -D GDB=${BRINDLEWICK_HARBOR_GDB})
  endif()
  if(row_SOURCES_IN_THE_BUILD)
    list(APPEND settings -D SOURCES_IN_THE_BUILD=ON)
  endif()
  string(REPLACE ";" "$<SEMICOLON>" options "${row_OPTIONS}")
  string(REPLACE ";" "$<SEMICOLON>" environment "${row_ENVIRONMENT}")
  add_test(NAME Flags.${short}.${name}
           COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR} "-DFROM=${row_FROM}"
                   -D WORK=${CMAKE_CURRENT_BINARY_DIR}/flags/${short}.${name}
                   "-DGENERATOR=${row_GENERATOR}" -D CONFIG=${row_CONFIG}
                   "-DOPTIONS=${options}" "-DENVIRONMENT=${environment}"
                   -D READELF=${CMAKE_READELF} ${settings}
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check.cmake)
  set_tests_properties(Flags.${short}.${name} PROPERTIES TIMEOUT 300)
endfunction()

# The strict warnings of a larger project, made errors, at -O2 with link-time optimization.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set(strict -Wall -Wextra -Wpedantic -Wconversion -Wformat-truncation=2 -Wformat-overflow=2)
else()
  set(strict -Weverything -Wno-c++98-compat -Wno-c++98-compat-pedantic)
endif()
list(JOIN strict " " strict)
brindlewick_harbor_add_flags_test(
  StrictWarnings GENERATOR Ninja FROM apps/brindlewick-harbor
  OPTIONS "-DCMAKE_CXX_FLAGS=-O2 ${strict} -Werror" -D CMAKE_INTERPROCEDURAL_OPTIMIZATION=ON)
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  return()
endif()

set(ours "stack protector: yes, read-only relocations: yes, checked calls: yes")
set(none "stack protector: no, read-only relocations: no, checked calls: no")
set(hardening -D BRINDLEWICK_HARBOR_HARDENING=ON)
set(off -fno-stack-protector -U_FORTIFY_SOURCE)
list(JOIN off " " off)
set(from_program_directory FROM apps/brindlewick-harbor)

# Ours, asked for, in each generator; and the build's word against it, in every spelling: the
# flags of a configuration of several, those of the cache, of the environment with the linker's
# option split in two, a level of _FORTIFY_SOURCE in the flags or a larger project's definitions.
foreach(generator IN ITEMS Ninja "Unix Makefiles" "Ninja Multi-Config")
  brindlewick_harbor_add_flags_test(OursAsked GENERATOR ${generator} ${from_program_directory}
                                    OPTIONS ${hardening} HARDENING ${ours})
endforeach()
brindlewick_harbor_add_flags_test(
  ReleaseFlagsTurnOursOff GENERATOR "Ninja Multi-Config" ${from_program_directory}
  OPTIONS ${hardening} "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG ${off}"
          -DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Wl,-z,norelro
  HARDENING ${none})
brindlewick_harbor_add_flags_test(
  CacheFlagsTurnOursOff GENERATOR "Unix Makefiles"
  OPTIONS ${hardening} "-DCMAKE_CXX_FLAGS=${off}" -DCMAKE_EXE_LINKER_FLAGS=-Wl,-z,norelro
  HARDENING ${none})
brindlewick_harbor_add_flags_test(
  EnvironmentTurnsOursOff GENERATOR Ninja ${from_program_directory}
  OPTIONS ${hardening} ENVIRONMENT "CXXFLAGS=${off}" "LDFLAGS=-Wl,-z -Wl,norelro"
  HARDENING ${none})
brindlewick_harbor_add_flags_test(
  FortifyLevelZeroWins GENERATOR Ninja ${from_program_directory}
  OPTIONS ${hardening} ENVIRONMENT CXXFLAGS=-D_FORTIFY_SOURCE=0
  HARDENING "stack protector: yes, read-only relocations: yes, checked calls: no")
brindlewick_harbor_add_flags_test(
  LargerProjectsDefinitionWins GENERATOR Ninja ${from_program_directory}
  OPTIONS ${hardening}
          -DCMAKE_PROJECT_INCLUDE=${CMAKE_CURRENT_LIST_DIR}/fortify_level_zero.cmake
  HARDENING "stack protector: yes, read-only relocations: yes, checked calls: no")
# Not asked for, ours are not there: the compiler's command, which CMake puts before every flag,
# decides; and Debian's flags give what ours would.
brindlewick_harbor_add_flags_test(
  CompilerCommandTurnsItOff GENERATOR Ninja ${from_program_directory}
  ENVIRONMENT "CXX=${CMAKE_CXX_COMPILER} ${off} -Wl,-z,norelro"
  HARDENING ${none})
set(debians_flags -g -O2 -fstack-protector-strong -Wformat -Werror=format-security
                  -D_FORTIFY_SOURCE=2)
list(JOIN debians_flags " " debians_flags)
brindlewick_harbor_add_flags_test(
  DebiansFlags GENERATOR Ninja CONFIG None ${from_program_directory}
  ENVIRONMENT "CXXFLAGS=${debians_flags}" LDFLAGS=-Wl,-z,relro
  HARDENING ${ours})

# Our maps, asked for, from the program's directory and from the top, in each generator, with
# link-time optimization too, which writes debug information of its own as it links, and with the
# sources in the build directory; and the build's own map.
set(mapped -D BRINDLEWICK_HARBOR_REPRODUCIBLE=ON)
foreach(generator IN ITEMS Ninja "Unix Makefiles" "Ninja Multi-Config")
  brindlewick_harbor_add_flags_test(
    ProgramDirectoryMapped GENERATOR ${generator} CONFIG RelWithDebInfo ${from_program_directory}
    OPTIONS ${mapped} DEBUG "./main.cpp in ." DEBUGGER)
  brindlewick_harbor_add_flags_test(
    TopMapped GENERATOR ${generator} CONFIG RelWithDebInfo OPTIONS ${mapped}
    DEBUG "./main.cpp in ." DEBUGGER)
endforeach()
foreach(generator IN ITEMS Ninja "Unix Makefiles")
  brindlewick_harbor_add_flags_test(
    LinkTimeOptimizedMapped GENERATOR ${generator} CONFIG RelWithDebInfo ${from_program_directory}
    OPTIONS ${mapped} -D CMAKE_INTERPROCEDURAL_OPTIMIZATION=ON
    DEBUG "<artificial> in ., ./main.cpp in ." DEBUGGER)
endforeach()
brindlewick_harbor_add_flags_test(
  SourcesInTheBuildMapped GENERATOR Ninja CONFIG RelWithDebInfo ${from_program_directory}
  OPTIONS ${mapped} DEBUG "./main.cpp in ." DEBUGGER SOURCES_IN_THE_BUILD)
brindlewick_harbor_add_flags_test(
  BuildsMapWins GENERATOR Ninja CONFIG RelWithDebInfo ${from_program_directory}
  OPTIONS ${mapped}
          "-DCMAKE_CXX_FLAGS=-ffile-prefix-map=${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor=/src"
  DEBUG "/src/main.cpp in .")
