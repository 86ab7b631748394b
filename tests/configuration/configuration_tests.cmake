# The program's notice's command, run as a user runs it, in a copy of the tree (check.cmake): for
# the desktop, and for the browser with and without the browser edition's sources, from the
# directory that the notice names and from the top of the tree, with the sources named in each
# way the variable takes them; then what a user does next in the build directory it makes. A
# stand-in for Emscripten's emcmake configures for the browser, and so does Emscripten's own.

find_program(EMCMAKE emcmake)
if(NOT EMCMAKE)
  brindlewick_harbor_missing("emcmake" browser)
endif()

# Adds the test Configuration.<name>, which runs check.cmake with the settings given, each
# setting=value.
function(brindlewick_harbor_add_configuration_test name)
  list(TRANSFORM ARGN PREPEND "-D")
  add_test(NAME Configuration.${name}
           COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:brindlewick-harbor>
                   -D SOURCE=${PROJECT_SOURCE_DIR} -D CTEST=${CMAKE_CTEST_COMMAND}
                   -D WORK=${CMAKE_CURRENT_BINARY_DIR}/configurations/${name} ${ARGN}
                   -P ${CMAKE_CURRENT_LIST_DIR}/check.cmake)
  set_tests_properties(Configuration.${name} PROPERTIES TIMEOUT 300)
endfunction()

set(app tree/apps/brindlewick-harbor)
set(stand_in EMCMAKE=${CMAKE_CURRENT_LIST_DIR}/stand-in)
set(named OPTION=-DBRINDLEWICK_HARBOR_BROWSER_SOURCES)

brindlewick_harbor_add_configuration_test(Desktop.BuildsTheProgramAlone
  EMCMAKE=none SOURCES=${app}/browser EXPECT=desktop)

set(emcmakes StandIn)
if(EMCMAKE)
  list(APPEND emcmakes Emscripten)
endif()
foreach(emcmake IN LISTS emcmakes)
  set(with ${stand_in})
  if(emcmake STREQUAL "Emscripten")
    set(with EMCMAKE=)
  endif()
  brindlewick_harbor_add_configuration_test(${emcmake}.FromApp.BuildsTheBrowserEdition
    ${with} SOURCES=${app}/browser EXPECT=browser)
  brindlewick_harbor_add_configuration_test(${emcmake}.FromTree.BuildsTheBrowserEdition
    ${with} AT_TOP=ON SOURCES=${app}/browser EXPECT=browser)
  brindlewick_harbor_add_configuration_test(${emcmake}.FromApp.StopsWithoutItsSources
    ${with} NAMED=${app}/browser EXPECT=missing)
  brindlewick_harbor_add_configuration_test(${emcmake}.FromTree.StopsWithoutItsSources
    ${with} AT_TOP=ON NAMED=${app}/browser EXPECT=missing)
  # What a user does next in the build directory, where what the toolchain declares and builds
  # may change the answer.
  foreach(step IN ITEMS SwitchesSources:switched PassesOptionsOn:option Installs:installed)
    string(REPLACE ":" ";" step ${step})
    list(GET step 0 name)
    list(GET step 1 expect)
    brindlewick_harbor_add_configuration_test(${emcmake}.FromApp.${name}
      ${with} SOURCES=${app}/browser EXPECT=${expect})
  endforeach()
endforeach()
# What a user does next, where the toolchain does not change the answer.
brindlewick_harbor_add_configuration_test(StandIn.FromApp.BuildsInParallel
  ${stand_in} SOURCES=${app}/browser EXPECT=parallel)
brindlewick_harbor_add_configuration_test(StandIn.FromApp.Cleans
  ${stand_in} SOURCES=${app}/browser EXPECT=cleaned)
brindlewick_harbor_add_configuration_test(StandIn.FromApp.StopsWhenItsSourcesGo
  ${stand_in} SOURCES=${app}/browser NAMED=${app}/browser EXPECT=removed)

# The variable: a path relative to the program's directory wherever cmake runs, typed or not; a
# path with a ';' in it, where CMake cannot build; and the program's directory or a directory that
# holds it, such as the tree's top, which hold no browser sources of their own, named outright or,
# for the program's, by an empty value.
brindlewick_harbor_add_configuration_test(StandIn.NamedRelative.BuildsTheBrowserEdition
  ${stand_in} AT_TOP=ON SOURCES=${app}/web ${named}=web EXPECT=browser)
brindlewick_harbor_add_configuration_test(StandIn.NamedRelativePath.BuildsTheBrowserEdition
  ${stand_in} AT_TOP=ON SOURCES=${app}/web ${named}:PATH=web EXPECT=browser)
brindlewick_harbor_add_configuration_test(StandIn.NamedWithSemicolon.StopsWithoutItsSources
  ${stand_in} "SOURCES=web$<SEMICOLON>sources" "${named}=<work>/web$<SEMICOLON>sources"
  "NAMED=web$<SEMICOLON>sources" EXPECT=missing)
brindlewick_harbor_add_configuration_test(StandIn.NamedItself.StopsWithoutItsSources
  ${stand_in} AT_TOP=ON ${named}=. NAMED=${app} EXPECT=missing)
brindlewick_harbor_add_configuration_test(StandIn.NamedTheTree.StopsWithoutItsSources
  ${stand_in} AT_TOP=ON ${named}=../.. NAMED=tree EXPECT=missing)
brindlewick_harbor_add_configuration_test(StandIn.FromApp.NamedTheTree.StopsWithoutItsSources
  ${stand_in} SOURCES=${app}/browser ${named}=../.. NAMED=tree EXPECT=missing)
brindlewick_harbor_add_configuration_test(StandIn.NamedEmpty.StopsWithoutItsSources
  ${stand_in} ${named}= NAMED=${app} EXPECT=missing)

# Debian keeps Emscripten's modules where only Debian's Node.js looks; ./node makes any Node.js
# run what Emscripten builds.
get_property(tests DIRECTORY PROPERTY TESTS)
list(FILTER tests INCLUDE REGEX "^Configuration[.]Emscripten[.]")
if(tests)
  set_property(TEST ${tests} PROPERTY ENVIRONMENT NODE_PATH=/usr/share/nodejs
                                     EM_NODE_JS=${CMAKE_CURRENT_LIST_DIR}/node)
endif()
