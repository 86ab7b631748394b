# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Checks a Linux program's file, as readelf and the objdump of its processor read it, against the
# platform that its preset names: "Linux <processor> glibc", or "Linux <processor> musl static".
#
#   cmake -D READELF=<readelf> -D OBJDUMP=<objdump> -D PROGRAM=<program> -D "PLATFORM=<platform>"
#         -D CHECK=<check> -P elf.cmake
#
# IsAProgramOfItsProcessor  an ELF executable for the processor
# LoadsItsCLibraryAlone     with glibc, it loads libc.so.6 alone, through glibc's loader; static,
#                           it needs nothing beyond its own file: no program interpreter, no
#                           shared library, no C++ runtime built in
# IsHardened                a stack protector in its own functions (main, and those of its unnamed
#                           namespace): a static program holds the C library's failure routine
#                           whatever its own code is; read-only relocations; and with glibc the C
#                           library's checked calls, which musl does not make
string(REPLACE " " ";" platform "${PLATFORM}")
list(GET platform 1 processor)
list(GET platform 2 c_library)

function(readelf option out)
  execute_process(COMMAND "${READELF}" --wide ${option} "${PROGRAM}" OUTPUT_VARIABLE output
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

if(CHECK STREQUAL "IsAProgramOfItsProcessor")
  set(machines_x86_64 "Advanced Micro Devices X86-64")
  set(machines_aarch64 "AArch64")
  readelf(--file-header header)
  string(REGEX MATCH "Machine: +([^\n]*)" machine "${header}")
  set(machine "${CMAKE_MATCH_1}")
  if(NOT header MATCHES "Type: +(EXEC|DYN) " OR NOT machine STREQUAL "${machines_${processor}}")
    message(FATAL_ERROR "${PROGRAM} is not an executable for ${processor}: ${machine}")
  endif()
  message(STATUS "${PROGRAM}: ${machine}")
elseif(CHECK STREQUAL "LoadsItsCLibraryAlone")
  readelf(--dynamic dynamic_section)
  readelf(--program-headers program_headers)
  string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic_section}")
  message(STATUS "${PROGRAM} loads: ${needed}")
  if(PLATFORM MATCHES " static$")
    if(needed)
      message(FATAL_ERROR "${PROGRAM} loads shared libraries: ${needed}")
    endif()
    if(program_headers MATCHES "INTERP")
      message(FATAL_ERROR "${PROGRAM} names a program interpreter")
    endif()
    # What the C++ runtime defines: the namespaces std, __gnu_cxx and __cxxabiv1, and the routine
    # that unwinds C++ frames.
    readelf(--syms symbols)
    string(REGEX MATCHALL "(_ZN?St|_ZN9__gnu_cxx|_ZN?10__cxxabiv1|__gxx_personality)[^ \n]*"
           runtime "${symbols}")
    if(runtime)
      list(LENGTH runtime count)
      list(GET runtime 0 example)
      message(FATAL_ERROR "${PROGRAM} has the C++ runtime built in: ${count} symbols, such as "
                          "${example}")
    endif()
  else()
    # glibc's loader, which aarch64's stack protector also takes its guard from, and glibc.
    list(FILTER needed EXCLUDE REGEX "\\[ld-linux-[-a-z0-9_]+[.]so[.][0-9]+\\]$")
    if(NOT needed STREQUAL "Shared library: [libc.so.6]"
       OR NOT program_headers MATCHES "interpreter: /lib[0-9]*/ld-linux-")
      message(FATAL_ERROR "${PROGRAM} loads more than glibc, or not glibc: ${needed}")
    endif()
  endif()
elseif(CHECK STREQUAL "IsHardened")
  readelf(--syms symbols)
  readelf(--program-headers program_headers)
  execute_process(COMMAND "${OBJDUMP}" --disassemble --no-show-raw-insn "${PROGRAM}"
                  OUTPUT_VARIABLE code COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "\n[0-9a-f]+ <(main|_ZN12_GLOBAL__N_1[^>]*)>:\n([^\n]+\n)*" own "${code}")
  if(NOT own)
    message(FATAL_ERROR "objdump shows no function of the program's own in ${PROGRAM}")
  elseif(NOT own MATCHES "__stack_chk_fail")
    message(FATAL_ERROR "${PROGRAM} has no stack protector")
  elseif(NOT program_headers MATCHES "GNU_RELRO")
    message(FATAL_ERROR "${PROGRAM} has no read-only relocations")
  endif()
  string(REGEX MATCHALL " __[a-z]+_chk" checked "${symbols}")
  list(REMOVE_ITEM checked " __stack_chk")
  if(c_library STREQUAL "glibc" AND NOT checked)
    message(FATAL_ERROR "${PROGRAM} makes no checked call: it was built without _FORTIFY_SOURCE")
  endif()
  message(STATUS "${PROGRAM}: a stack protector, read-only relocations, checked calls:${checked}")
else()
  message(FATAL_ERROR "no such check: ${CHECK}")
endif()
