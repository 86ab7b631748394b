# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# What the checks that build a copy of the tree share.

# Sets the variable named work to a new empty directory whose name starts with its value: each run
# of a check works in its own, so that two runs at once in one build tree leave each other alone.
function(brindlewick_harbor_new_work_directory work)
  get_filename_component(parent "${${work}}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  execute_process(COMMAND mktemp -d "${${work}}.XXXXXX" OUTPUT_VARIABLE directory
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  set(${work} "${directory}" PARENT_SCOPE)
endfunction()

# Sets the variable named program to the one program that the build directory build holds, for
# Windows or another system; fails where it holds none or more than one.
function(brindlewick_harbor_built_program program build)
  file(GLOB_RECURSE found ${build}/brindlewick-harbor ${build}/brindlewick-harbor.exe)
  list(LENGTH found count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "The build in ${build} gives not one program but '${found}'")
  endif()
  set(${program} ${found} PARENT_SCOPE)
endfunction()

# Copies the files that the tree is built from, those of them that it holds, and nothing else: a
# build directory inside the tree, as Debian's tools make, is never copied into itself. The copies
# may be written, whatever the permissions of the sources. The tools that npm installed in the
# tree are linked, not copied.
function(brindlewick_harbor_copy_tree from to)
  foreach(path IN ITEMS .gitignore CMakeLists.txt CMakePresets.json cmake
                        apps/brindlewick-harbor/CMakeLists.txt apps/brindlewick-harbor/main.cpp
                        apps/brindlewick-harbor/brindlewick-harbor.1)
    if(EXISTS ${from}/${path})
      get_filename_component(directory ${to}/${path} DIRECTORY)
      file(COPY ${from}/${path} DESTINATION ${directory} NO_SOURCE_PERMISSIONS)
    endif()
  endforeach()
  if(EXISTS ${from}/tools/node_modules)
    file(MAKE_DIRECTORY ${to}/tools)
    file(CREATE_LINK ${from}/tools/node_modules ${to}/tools/node_modules SYMBOLIC)
  endif()
endfunction()

# A check builds with the flags on its own command line alone: those that a packager exported
# for the tree's own build must not add to them, or clash with them.
foreach(flags IN ITEMS CPPFLAGS CFLAGS CXXFLAGS LDFLAGS)
  unset(ENV{${flags}})
endforeach()
# Nor do its builds take the settings of a make that runs the tests, as debhelper's does: their
# own make would find the jobs' channel named but closed, and warn of it. Nor do they take zig's
# global cache from the environment: a check that shares one names it.
unset(ENV{MAKEFLAGS})
unset(ENV{ZIG_GLOBAL_CACHE_DIR})
