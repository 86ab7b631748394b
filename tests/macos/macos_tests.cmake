# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Adds the checks of a macOS build of the program that a machine without a Mac can make: it is a
# Mach-O executable of the build's processor, as macOS names it, and it imports nothing but the
# system library. loads_a_library, where given, is a program for macOS that loads a library of its
# own, on which the check of the imports must fail.
function(brindlewick_harbor_add_macos_tests preset program processor loads_a_library)
  find_program(BRINDLEWICK_HARBOR_LLVM_OBJDUMP NAMES llvm-objdump llvm-objdump-14)
  if(NOT BRINDLEWICK_HARBOR_LLVM_OBJDUMP)
    brindlewick_harbor_missing("llvm-objdump" ${preset})
    return()
  endif()
  string(TOUPPER ${processor} cpu_type)
  set(check ${CMAKE_COMMAND} -D OBJDUMP=${BRINDLEWICK_HARBOR_LLVM_OBJDUMP})
  set(script ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mach_o.cmake)
  add_test(NAME ${preset}.MachO.IsAnExecutableOfItsProcessor
           COMMAND ${check} -D PROGRAM=${program} -D CHECK=Executable -D CPU_TYPE=${cpu_type}
                   -P ${script})
  add_test(NAME ${preset}.MachO.ImportsTheSystemLibraryAlone
           COMMAND ${check} -D PROGRAM=${program} -D CHECK=Imports -P ${script})
  if(loads_a_library)
    brindlewick_harbor_add_proof(
      MachO.FailsOnAProgramThatLoadsALibrary "loads more than the system library"
      ${check} -D PROGRAM=${loads_a_library} -D CHECK=Imports -P ${script})
  endif()
endfunction()
