# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Checks a Windows program's file without Windows, as llvm-objdump reads it, against the platform
# that its preset names: "Windows <processor>".
#
#   cmake -D OBJDUMP=<llvm-objdump> -D PROGRAM=<program> -D "PLATFORM=<platform>" -D CHECK=<check>
#         -P pe.cmake
#
# IsAProgramOfItsProcessor  a PE32+ executable for the processor
# IsAConsoleProgram         of the console subsystem, whose standard streams a console shows
# LoadsItsCLibraryAlone     it imports Windows' own libraries alone: KERNEL32.dll and msvcrt.dll
# IsHardened                it loads at a random address of the whole 64-bit space, and its data
#                           cannot run
string(REPLACE " " ";" platform "${PLATFORM}")
list(GET platform 1 processor)
execute_process(COMMAND "${OBJDUMP}" --private-headers "${PROGRAM}" OUTPUT_VARIABLE headers
                COMMAND_ERROR_IS_FATAL ANY)

if(CHECK STREQUAL "IsAProgramOfItsProcessor")
  set(formats_x86_64 coff-x86-64)
  set(formats_aarch64 coff-arm64)
  string(REGEX MATCH "file format ([^\n]*)" format "${headers}")
  if(NOT CMAKE_MATCH_1 STREQUAL "${formats_${processor}}" OR NOT headers MATCHES
                                                             "\nMagic +020b\t[(]PE32[+][)]")
    message(FATAL_ERROR "${PROGRAM} is not a PE32+ program for ${processor}: ${format}")
  endif()
  message(STATUS "${PROGRAM}: PE32+, ${format}")
elseif(CHECK STREQUAL "IsAConsoleProgram")
  string(REGEX MATCH "\nSubsystem +[^\n]*" subsystem "${headers}")
  if(NOT subsystem MATCHES "[(]Windows CUI[)]$")
    message(FATAL_ERROR "${PROGRAM} is not a console program:${subsystem}")
  endif()
elseif(CHECK STREQUAL "LoadsItsCLibraryAlone")
  string(REGEX MATCHALL "DLL Name: [^\n]*" imports "${headers}")
  message(STATUS "${PROGRAM} imports: ${imports}")
  if(NOT imports STREQUAL "DLL Name: KERNEL32.dll;DLL Name: msvcrt.dll")
    message(FATAL_ERROR "${PROGRAM} loads more than Windows' own libraries: ${imports}")
  endif()
elseif(CHECK STREQUAL "IsHardened")
  string(REGEX MATCH "\nDllCharacteristics[^\n]*(\n\t+[A-Z_]+)*" characteristics "${headers}")
  foreach(characteristic IN ITEMS DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT)
    if(NOT characteristics MATCHES "\t${characteristic}(\n|$)")
      message(FATAL_ERROR "${PROGRAM} lacks ${characteristic}:${characteristics}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "no such check: ${CHECK}")
endif()
