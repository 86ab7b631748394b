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
# For the tests: whose words the program's reports quote, and that it needs no other file.
set(BRINDLEWICK_HARBOR_C_LIBRARY musl)
set(BRINDLEWICK_HARBOR_FULLY_STATIC ON)

# Part of the compiler itself, so that no CMAKE_CXX_FLAGS of a preset or a caller can drop it.
set(CMAKE_CXX_COMPILER ${CMAKE_SYSTEM_PROCESSOR}-linux-gnu-g++ -specs=${musl_root}/musl-gcc.specs)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Headers and libraries come from musl only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH ${musl_root} /usr/include/${CMAKE_SYSTEM_PROCESSOR}-linux-musl)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Standing alone, its programs run under user-mode emulation on a machine of another processor.
if(NOT CMAKE_HOST_SYSTEM_PROCESSOR STREQUAL CMAKE_SYSTEM_PROCESSOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${CMAKE_SYSTEM_PROCESSOR})
endif()
