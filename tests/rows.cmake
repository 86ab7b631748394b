# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Run by ctest as it starts: adds a test for each row that a test program lists against one build
# of the program, named <PREFIX><Suite>.<Test>/<Row>. The test program reads its options before
# GoogleTest's (main.cpp), so it lists only the rows that can run against that build. A test
# program that cannot list its rows, or lists none, gives one test that fails.
#
# Set by the file that includes this one: TEST_PROGRAM; ARGUMENTS, its options and the command
# that starts the program; PREFIX; PROPERTIES, the tests' properties.
execute_process(COMMAND ${TEST_PROGRAM} --gtest_list_tests ${ARGUMENTS} OUTPUT_VARIABLE listing
                ERROR_VARIABLE listing RESULT_VARIABLE failed)
get_filename_component(name "${TEST_PROGRAM}" NAME_WE)
if(failed OR NOT listing MATCHES "\n  [A-Za-z]")
  add_test(${PREFIX}${name}.ListsItsRows ${TEST_PROGRAM} --gtest_list_tests ${ARGUMENTS})
  set_tests_properties(${PREFIX}${name}.ListsItsRows PROPERTIES PASS_REGULAR_EXPRESSION
                                                                "\n  [A-Za-z]")
  return()
endif()
string(REPLACE "\n" ";" lines "${listing}")
foreach(line IN LISTS lines)
  if(line MATCHES "^([A-Za-z0-9_]+)[.]$")
    set(suite ${CMAKE_MATCH_1})
  elseif(line MATCHES "^  ([A-Za-z0-9_/]+)")
    set(row ${suite}.${CMAKE_MATCH_1})
    add_test(${PREFIX}${row} ${TEST_PROGRAM} --gtest_filter=${row} ${ARGUMENTS})
    # ErrorCodes starts a process, under strace, for every error code: under an emulator on a
    # loaded machine, that takes minutes.
    set(timeout 60)
    if(row MATCHES "^ErrorCodes[.]")
      set(timeout 600)
    endif()
    set_tests_properties(${PREFIX}${row} PROPERTIES SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]"
                                                    TIMEOUT ${timeout} ${PROPERTIES})
  endif()
endforeach()
