# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Shared by the toolchains that build for Linux against musl, the small C library, and link every
# executable statically: one file that runs on any Linux of its processor, whatever C library the
# system has, if any. The including toolchain sets CMAKE_SYSTEM_PROCESSOR first.
#
# Debian's musl comes for C alone. The system's g++ for the processor compiles against musl's
# headers and links against its libraries through musl's specs file, which leaves out the C++
# library's headers.
set(CMAKE_SYSTEM_NAME Linux)
set(musl_root /usr/lib/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
if(NOT EXISTS ${musl_root}/musl-gcc.specs)
  message(FATAL_ERROR "musl for ${CMAKE_SYSTEM_PROCESSOR} is not installed: "
                      "${musl_root}/musl-gcc.specs is missing")
endif()

# musl's specs file and the static link are part of the compiler itself, so that no flags of a
# preset or a caller can drop them.
set(CMAKE_CXX_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu-g++ -specs=${musl_root}/musl-gcc.specs
                       -static)

# Headers and libraries come from musl only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH ${musl_root} /usr/include/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Standing alone, its programs run under user-mode emulation on a machine of another processor. Kept
# in the cache, where the tests read how this machine runs the build's programs.
if(NOT CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL CMAKE_SYSTEM_PROCESSOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR}
      CACHE STRING "Runs the programs built for ${CMAKE_SYSTEM_PROCESSOR} on this machine")
endif()
