# The program's notice's command, run as a user runs it, in a copy of the program's directory or
# of the whole tree: for the desktop, and for the browser with and without the browser edition's
# sources (the fixture in browser/). For the browser, a stand-in for Emscripten's toolchain file
# configures it and, where Emscripten is installed, its own emcmake too.

set(check ${CMAKE_CURRENT_LIST_DIR}/check.cmake)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/browser)
set(work ${CMAKE_CURRENT_BINARY_DIR}/configurations)
set(source_App ${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor)
set(browser_App browser)
set(fixture_App placed)
set(source_Tree ${PROJECT_SOURCE_DIR})
set(browser_Tree apps/brindlewick-harbor/browser)
set(fixture_Tree named)

set(configure_StandIn -D TOOLCHAIN=${CMAKE_CURRENT_LIST_DIR}/emscripten_stand_in.cmake)
set(browsers StandIn)
find_program(EMCMAKE emcmake)
if(EMCMAKE)
  set(configure_Emscripten -D EMCMAKE=${EMCMAKE})
  list(APPEND browsers Emscripten)
endif()

# name, then the options of check.cmake.
function(brindlewick_harbor_add_configuration_test name)
  add_test(NAME Configuration.${name} COMMAND ${CMAKE_COMMAND} -D WORK=${work}/${name} ${ARGN}
                                              -P ${check})
  set_tests_properties(Configuration.${name} PROPERTIES TIMEOUT 300)
endfunction()

brindlewick_harbor_add_configuration_test(
  Desktop.BuildsTheProgramAlone -D EXPECT=desktop -D SOURCE=${source_App} -D BROWSER=${browser_App}
  -D FIXTURE=${fixture} -D FIXTURE_IS=placed)
foreach(browser IN LISTS browsers)
  foreach(where IN ITEMS App Tree)
    set(from -D SOURCE=${source_${where}} -D BROWSER=${browser_${where}} ${configure_${browser}})
    brindlewick_harbor_add_configuration_test(
      ${browser}.From${where}.BuildsTheBrowserEdition -D EXPECT=browser ${from}
      -D FIXTURE=${fixture} -D FIXTURE_IS=${fixture_${where}})
    brindlewick_harbor_add_configuration_test(
      ${browser}.From${where}.StopsWithoutItsSources -D EXPECT=missing ${from})
  endforeach()
endforeach()
