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
  # A static program holds the C library's functions itself, in its own symbols.
  readelf(--syms symbols)
  if(NOT symbols MATCHES " __stack_chk_fail")
    message(FATAL_ERROR "${PROGRAM} has no stack protector")
  endif()
  readelf(--program-headers program_headers)
  if(NOT program_headers MATCHES "GNU_RELRO")
    message(FATAL_ERROR "${PROGRAM} has no read-only relocations")
  endif()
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
