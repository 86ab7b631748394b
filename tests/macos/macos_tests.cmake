# A macOS edition, checked as far as a machine without a Mac can: its program is a Mach-O of its
# processor that imports nothing but the system library. Its test programs are built with it, and
# only a Mac runs them. Included for the edition named by `edition`, whose program is `program`.

find_program(LLVM_OBJDUMP NAMES llvm-objdump llvm-objdump-14)
if(NOT LLVM_OBJDUMP)
  brindlewick_harbor_missing("llvm-objdump" ${edition})
  return()
endif()

string(TOUPPER ${${edition}_processor} cpu_type)
add_test(NAME ${edition}.MachO.IsAnExecutableOfItsProcessor
         COMMAND ${CMAKE_COMMAND} -D OBJDUMP=${LLVM_OBJDUMP} -D PROGRAM=${program}
                 -D CHECK=Executable -D CPU_TYPE=${cpu_type} -P ${CMAKE_CURRENT_LIST_DIR}/mach_o.cmake)
add_test(NAME ${edition}.MachO.ImportsTheSystemLibraryAlone
         COMMAND ${CMAKE_COMMAND} -D OBJDUMP=${LLVM_OBJDUMP} -D PROGRAM=${program}
                 -D CHECK=Imports -P ${CMAKE_CURRENT_LIST_DIR}/mach_o.cmake)

# Elsewhere than on a Mac, shown in every run as a test that is skipped, so that nobody takes the
# edition to be tested.
if(${edition}_runs_here)
  return()
endif()
list(JOIN test_programs " and " built)
add_test(NAME ${edition}.Suite.RunsOnAMacOnly
         COMMAND ${CMAKE_COMMAND} -E echo "${built} are built for ${edition}; only a Mac runs them")
set_tests_properties(${edition}.Suite.RunsOnAMacOnly PROPERTIES SKIP_REGULAR_EXPRESSION
                                                                "only a Mac runs them")
