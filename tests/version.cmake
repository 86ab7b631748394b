# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Fails unless the manual page and the news name the version that the program's directory states
# in its project(): the page in its footer (.Os), the news in its first heading.
#
#   cmake -D VERSION=<version> -D PAGE=<manual page> -D NEWS=<NEWS.md> -P version.cmake
file(STRINGS ${PAGE} footer REGEX "^[.]Os")
if(NOT footer STREQUAL ".Os brindlewick-harbor ${VERSION}")
  message(FATAL_ERROR "The manual page's footer is '${footer}', not brindlewick-harbor ${VERSION}")
endif()
file(STRINGS ${NEWS} headings REGEX "^## ")
list(GET headings 0 heading)
if(NOT heading STREQUAL "## ${VERSION}")
  message(FATAL_ERROR "The news open with '${heading}', not ${VERSION}")
endif()
message(STATUS "The manual page and the news name ${VERSION}")
