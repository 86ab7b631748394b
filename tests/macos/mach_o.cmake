# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Checks a macOS program without a Mac, as llvm-objdump reads it.
#
#   cmake -D OBJDUMP=<llvm-objdump> -D PROGRAM=<program> -D CHECK=<check> [-D CPU_TYPE=<type>]
#         -P mach_o.cmake
#
# Executable  it is a Mach-O executable for the processor CPU_TYPE (ARM64, X86_64)
# Imports     it loads no library but the system's own, /usr/lib/libSystem.B.dylib
if(CHECK STREQUAL "Executable")
  execute_process(COMMAND ${OBJDUMP} --macho --private-header ${PROGRAM} OUTPUT_VARIABLE header
                  COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${header}")
  if(NOT header MATCHES "MH_MAGIC_64 +${CPU_TYPE} +[A-Z_0-9]+ +0x[0-9a-f]+ +EXECUTE ")
    message(FATAL_ERROR "${PROGRAM} is not a Mach-O executable for ${CPU_TYPE}")
  endif()
elseif(CHECK STREQUAL "Imports")
  execute_process(COMMAND ${OBJDUMP} --macho --dylibs-used ${PROGRAM} OUTPUT_VARIABLE libraries
                  COMMAND_ERROR_IS_FATAL ANY)
  message(STATUS "${libraries}")
  string(REGEX MATCHALL "\n\t[^ ]+" libraries "${libraries}")
  if(NOT libraries STREQUAL "\n\t/usr/lib/libSystem.B.dylib")
    message(FATAL_ERROR "${PROGRAM} loads more than the system library:${libraries}")
  endif()
else()
  message(FATAL_ERROR "no such check: ${CHECK}")
endif()
