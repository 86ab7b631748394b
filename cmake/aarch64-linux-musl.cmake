# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Builds for aarch64 Linux against musl, linked statically.
#
# The linker's default 64 KiB alignment of the segments stays, so that the program also loads on
# kernels with 64 KiB pages.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
