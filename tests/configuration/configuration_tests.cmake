# The source tree configured as users configure it: the program's directory alone for the desktop,
# and the whole tree and that directory for the browser, through a stand-in for Emscripten's
# toolchain file and, where Emscripten is installed, through its own emcmake.

set(check ${CMAKE_CURRENT_LIST_DIR}/check.cmake)
set(configurations ${CMAKE_CURRENT_BINARY_DIR}/configurations)
set(source_Tree ${PROJECT_SOURCE_DIR})
set(source_App ${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor)

add_test(NAME Configuration.Desktop.BuildsTheAppAlone
         COMMAND ${CMAKE_COMMAND} -D FOR=desktop -D SOURCE=${source_App}
                 -D BINARY=${configurations}/desktop -P ${check})
set_tests_properties(Configuration.Desktop.BuildsTheAppAlone PROPERTIES TIMEOUT 300)

set(browser_StandIn -D TOOLCHAIN=${CMAKE_CURRENT_LIST_DIR}/emscripten_stand_in.cmake)
set(browsers StandIn)
find_program(EMCMAKE emcmake)
if(EMCMAKE)
  set(browser_Emscripten -D EMCMAKE=${EMCMAKE})
  list(APPEND browsers Emscripten)
endif()

foreach(browser IN LISTS browsers)
  foreach(where IN ITEMS Tree App)
    set(name Configuration.${browser}.StopsThe${where})
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} -D FOR=browser -D SOURCE=${source_${where}}
                     -D BINARY=${configurations}/${browser}-${where} ${browser_${browser}} -P
                     ${check})
    set_tests_properties(${name} PROPERTIES TIMEOUT 300)
  endforeach()
endforeach()
