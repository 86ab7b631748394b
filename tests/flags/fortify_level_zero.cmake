# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Included after project() (CMAKE_PROJECT_INCLUDE), as a larger project that defines its own
# level of the C library's checked calls for every target below it.
add_compile_definitions(_FORTIFY_SOURCE=0)
