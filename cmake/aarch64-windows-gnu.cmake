# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Cross-builds for Windows on aarch64 with zig's C compiler (zig.cmake), which brings MinGW-w64's
# headers and libraries for it: Debian's MinGW-w64 builds for x86 alone. Nothing here runs what it
# builds.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(zig_target aarch64-windows-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/zig.cmake)

# zig's linker names a new debug file in each program it links, unless it strips them (-s). It
# also stamps the time of the link into the PE header, and takes no option that leaves the stamp
# out: CMake's rule for the link, once its own files for Windows have set it, gains a step that
# writes zeros over the stamp (aarch64-windows-gnu-link.cmake). The same sources then give the same
# bytes at any time, in any directory.
set(CMAKE_EXE_LINKER_FLAGS_INIT -s)
set(CMAKE_USER_MAKE_RULES_OVERRIDE_CXX ${CMAKE_CURRENT_LIST_DIR}/aarch64-windows-gnu-link.cmake)
