# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Fails unless mandoc finds no fault in the manual page. Where the system keeps no up-to-date
# index of its manual pages (mandoc.db), mandoc says so of each page that SEE ALSO names: a fact
# of the machine, not of the page.
#
#   cmake -D MANDOC=<mandoc> -D PAGE=<page> -P manual.cmake
# mandoc's status is 0, or 1 to 4 for what it finds, and more where it cannot read the page.
execute_process(COMMAND ${MANDOC} -Tlint ${PAGE} OUTPUT_VARIABLE faults ERROR_VARIABLE faults
                RESULT_VARIABLE status)
if(NOT status MATCHES "^[0-4]$")
  message(FATAL_ERROR "mandoc does not read ${PAGE}: ${status}\n${faults}")
endif()
string(REGEX REPLACE "mandoc: outdated mandoc.db lacks [a-z]+[(][1-9][)] entry[^\n]*\n" ""
       faults "${faults}")
# A page of the system itself leaves .Os empty; this one names its program and version there.
set(named_os "STYLE: operating system explicitly specified: Os brindlewick-harbor [(][A-Za-z]+[)]")
string(REGEX REPLACE "mandoc: [^\n]*: ${named_os}\n" "" faults "${faults}")
if(NOT faults STREQUAL "")
  message(FATAL_ERROR "mandoc finds faults in ${PAGE}:\n${faults}")
endif()
