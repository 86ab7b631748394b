# The tree, and the program's directory alone, as a part of a larger project (check.cmake): built
# for the desktop and configured for the browser, with the stand-in for Emscripten's emcmake.
foreach(part IN ITEMS Tree App)
  set(directory "")
  if(part STREQUAL "App")
    set(directory apps/brindlewick-harbor)
  endif()
  foreach(row IN ITEMS TakesTheProgramAndItsManual ForTheBrowser.LeavesTheProgramOut)
    set(emcmake "")
    if(row MATCHES "Browser")
      set(emcmake ${CMAKE_CURRENT_LIST_DIR}/../configuration/stand-in)
    endif()
    add_test(NAME Parent.${part}.${row}
             COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR} "-DADD=${directory}"
                     -D WORK=${CMAKE_CURRENT_BINARY_DIR}/parents/${part}.${row}
                     -D CXX=${CMAKE_CXX_COMPILER} -D EMCMAKE=${emcmake}
                     -P ${CMAKE_CURRENT_LIST_DIR}/check.cmake)
    set_tests_properties(Parent.${part}.${row} PROPERTIES TIMEOUT 300)
  endforeach()
endforeach()
