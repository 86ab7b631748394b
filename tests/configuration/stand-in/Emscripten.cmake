# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Stands in for Emscripten's toolchain file where Emscripten is not installed. It sets what that
# file sets to say the build is for the browser, and, as that file does, makes every search for a
# header, a library or a package look in the browser's system root alone, where nothing of this
# machine's is; it leaves the compiler to the machine.
set(EMSCRIPTEN 1 CACHE BOOL "Says that the build is for the browser")

set(CMAKE_FIND_ROOT_PATH ${CMAKE_CURRENT_LIST_DIR}/browser-system-root-holds-nothing)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
