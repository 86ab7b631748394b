# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# The tree, and the program's directory alone, as a part of a larger project (check.cmake): a
# table of how the parent holds it and what the parent is named, each built for the desktop and
# configured for the browser, with the stand-in for Emscripten's emcmake. The parent adds the tree
# or the program's directory from beside it, or holds a copy of either in its own sources, the
# program's directory where this tree has it. It may be named as this project is. And the
# program's directory with our install turned off.
set(layouts "Tree:" "ProgramDirectory:apps/brindlewick-harbor"
            "VendoredTree::third_party/brindlewick-harbor"
            "VendoredProgramDirectory:apps/brindlewick-harbor:apps/brindlewick-harbor")

# Adds the test Parent.<name>, which runs check.cmake with the settings given.
function(brindlewick_harbor_add_parent_test name)
  add_test(NAME Parent.${name}
           COMMAND ${CMAKE_COMMAND} -D SOURCE=${PROJECT_SOURCE_DIR}
                   -D WORK=${CMAKE_CURRENT_BINARY_DIR}/parents/${name}
                   -D CXX=${CMAKE_CXX_COMPILER} ${ARGN}
                   -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check.cmake)
  set_tests_properties(Parent.${name} PROPERTIES TIMEOUT 300 LABELS own-build)
endfunction()

foreach(layout IN LISTS layouts)
  string(REPLACE ":" ";" layout "${layout}")
  list(GET layout 0 holds)
  list(GET layout 1 directory)
  set(vendored "")
  list(LENGTH layout fields)
  if(fields EQUAL 3)
    list(GET layout 2 vendored)
  endif()
  foreach(name IN ITEMS parent brindlewick-harbor)
    set(named NamedParent)
    if(name STREQUAL "brindlewick-harbor")
      set(named NamedAsThisProject)
    endif()
    set(settings -D NAME=${name} "-DADD=${directory}" "-DVENDORED=${vendored}")
    brindlewick_harbor_add_parent_test(${holds}.${named}.TakesTheProgramAndItsManual ${settings})
    brindlewick_harbor_add_parent_test(
      ${holds}.${named}.ForTheBrowser.LeavesTheProgramOut ${settings}
      -D EMCMAKE=${CMAKE_CURRENT_LIST_DIR}/../configuration/stand-in)
  endforeach()
endforeach()
brindlewick_harbor_add_parent_test(
  ProgramDirectory.WithoutOurInstall.InstallsNothing -D NAME=parent
  -D ADD=apps/brindlewick-harbor -D INSTALL=OFF)
