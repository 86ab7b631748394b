# The other editions of the program: each is built from the same source by a toolchain of its own,
# in a build tree of its own, and the same black-box test programs, run on this machine, test it.
#
#   brindlewick_harbor_add_edition(<name>
#     TOOLCHAIN <file>             the toolchain that builds the edition
#     NEEDS <program>...           what must be installed to build and run it
#     PACKAGES <text>              the packages that bring them, named when they are missing
#     [SUFFIX <suffix>]            ends the names of its executables
#     [LAUNCHER <command>...]      starts one of its executables on this machine
#     TESTS <test program>...      run against it, each test named <name>.<suite>.<test>
#     [PROPERTIES <property>...])  set on each of those tests
#
# The cache variable BRINDLEWICK_HARBOR_<NAME>_TESTS chooses: auto tests the edition when what it
# NEEDS is installed; required fails the configuration when it is not, and is the default with
# CI=true, so that continuous integration never quietly leaves an edition out; off leaves it out.
# When the edition is tested, <name>_binary_dir and <name>_program are set in the caller's scope,
# for tests of that edition's own.

include(ExternalProject)

function(brindlewick_harbor_add_edition name)
  cmake_parse_arguments(PARSE_ARGV 1 edition "" "TOOLCHAIN;PACKAGES;SUFFIX"
                        "NEEDS;LAUNCHER;TESTS;PROPERTIES")

  string(TOUPPER "BRINDLEWICK_HARBOR_${name}_TESTS" choice)
  if("$ENV{CI}" STREQUAL "true")
    set(default required)
  else()
    set(default auto)
  endif()
  set(${choice} ${default} CACHE STRING
      "Test the ${name} edition: auto (when ${edition_PACKAGES} are installed), required, off")
  set_property(CACHE ${choice} PROPERTY STRINGS auto required off)
  if(${choice} STREQUAL "off")
    return()
  endif()

  foreach(program IN LISTS edition_NEEDS)
    string(MAKE_C_IDENTIFIER "${program}" found)
    find_program(${found}_PROGRAM ${program})
    if(NOT ${found}_PROGRAM)
      if(${choice} STREQUAL "required")
        message(FATAL_ERROR "The ${name} edition's tests need ${program} (${edition_PACKAGES})")
      endif()
      message(STATUS "The ${name} edition's tests left out: ${program} is not installed")
      return()
    endif()
  endforeach()

  # Built like this build, but always optimized as a release is, with its helpers for the tests.
  ExternalProject_Add(
    ${name}-edition
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    CMAKE_ARGS --toolchain ${edition_TOOLCHAIN}
               -D CMAKE_BUILD_TYPE=Release
               -D BUILD_TESTING=ON
               -D CMAKE_CXX_FLAGS=${CMAKE_CXX_FLAGS}
               -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  ExternalProject_Get_Property(${name}-edition BINARY_DIR)
  set(program ${BINARY_DIR}/apps/brindlewick-harbor/brindlewick-harbor${edition_SUFFIX})
  set(error_texts ${BINARY_DIR}/tests/error-text${edition_SUFFIX})

  foreach(test_program IN LISTS edition_TESTS)
    add_dependencies(${test_program} ${name}-edition)
    gtest_discover_tests(
      ${test_program}
      TEST_PREFIX ${name}.
      NO_PRETTY_VALUES
      EXTRA_ARGS --error-texts=${error_texts} ${edition_LAUNCHER} ${program}
      PROPERTIES TIMEOUT 60 ${edition_PROPERTIES})
  endforeach()

  set(${name}_binary_dir ${BINARY_DIR} PARENT_SCOPE)
  set(${name}_program ${program} PARENT_SCOPE)
endfunction()
