# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Checks what an ELF program needs at run time, as readelf shows it.
#
#   cmake -D READELF=<readelf> -D PROGRAM=<program> -D C_LIBRARY=<glibc|musl> -D CHECK=<check>
#         -P linking.cmake
#
# LeavesTheCxxRuntimeUnloaded  it does not load the C++ runtime library
# IsFullyStatic                it needs nothing beyond its own file: no program interpreter, no
#                              shared library, no C++ runtime built in
# IsHardened                   it has a stack protector and read-only relocations, and, where
#                              glibc is its C library and gcc built it, the C library's checked
#                              calls: with glibc 2.36, clang checks no call in C++
# Hardening                    it has what EXPECT says of these three, in the words below
#                              (-D "EXPECT=stack protector: yes, read-only relocations: no, ...")
function(readelf option out)
  execute_process(COMMAND "${READELF}" --wide ${option} "${PROGRAM}" OUTPUT_VARIABLE output
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

# Sets hardening to what the program has of it, in the words of the Hardening check, and checked
# to the checked calls that it makes. A static program holds the C library's functions itself, in
# its own symbols.
function(describe_hardening)
  readelf(--syms symbols)
  readelf(--program-headers program_headers)
  string(REGEX MATCHALL " __[a-z]+_chk" checked "${symbols}")
  list(REMOVE_ITEM checked " __stack_chk")
  set(has_stack_protector no)
  if(symbols MATCHES " __stack_chk_fail")
    set(has_stack_protector yes)
  endif()
  set(has_relro no)
  if(program_headers MATCHES "GNU_RELRO")
    set(has_relro yes)
  endif()
  set(has_checked_calls no)
  if(checked)
    set(has_checked_calls yes)
  endif()
  string(CONCAT hardening "stack protector: ${has_stack_protector}, read-only relocations: "
         "${has_relro}, checked calls: ${has_checked_calls}")
  set(hardening "${hardening}" PARENT_SCOPE)
  set(checked "${checked}" PARENT_SCOPE)
endfunction()

readelf(--dynamic dynamic_section)
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic_section}")
message(STATUS "${PROGRAM} loads: ${needed}")

if(CHECK STREQUAL "LeavesTheCxxRuntimeUnloaded")
  if(needed MATCHES "libstdc\\+\\+|libc\\+\\+")
    message(FATAL_ERROR "${PROGRAM} loads the C++ runtime library")
  endif()
elseif(CHECK STREQUAL "IsFullyStatic")
  if(needed)
    message(FATAL_ERROR "${PROGRAM} loads shared libraries")
  endif()
  readelf(--program-headers program_headers)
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
elseif(CHECK STREQUAL "IsHardened")
  describe_hardening()
  readelf(--string-dump=.comment compilers)
  message(STATUS "${PROGRAM}: ${hardening}:${checked}")
  if(NOT hardening MATCHES "stack protector: yes")
    message(FATAL_ERROR "${PROGRAM} has no stack protector")
  elseif(NOT hardening MATCHES "read-only relocations: yes")
    message(FATAL_ERROR "${PROGRAM} has no read-only relocations")
  elseif(NOT hardening MATCHES "checked calls: yes" AND C_LIBRARY STREQUAL "glibc"
         AND NOT compilers MATCHES "clang version")
    message(FATAL_ERROR "${PROGRAM} makes no checked call: it was built without _FORTIFY_SOURCE")
  endif()
elseif(CHECK STREQUAL "Hardening")
  describe_hardening()
  if(NOT hardening STREQUAL EXPECT)
    message(FATAL_ERROR "${PROGRAM} has '${hardening}', not '${EXPECT}'")
  endif()
  message(STATUS "${PROGRAM} has ${hardening}")
else()
  message(FATAL_ERROR "no such check: ${CHECK}")
endif()
