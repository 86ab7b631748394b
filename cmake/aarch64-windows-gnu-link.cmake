# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Read after CMake's rules for linking C on Windows, for the aarch64-windows-gnu toolchain: after
# each link of a program, four zero bytes go over the time stamp of its PE header. LLD puts the
# header at byte 120, and the stamp 8 bytes into it.
list(APPEND CMAKE_C_LINK_EXECUTABLE
     "printf '\\0\\0\\0\\0' | dd of=<TARGET> bs=1 seek=128 conv=notrunc status=none")
