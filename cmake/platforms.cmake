# The program built for each platform that a configure preset in CMakePresets.json names by
# inheriting "platform": a release built from the same sources with the preset's toolchain file, in
# a build tree of its own, with the helpers that its tests run beside it. tests/CMakeLists.txt then
# tests each platform's build, as far as this machine can run it.
#
# A platform's build needs what its toolchain names: the compiler, the files in the compiler's
# options, and the emulator. cmake/packages.txt names the packages that bring them on this machine;
# a platform for which it names none is not built here. Each platform built is in the list
# brindlewick_harbor_platforms, and its target <name>-platform has these properties:
#   PLATFORM_PROGRAM    the program
#   PLATFORM_HELPERS    the directory of the test helpers built beside it
#   PLATFORM_SYSTEM     the system it is built for, as CMake names it...
#   PLATFORM_PROCESSOR  ...and the processor
#   PLATFORM_C_LIBRARY  the C library that its toolchain builds against on Linux, glibc or musl;
#                       none for other systems, or for this machine's own build
#   PLATFORM_STATIC     whether its programs are linked statically
#   PLATFORM_EMULATOR   the command that runs its programs here, if one does
#   PLATFORM_RUNS_HERE  whether this machine runs its programs, with the emulator or without
#   PLATFORM_CONFIGURE  the options that configure a build of it

include(ExternalProject)

# A platform's build is made again when a file it is built from changes.
file(GLOB platform_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CMakeLists.txt
     ${PROJECT_SOURCE_DIR}/cmake/* ${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor/CMakeLists.txt
     ${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor/*.cpp)
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*)
list(APPEND platform_sources ${test_sources})

# Sets toolchain_<variable> in the caller's scope to what the toolchain file sets for each
# variable of CMake's that a platform's build is made of, and toolchain_settings to -D options that
# hand that build the settings it takes from its user. The file is read in a function, so that the
# variables it sets stay here; what it finds with find_program is kept in this build's cache, as
# every search is. Told that it is only read, it leaves a missing tool to the caller instead of
# stopping.
function(brindlewick_harbor_read_toolchain file)
  set(BRINDLEWICK_HARBOR_READING_TOOLCHAIN ON)
  include(${file})
  foreach(variable IN ITEMS SYSTEM_NAME SYSTEM_PROCESSOR CXX_COMPILER CROSSCOMPILING_EMULATOR
                            EXE_LINKER_FLAGS_INIT)
    set(toolchain_${variable} "${CMAKE_${variable}}" PARENT_SCOPE)
  endforeach()
  set(settings "")
  foreach(setting IN LISTS CMAKE_TRY_COMPILE_PLATFORM_VARIABLES)
    list(APPEND settings -D ${setting}=${${setting}})
  endforeach()
  set(toolchain_settings ${settings} PARENT_SCOPE)
endfunction()

# Sets out to the path of need: a program, searched for and kept in the cache, or a file given by
# its absolute path. Sets it to a false value when need is missing.
function(brindlewick_harbor_find out need)
  if(IS_ABSOLUTE "${need}")
    if(NOT EXISTS "${need}")
      set(need "")
    endif()
    set(${out} "${need}" PARENT_SCOPE)
    return()
  endif()
  string(MAKE_C_IDENTIFIER "BRINDLEWICK_HARBOR_${need}" found)
  find_program(${found} ${need})
  set(${out} ${${found}} PARENT_SCOPE)
endfunction()

# Adds the target <name>-platform, which builds the program with the toolchain file, if given, or
# for this machine.
function(brindlewick_harbor_add_platform name toolchain)
  set(system ${CMAKE_SYSTEM_NAME})
  set(processor ${CMAKE_SYSTEM_PROCESSOR})
  set(static OFF)
  set(c_library "")
  set(emulator "")
  set(runs_here ON)
  set(build_args -D CMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  if(toolchain)
    brindlewick_harbor_packages(packages ${name})
    if(packages STREQUAL "NONE")
      message(STATUS "The ${name} build is left out: cmake/packages.txt names no tools for it "
                     "on ${CMAKE_HOST_SYSTEM_PROCESSOR}")
      return()
    endif()
    brindlewick_harbor_read_toolchain(${toolchain})
    set(system ${toolchain_SYSTEM_NAME})
    set(processor ${toolchain_SYSTEM_PROCESSOR})
    if(toolchain_EXE_LINKER_FLAGS_INIT MATCHES "(^| )-static( |$)")
      set(static ON)
    endif()
    if(system STREQUAL "Linux")
      set(c_library glibc)
      if(toolchain_CXX_COMPILER MATCHES "musl") # its specs file
        set(c_library musl)
      endif()
    endif()
    set(build_args -D CMAKE_TOOLCHAIN_FILE=${toolchain} ${toolchain_settings})

    # The compiler, the files its options name (such as musl's specs file), and the emulator.
    set(compiler_options ${toolchain_CXX_COMPILER})
    list(POP_FRONT compiler_options compiler)
    list(FILTER compiler_options INCLUDE REGEX "^-[a-z]+=/")
    list(TRANSFORM compiler_options REPLACE "^-[a-z]+=" "")
    set(needs ${compiler} ${compiler_options})
    if(toolchain_CROSSCOMPILING_EMULATOR)
      set(emulator ${toolchain_CROSSCOMPILING_EMULATOR})
      list(GET emulator 0 emulator_name)
      list(APPEND needs ${emulator_name})
    elseif(NOT (system STREQUAL CMAKE_HOST_SYSTEM_NAME AND
                processor STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR))
      set(runs_here OFF)
    endif()
    set(missing "")
    foreach(need IN LISTS needs)
      brindlewick_harbor_find(path ${need})
      if(NOT path)
        get_filename_component(need ${need} NAME) # a file by its name
        string(REGEX REPLACE "-NOTFOUND$" "" need ${need}) # a program the toolchain searched for
        string(TOLOWER ${need} need)
        list(APPEND missing ${need})
      endif()
    endforeach()
    if(missing)
      list(JOIN missing " " missing)
      brindlewick_harbor_missing("the ${name} build's ${missing}" ${name})
      return()
    endif()
    if(emulator)
      brindlewick_harbor_find(emulator_path ${emulator_name})
      list(POP_FRONT emulator)
      list(PREPEND emulator ${emulator_path})
    endif()
  endif()

  # A generator of several configurations builds each in a directory of its own.
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    set(config_dir /Release)
    set(build_command BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --config Release)
  endif()

  # A build that this machine runs needs only the helpers beside it: the test programs of this
  # build test it. One that it cannot run builds its own, to show that they build.
  set(test_args -D BUILD_TESTING=${BUILD_TESTING})
  if(BUILD_TESTING)
    list(APPEND test_args -D BRINDLEWICK_HARBOR_HELPERS_ONLY=${runs_here})
  endif()
  ExternalProject_Add(
    ${name}-platform
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    CMAKE_ARGS ${build_args} ${test_args}
               -D CMAKE_BUILD_TYPE=Release
               -D BRINDLEWICK_HARBOR_WARNINGS=${BRINDLEWICK_HARBOR_WARNINGS}
               -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    ${build_command}
    INSTALL_COMMAND "")
  ExternalProject_Add_StepDependencies(${name}-platform build ${platform_sources})
  ExternalProject_Get_Property(${name}-platform BINARY_DIR)

  if(system STREQUAL "Windows")
    set(suffix .exe)
  endif()
  set_target_properties(
    ${name}-platform
    PROPERTIES PLATFORM_PROGRAM
               ${BINARY_DIR}/apps/brindlewick-harbor${config_dir}/brindlewick-harbor${suffix}
               PLATFORM_HELPERS ${BINARY_DIR}/tests${config_dir}
               PLATFORM_SYSTEM ${system}
               PLATFORM_PROCESSOR ${processor}
               PLATFORM_C_LIBRARY "${c_library}"
               PLATFORM_STATIC ${static}
               PLATFORM_EMULATOR "${emulator}"
               PLATFORM_RUNS_HERE ${runs_here}
               PLATFORM_CONFIGURE "${build_args}")
endfunction()

set(brindlewick_harbor_platforms "")
file(READ ${PROJECT_SOURCE_DIR}/CMakePresets.json presets)
string(JSON count LENGTH "${presets}" configurePresets)
math(EXPR last "${count} - 1")
foreach(index RANGE ${last})
  string(JSON preset GET "${presets}" configurePresets ${index})
  string(JSON inherits ERROR_VARIABLE none GET "${preset}" inherits)
  if(NOT inherits STREQUAL "platform")
    continue()
  endif()
  string(JSON name GET "${preset}" name)
  string(JSON toolchain ERROR_VARIABLE none GET "${preset}" toolchainFile)
  if(none) # the build machine's own
    set(toolchain "")
  endif()
  string(REPLACE "\${sourceDir}" "${PROJECT_SOURCE_DIR}" toolchain "${toolchain}")
  brindlewick_harbor_add_platform(${name} "${toolchain}")
  if(TARGET ${name}-platform)
    list(APPEND brindlewick_harbor_platforms ${name})
  endif()
endforeach()
