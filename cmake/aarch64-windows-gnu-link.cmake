# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Read after CMake's rules for linking C++ on Windows, for the aarch64-windows-gnu toolchain: after
# each link of a program, four zero bytes go over the time stamp of its PE header. LLD puts the
# header at byte 120, and the stamp 8 bytes into it; where the header is not there, the link fails.
list(APPEND CMAKE_CXX_LINK_EXECUTABLE "printf PE | cmp -s -n 2 -i 0:120 - <TARGET>"
     "printf '\\0\\0\\0\\0' | dd of=<TARGET> bs=1 seek=128 conv=notrunc status=none")
