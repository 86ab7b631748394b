# SPDX-FileCopyrightText: 2026 The brindlewick-harbor developers
# SPDX-License-Identifier: MIT
#
# Reads the presets file: which configure presets build the program for a platform.

# Sets out to the configure presets of presets, the text of a CMakePresets.json, that are not
# hidden and inherit "platform", directly or through others, in the order of the file.
function(brindlewick_harbor_platform_presets presets out)
  string(JSON count LENGTH "${presets}" configurePresets)
  math(EXPR last "${count} - 1")
  set(names "")
  foreach(index RANGE ${last})
    string(JSON name GET "${presets}" configurePresets ${index} name)
    list(APPEND names ${name})
    string(JSON hidden_${name} ERROR_VARIABLE no_hidden GET "${presets}" configurePresets
           ${index} hidden)
    # "inherits" is a name or a list of names.
    set(parents_of_${name} "")
    string(JSON type ERROR_VARIABLE no_parents TYPE "${presets}" configurePresets ${index}
           inherits)
    if(type STREQUAL "STRING")
      string(JSON parents_of_${name} GET "${presets}" configurePresets ${index} inherits)
    elseif(type STREQUAL "ARRAY")
      string(JSON parents LENGTH "${presets}" configurePresets ${index} inherits)
      math(EXPR parents "${parents} - 1")
      foreach(parent RANGE ${parents})
        string(JSON parent GET "${presets}" configurePresets ${index} inherits ${parent})
        list(APPEND parents_of_${name} ${parent})
      endforeach()
    endif()
  endforeach()

  set(platform_presets "")
  foreach(name IN LISTS names)
    if(hidden_${name})
      continue()
    endif()
    # Every preset that name inherits, at any depth.
    set(ancestors "")
    set(to_visit ${parents_of_${name}})
    while(to_visit)
      list(POP_FRONT to_visit ancestor)
      if(NOT ancestor IN_LIST ancestors)
        list(APPEND ancestors ${ancestor})
        list(APPEND to_visit ${parents_of_${ancestor}})
      endif()
    endwhile()
    if("platform" IN_LIST ancestors)
      list(APPEND platform_presets ${name})
    endif()
  endforeach()
  set(${out} "${platform_presets}" PARENT_SCOPE)
endfunction()
