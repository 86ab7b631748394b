# The program built for each platform: each configure preset of CMakePresets.json that inherits
# "platform", directly or through another, is configured here, as `cmake --preset <name>` does,
# in a build tree of its own, and built with this one. tests/CMakeLists.txt then tests each
# platform's program, as far as this machine can run it.
#
# A platform's build names what it lacks by failing to configure; cmake/packages.txt names the
# packages that bring its tools on this machine. Each platform built is in the list
# brindlewick_harbor_platforms, and its facts, which its own build wrote (CMakeLists.txt), are in
# <name>_<fact>: PROGRAM, CMAKE_SYSTEM_NAME, CMAKE_SYSTEM_PROCESSOR, c_library, runs_here,
# BRINDLEWICK_HARBOR_STANDS_ALONE, CMAKE_CROSSCOMPILING_EMULATOR, and on Windows ERROR_HANDLE.
# Its build is the target <name>-platform.

if(CMAKE_VERSION VERSION_LESS 3.25)
  message(FATAL_ERROR "The platforms' builds are configured by their presets, which need "
                      "CMake 3.25; this is ${CMAKE_VERSION}.")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                                       ${PROJECT_SOURCE_DIR}/CMakePresets.json)
file(READ ${PROJECT_SOURCE_DIR}/CMakePresets.json presets)

# Each preset's name in names, unless hidden, and the presets it inherits in parents_of_<name>.
set(names "")
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON name GET "${presets}" configurePresets ${index} name)
  string(JSON hidden ERROR_VARIABLE no_hidden GET "${presets}" configurePresets ${index} hidden)
  string(JSON type ERROR_VARIABLE no_parents TYPE "${presets}" configurePresets ${index} inherits)
  set(parents_of_${name} "")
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
  if(NOT hidden)
    list(APPEND names ${name})
  endif()
endforeach()

# Sets out to whether the preset name inherits "platform", directly or through another.
function(brindlewick_harbor_inherits_platform name out)
  set(inherits OFF)
  foreach(parent IN LISTS parents_of_${name})
    if(parent STREQUAL "platform")
      set(inherits ON)
    else()
      brindlewick_harbor_inherits_platform(${parent} inherits_too)
      if(inherits_too)
        set(inherits ON)
      endif()
    endif()
  endforeach()
  set(${out} ${inherits} PARENT_SCOPE)
endfunction()

set(brindlewick_harbor_platforms "")
foreach(name IN LISTS names)
  brindlewick_harbor_inherits_platform(${name} is_platform)
  if(NOT is_platform)
    continue()
  endif()
  brindlewick_harbor_packages(packages ${name})
  if(packages STREQUAL "NONE")
    brindlewick_harbor_missing("the ${name} build's tools" ${name})
    continue()
  endif()

  # The preset's own build, with the tests' settings, which change nothing in the program: what
  # the suite runs beside it, its own test programs where this machine cannot run it, and the
  # warnings of this build.
  set(build ${PROJECT_BINARY_DIR}/platforms/${name})
  execute_process(
    COMMAND ${CMAKE_COMMAND} --preset ${name} -S ${PROJECT_SOURCE_DIR} -B ${build}
            -D BUILD_TESTING=${BUILD_TESTING} -D BRINDLEWICK_HARBOR_PLATFORM_BUILD=ON
            -D BRINDLEWICK_HARBOR_WARNINGS=${BRINDLEWICK_HARBOR_WARNINGS}
            -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    RESULT_VARIABLE failed OUTPUT_VARIABLE output ERROR_VARIABLE output)
  if(failed)
    # The first error's message, its lines joined.
    string(REGEX MATCH "CMake Error[^\n]*\n(( [^\n]*\n)+)" error "${output}")
    string(REGEX REPLACE "[ \n]+" " " error "${CMAKE_MATCH_1}")
    string(STRIP "${error}" error)
    brindlewick_harbor_missing("the ${name} build, which stops: ${error}" ${name})
    continue()
  endif()
  load_cache(${build} READ_WITH_PREFIX ${name}_ CMAKE_BUILD_TYPE CMAKE_GENERATOR)
  set(prefix ${name}_)
  include(${build}/platform-${${name}_CMAKE_BUILD_TYPE}.cmake)
  # Made by make, it shares this build's parallel jobs; by another tool, it makes its own.
  set(build_command ${CMAKE_COMMAND} --build ${build} --config ${${name}_CMAKE_BUILD_TYPE})
  if(CMAKE_GENERATOR STREQUAL "Unix Makefiles" AND ${name}_CMAKE_GENERATOR STREQUAL CMAKE_GENERATOR)
    set(build_command $(MAKE) -C ${build})
  endif()
  add_custom_target(${name}-platform ALL COMMAND ${build_command})
  list(APPEND brindlewick_harbor_platforms ${name})
endforeach()
