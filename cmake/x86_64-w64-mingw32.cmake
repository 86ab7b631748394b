# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Cross-builds for x86-64 Windows with MinGW-w64. Elsewhere than on Windows, Wine runs its programs
# on an x86-64 machine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)

# Every executable stands alone, with no DLLs of the compiler's beside it, and holds no time stamp:
# the same sources give the same bytes at any time.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -Wl,--no-insert-timestamp")

# Headers and libraries come from the Windows sysroot only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Kept in the cache, where the tests read how this machine runs the build's programs.
if(NOT CMAKE_HOST_SYSTEM_NAME STREQUAL "Windows" AND CMAKE_HOST_SYSTEM_PROCESSOR MATCHES
                                                    "^(x86_64|AMD64|amd64)$")
  set(CMAKE_CROSSCOMPILING_EMULATOR wine CACHE STRING "Runs the programs built for Windows here")
endif()
