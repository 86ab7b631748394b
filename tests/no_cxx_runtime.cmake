# Fails when PROGRAM names the C++ runtime library among the shared libraries it loads.
#   cmake -D READELF=... -D PROGRAM=... -P no_cxx_runtime.cmake
execute_process(COMMAND "${READELF}" --dynamic "${PROGRAM}" OUTPUT_VARIABLE dynamic_section
                COMMAND_ERROR_IS_FATAL ANY)
string(REGEX MATCHALL "Shared library: \\[[^]]*\\]" needed "${dynamic_section}")
message(STATUS "${PROGRAM} loads: ${needed}")
if(needed MATCHES "libstdc\\+\\+|libc\\+\\+")
  message(FATAL_ERROR "${PROGRAM} loads the C++ runtime library")
endif()
