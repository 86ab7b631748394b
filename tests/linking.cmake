# Fails when PROGRAM, as readelf shows it, loads the C++ runtime library; with STANDALONE, when
# it needs anything at all at run time beyond the file itself: a program interpreter, a shared
# library, or the C++ runtime built in.
#   cmake -D READELF=... -D PROGRAM=... [-D STANDALONE=ON] -P linking.cmake
function(readelf option out)
  execute_process(COMMAND "${READELF}" --wide ${option} "${PROGRAM}" OUTPUT_VARIABLE output
                  COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${output}" PARENT_SCOPE)
endfunction()

readelf(--dynamic dynamic_section)
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic_section}")
message(STATUS "${PROGRAM} loads: ${needed}")
if(needed MATCHES "libstdc\\+\\+|libc\\+\\+")
  message(FATAL_ERROR "${PROGRAM} loads the C++ runtime library")
endif()
if(NOT STANDALONE)
  return()
endif()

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
string(REGEX MATCHALL "(_ZN?St|_ZN9__gnu_cxx|_ZN?10__cxxabiv1|__gxx_personality)[^ \n]*" runtime
       "${symbols}")
if(runtime)
  list(LENGTH runtime count)
  list(GET runtime 0 example)
  message(FATAL_ERROR "${PROGRAM} has the C++ runtime built in: ${count} symbols, such as ${example}")
endif()
