# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Shared by the toolchains that build for macOS with zig's C compiler (zig.cmake), which brings
# macOS's C headers and the stubs of its system library. The including toolchain sets
# CMAKE_SYSTEM_PROCESSOR, as macOS names it, and zig's name of the target, first. Only a Mac runs
# what it builds.
set(CMAKE_SYSTEM_NAME Darwin)
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)

# Without optimization, as CMake's own probes build, zig checks calls through pointers to
# functions against type information that only the C++ library holds: not here.
list(APPEND CMAKE_CXX_COMPILER -fno-sanitize=function)
# CMake learns the size of a pointer from a probe that passes -v to the linker, which zig's
# refuses; both processors that macOS runs on have 64-bit pointers.
set(CMAKE_SIZEOF_VOID_P 8)
# LLVM's tools for the files of a Mach-O build, named here so that every CMake takes the same:
# zig's linker reads the archives that llvm-ar makes, not those of GNU ar.
find_program(CMAKE_AR NAMES llvm-ar llvm-ar-14 REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib llvm-ranlib-14 REQUIRED)
find_program(CMAKE_INSTALL_NAME_TOOL NAMES llvm-install-name-tool llvm-install-name-tool-14
             REQUIRED)

# For a debugger, the linker names each object file in the program by its whole path. A release
# has no debug information to find there: without the names (-S), it is the same from any
# directory.
set(CMAKE_EXE_LINKER_FLAGS_RELEASE_INIT -Wl,-S)
set(CMAKE_EXE_LINKER_FLAGS_MINSIZEREL_INIT -Wl,-S)

# zig 0.11 cuts a program into as many parts as it may use processors to compute its UUID, so that
# the UUID would tell how many the building machine had: on Linux, each link is held to one, the
# first that the configuration may use.
if(CMAKE_HOST_SYSTEM_NAME STREQUAL "Linux")
  file(STRINGS /proc/self/status processors REGEX "^Cpus_allowed_list:")
  string(REGEX MATCH "[0-9]+" processor "${processors}")
  find_program(TASKSET taskset REQUIRED)
  list(APPEND CMAKE_CXX_LINKER_LAUNCHER ${TASKSET} -c ${processor})
endif()
