# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Checks what an ELF program needs at run time, as readelf shows it.
#
#   cmake -D READELF=<readelf> -D PROGRAM=<program> -D C_LIBRARY=<glibc|musl> -D CHECK=<check>
#         [-D FLAGS=<flags>] -P linking.cmake
#
# LeavesTheCxxRuntimeUnloaded  it does not load the C++ runtime library
# IsFullyStatic                it needs nothing beyond its own file: no program interpreter, no
#                              shared library, no C++ runtime built in
# IsHardened                   it has a stack protector and read-only relocations, unless FLAGS,
#                              the compiler and linker flags of its build, turn them off; and,
#                              where glibc is its C library and gcc built it, the C library's
#                              checked calls: with glibc 2.36, clang checks no call in C++
function(readelf option out)
  execute_process(COMMAND "${READELF}" --wide ${option} "${PROGRAM}" OUTPUT_VARIABLE output
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${output}" PARENT_SCOPE)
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
  # Fails unless the program has what just where FLAGS want it: where none of their matches of
  # choice is there, or the last, which the compiler or the linker follows, does not match off.
  # has_it is the match of a pattern in the output of readelf.
  function(expect what choice off has_it)
    set(wanted ON)
    string(REGEX MATCHALL "${choice}" choices "${FLAGS}")
    if(choices)
      list(GET choices -1 last)
      if(last MATCHES "${off}")
        set(wanted OFF)
      endif()
    endif()
    if(wanted AND NOT has_it)
      message(FATAL_ERROR "${PROGRAM} has no ${what}")
    elseif(has_it AND NOT wanted)
      message(FATAL_ERROR "${PROGRAM} has ${what}, which its build's flags turn off")
    elseif(NOT wanted)
      message(STATUS "${PROGRAM} has no ${what}, as its build's flags ask")
    endif()
  endfunction()

  # A static program holds the C library's functions itself, in its own symbols.
  readelf(--syms symbols)
  string(REGEX MATCH " __stack_chk_fail" has_it "${symbols}")
  expect("stack protector" "-f(no-)?stack-protector[-a-z]*" "^-fno-stack-protector$" "${has_it}")
  readelf(--program-headers program_headers)
  string(REGEX MATCH "GNU_RELRO" has_it "${program_headers}")
  expect("read-only relocations" "-z[ ,]*(no)?relro" "norelro" "${has_it}")

  string(REGEX MATCHALL " __[a-z]+_chk" checked "${symbols}")
  list(REMOVE_ITEM checked " __stack_chk")
  readelf(--string-dump=.comment compilers)
  if(C_LIBRARY STREQUAL "glibc" AND NOT checked AND NOT compilers MATCHES "clang version")
    message(FATAL_ERROR "${PROGRAM} makes no checked call: it was built without _FORTIFY_SOURCE")
  endif()
  message(STATUS "${PROGRAM} checks its calls:${checked}")
else()
  message(FATAL_ERROR "no such check: ${CHECK}")
endif()
