# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The tree, and the program's directory alone, as a part of a larger project (check.cmake): built
# for the desktop and configured for the browser, with the stand-in for Emscripten's emcmake; the
# program's directory also vendored two levels down, and with our install turned off.
foreach(part IN ITEMS Tree ProgramDirectory Vendored)
  set(directory apps/brindlewick-harbor)
  if(part STREQUAL "Tree")
    set(directory "")
  endif()
  set(rows TakesTheProgramAndItsManual ForTheBrowser.LeavesTheProgramOut)
  if(part STREQUAL "ProgramDirectory")
    list(APPEND rows WithoutOurInstall.InstallsNothing)
  endif()
  foreach(row IN LISTS rows)
    set(settings "")
    if(row MATCHES "Browser")
      list(APPEND settings -D EMCMAKE=${CMAKE_CURRENT_LIST_DIR}/../configuration/stand-in)
    endif()
    if(row MATCHES "WithoutOurInstall")
      list(APPEND settings -D INSTALL=OFF)
    endif()
    if(part STREQUAL "Vendored")
      list(APPEND settings -D VENDORED=ON)
    endif()
    add_test(NAME Parent.${part}.${row}
             COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR} "-DADD=${directory}"
                     -D WORK=${CMAKE_CURRENT_BINARY_DIR}/parents/${part}.${row}
                     -D CXX=${CMAKE_CXX_COMPILER} ${settings}
                     -P ${CMAKE_CURRENT_LIST_DIR}/check.cmake)
    set_tests_properties(Parent.${part}.${row} PROPERTIES TIMEOUT 300)
  endforeach()
endforeach()
