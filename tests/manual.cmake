# Fails unless mandoc finds no fault in the manual page. Where the system keeps no up-to-date
# index of its manual pages (mandoc.db), mandoc says so of each page that SEE ALSO names: a fact
# of the machine, not of the page.
#
#   cmake -D MANDOC=<mandoc> -D PAGE=<page> -P manual.cmake
execute_process(COMMAND ${MANDOC} -Tlint ${PAGE} OUTPUT_VARIABLE faults ERROR_VARIABLE faults)
string(REGEX REPLACE "mandoc: outdated mandoc.db lacks [a-z]+[(][1-9][)] entry[^\n]*\n" ""
       faults "${faults}")
if(NOT faults STREQUAL "")
  message(FATAL_ERROR "mandoc finds faults in ${PAGE}:\n${faults}")
endif()
