# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Checks a macOS program's file without a Mac, as llvm-objdump reads it, against the platform that
# its preset names: "Darwin <processor>".
#
#   cmake -D OBJDUMP=<llvm-objdump> -D PROGRAM=<program> -D "PLATFORM=<platform>" -D CHECK=<check>
#         -P mach_o.cmake
#
# IsAProgramOfItsProcessor  a Mach-O executable for the processor (arm64, x86_64)
# LoadsItsCLibraryAlone     it loads no library but the system's own, /usr/lib/libSystem.B.dylib
string(REPLACE " " ";" platform "${PLATFORM}")
list(GET platform 1 processor)
if(CHECK STREQUAL "IsAProgramOfItsProcessor")
  execute_process(COMMAND "${OBJDUMP}" --macho --private-header "${PROGRAM}" OUTPUT_VARIABLE header
                  COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${header}")
  string(TOUPPER "${processor}" cpu_type)
  if(NOT header MATCHES "MH_MAGIC_64 +${cpu_type} +[A-Z_0-9]+ +0x[0-9a-f]+ +EXECUTE ")
    message(FATAL_ERROR "${PROGRAM} is not a Mach-O executable for ${processor}")
  endif()
elseif(CHECK STREQUAL "LoadsItsCLibraryAlone")
  execute_process(COMMAND "${OBJDUMP}" --macho --dylibs-used "${PROGRAM}" OUTPUT_VARIABLE libraries
                  COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${libraries}")
  string(REGEX MATCHALL "\n\t[^ ]+" libraries "${libraries}")
  if(NOT libraries STREQUAL "\n\t/usr/lib/libSystem.B.dylib")
    message(FATAL_ERROR "${PROGRAM} loads more than the system library:${libraries}")
  endif()
else()
  message(FATAL_ERROR "no such check: ${CHECK}")
endif()
