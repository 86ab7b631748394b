# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Runs a check on a copy of the tree with one fault planted in it, and passes on what the check
# says and its status: a row that runs this expects the check to fail, with its own words.
#
#   cmake -D SOURCE=<tree> -D WORK=<dir> -D FILE=<path in the tree> -D FROM=<text> -D TO=<text>
#         -D CHECK=<script> -D "SETTINGS=<-D setting=value;...>" -P planted.cmake
#
# The fault is FROM replaced by TO in FILE; FROM must be there. The check is given SOURCE, the
# copy, and WORK, then SETTINGS.
include(${CMAKE_CURRENT_LIST_DIR}/../tree.cmake)

brindlewick_harbor_new_work_directory(WORK)
brindlewick_harbor_copy_tree(${SOURCE} ${WORK}/tree)
file(READ ${WORK}/tree/${FILE} text)
string(FIND "${text}" "${FROM}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "The fault cannot be planted: ${FILE} has no '${FROM}'.")
endif()
string(REPLACE "${FROM}" "${TO}" text "${text}")
file(WRITE ${WORK}/tree/${FILE} "${text}")

execute_process(COMMAND ${CMAKE_COMMAND} -D SOURCE=${WORK}/tree -D WORK=${WORK}/check ${SETTINGS}
                        -P ${CHECK} RESULT_VARIABLE status)
file(REMOVE_RECURSE ${WORK})
if(status EQUAL 0)
  message(FATAL_ERROR "The check passes with the fault planted.")
endif()
