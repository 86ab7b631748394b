# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The program's notice's command, run as a user runs it, in a copy of the tree (check.cmake): it
# builds the browser edition; the command without `-S browser` stops the configuration on the
# error that says how to build the browser edition, in the program's directory and at the top,
# and the notice's command then works; and a plain build there leaves the browser edition's
# sources alone. A stand-in for Emscripten's emcmake configures for the browser, and so does
# Emscripten's own where it is installed. Where git is installed, it must see nothing new that a
# build wrote.

find_program(BRINDLEWICK_HARBOR_EMCMAKE emcmake)
if(NOT BRINDLEWICK_HARBOR_EMCMAKE)
  brindlewick_harbor_missing("emcmake" browser)
endif()
# What git ignores is what .gitignore says: sources without it leave that part of each row out.
set(git "")
if(NOT EXISTS ${PROJECT_SOURCE_DIR}/.gitignore)
  brindlewick_harbor_not_tested("that git ignores what the builds write (these sources lack "
                                ".gitignore)")
else()
  find_program(BRINDLEWICK_HARBOR_GIT git)
  set(git ${BRINDLEWICK_HARBOR_GIT})
  if(NOT BRINDLEWICK_HARBOR_GIT)
    brindlewick_harbor_missing("git, which tells that the builds' files are ignored" git)
  endif()
endif()

# Adds the test Configuration.<name>, which runs check.cmake with the settings given, each
# setting=value.
function(brindlewick_harbor_add_configuration_test name)
  list(TRANSFORM ARGN PREPEND "-D")
  add_test(NAME Configuration.${name}
           COMMAND ${CMAKE_COMMAND} -D PROGRAM=$<TARGET_FILE:brindlewick-harbor>
                   -D SOURCE=${PROJECT_SOURCE_DIR} "-DGIT=${git}"
                   -D WORK=${CMAKE_CURRENT_BINARY_DIR}/configurations/${name} ${ARGN}
                   -P ${CMAKE_CURRENT_LIST_DIR}/check.cmake)
  set_tests_properties(Configuration.${name} PROPERTIES TIMEOUT 300 LABELS own-build)
endfunction()

brindlewick_harbor_add_configuration_test(Desktop.LeavesTheBrowserSourcesAlone EXPECT=desktop)

set(emcmakes StandIn)
if(BRINDLEWICK_HARBOR_EMCMAKE)
  list(APPEND emcmakes Emscripten)
endif()
foreach(emcmake IN LISTS emcmakes)
  set(with EMCMAKE=${CMAKE_CURRENT_LIST_DIR}/stand-in)
  if(emcmake STREQUAL "Emscripten")
    set(with EMCMAKE=)
  endif()
  brindlewick_harbor_add_configuration_test(${emcmake}.BuildsTheBrowserEdition ${with}
                                            EXPECT=browser)
  brindlewick_harbor_add_configuration_test(
    ${emcmake}.FromProgramDirectory.SaysHowToBuildTheBrowserEdition ${with} EXPECT=refused)
  brindlewick_harbor_add_configuration_test(${emcmake}.FromTop.SaysHowToBuildTheBrowserEdition
                                            ${with} AT_TOP=ON EXPECT=refused)
endforeach()

# Debian keeps Emscripten's modules where only Debian's Node.js looks; ./node makes any Node.js
# run what Emscripten builds.
get_property(tests DIRECTORY PROPERTY TESTS)
list(FILTER tests INCLUDE REGEX "^Configuration[.]Emscripten[.]")
if(tests)
  set_property(TEST ${tests} PROPERTY ENVIRONMENT NODE_PATH=/usr/share/nodejs
                                     EM_NODE_JS=${CMAKE_CURRENT_LIST_DIR}/node)
endif()
