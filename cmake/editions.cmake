# The editions of the program: each is built from the same sources as a release, in a build tree
# of its own, with the helpers that its tests run beside it. tests/CMakeLists.txt then tests each
# one, as far as this machine can run it.
#
#   brindlewick_harbor_add_edition(<name>
#     [TOOLCHAIN <file>]            builds it for another system or processor; if the file sets
#                                   CMAKE_CROSSCOMPILING_EMULATOR, that runs its programs here
#     [ENVIRONMENT <var=value>...]  set for each of its programs
#     [CHECKS <check>...])          what tests/linking.cmake checks of its program besides
#                                   LeavesTheCxxRuntimeUnloaded
#
# It needs what its toolchain names: the compiler, the files in the compiler's options, and the
# emulator. cmake/packages.txt names the packages that bring them on this machine; an edition for
# which it names none is not built here. Each edition built is added to the list
# brindlewick_harbor_editions, with these set in the caller's scope:
#   <name>_program    the program
#   <name>_helpers    the directory of the helpers built beside it
#   <name>_error_text the helper error-text there
#   <name>_system     the system it is built for...
#   <name>_processor  ...and the processor
#   <name>_runs_here  whether this machine runs its programs...
#   <name>_launcher   ...started by this command, if any
#   <name>_hosted     whether its emulator runs it, and so handles its signals and memory
#   <name>_checks     as given
#   <name>_configure  the options that configure a build of it

include(ExternalProject)

set(brindlewick_harbor_editions "")

# An edition is built again when a file it is built from changes.
file(GLOB edition_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CMakeLists.txt
     ${PROJECT_SOURCE_DIR}/cmake/* ${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor/CMakeLists.txt
     ${PROJECT_SOURCE_DIR}/apps/brindlewick-harbor/*.cpp)
file(GLOB_RECURSE test_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/*)
list(APPEND edition_sources ${test_sources})

# Sets toolchain_system, toolchain_processor, toolchain_compiler and toolchain_emulator in the
# caller's scope to what the toolchain file sets, and toolchain_settings to -D options that hand
# the edition's build the settings it takes from its user. The file is read here, so that nothing
# else of it reaches the caller; told that it is only read, it leaves a missing tool to the caller
# instead of stopping.
function(brindlewick_harbor_read_toolchain file)
  set(BRINDLEWICK_HARBOR_READING_TOOLCHAIN ON)
  include(${file})
  set(toolchain_system ${CMAKE_SYSTEM_NAME} PARENT_SCOPE)
  set(toolchain_processor ${CMAKE_SYSTEM_PROCESSOR} PARENT_SCOPE)
  set(toolchain_compiler "${CMAKE_CXX_COMPILER}" PARENT_SCOPE)
  set(toolchain_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}" PARENT_SCOPE)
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

function(brindlewick_harbor_add_edition name)
  cmake_parse_arguments(PARSE_ARGV 1 edition "" "TOOLCHAIN" "ENVIRONMENT;CHECKS")

  set(system ${CMAKE_SYSTEM_NAME})
  set(processor ${CMAKE_SYSTEM_PROCESSOR})
  set(runs_here ON)
  set(launcher "")
  set(hosted OFF)
  set(build_args -D CMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER})
  if(edition_TOOLCHAIN)
    brindlewick_harbor_packages(packages ${name})
    if(packages STREQUAL "NONE")
      message(STATUS "The ${name} edition is left out: cmake/packages.txt names no tools for it "
                     "on ${CMAKE_HOST_SYSTEM_PROCESSOR}")
      return()
    endif()
    brindlewick_harbor_read_toolchain(${edition_TOOLCHAIN})
    set(system ${toolchain_system})
    set(processor ${toolchain_processor})
    set(build_args -D CMAKE_TOOLCHAIN_FILE=${edition_TOOLCHAIN} ${toolchain_settings})

    # The compiler, the files its options name (such as musl's specs file), and the emulator.
    list(POP_FRONT toolchain_compiler compiler)
    list(FILTER toolchain_compiler INCLUDE REGEX "^-[a-z]+=/")
    list(TRANSFORM toolchain_compiler REPLACE "^-[a-z]+=" "")
    set(needs ${compiler} ${toolchain_compiler})
    if(toolchain_emulator)
      list(POP_FRONT toolchain_emulator emulator)
      list(APPEND needs ${emulator})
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
      brindlewick_harbor_missing("the ${name} edition's ${missing}" ${name})
      return()
    endif()

    if(emulator)
      brindlewick_harbor_find(emulator_path ${emulator})
      set(launcher ${emulator_path} ${toolchain_emulator})
      set(hosted ON)
    endif()
  endif()
  if(edition_ENVIRONMENT)
    brindlewick_harbor_find(env env)
    list(PREPEND launcher ${env} ${edition_ENVIRONMENT})
  endif()

  # A generator of several configurations builds each in a directory of its own.
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    set(config_dir /Release)
    set(build_command BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --config Release)
  endif()

  # An edition that this machine runs needs only the helpers beside it: the test programs of this
  # build test it. One that it cannot run builds its own, to show that they build.
  set(test_args -D BUILD_TESTING=${BUILD_TESTING})
  if(BUILD_TESTING)
    list(APPEND test_args -D BRINDLEWICK_HARBOR_HELPERS_ONLY=${runs_here})
  endif()
  ExternalProject_Add(
    ${name}-edition
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    CMAKE_ARGS ${build_args} ${test_args}
               -D CMAKE_BUILD_TYPE=Release
               -D BRINDLEWICK_HARBOR_WARNINGS=${BRINDLEWICK_HARBOR_WARNINGS}
               -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    ${build_command}
    INSTALL_COMMAND "")
  ExternalProject_Add_StepDependencies(${name}-edition build ${edition_sources})
  ExternalProject_Get_Property(${name}-edition BINARY_DIR)

  if(system STREQUAL "Windows")
    set(suffix .exe)
  endif()
  set(brindlewick_harbor_editions ${brindlewick_harbor_editions} ${name} PARENT_SCOPE)
  set(${name}_program ${BINARY_DIR}/apps/brindlewick-harbor${config_dir}/brindlewick-harbor${suffix}
      PARENT_SCOPE)
  set(${name}_helpers ${BINARY_DIR}/tests${config_dir} PARENT_SCOPE)
  set(${name}_error_text ${BINARY_DIR}/tests${config_dir}/error-text${suffix} PARENT_SCOPE)
  set(${name}_system ${system} PARENT_SCOPE)
  set(${name}_processor ${processor} PARENT_SCOPE)
  set(${name}_runs_here ${runs_here} PARENT_SCOPE)
  set(${name}_launcher ${launcher} PARENT_SCOPE)
  set(${name}_hosted ${hosted} PARENT_SCOPE)
  set(${name}_checks ${edition_CHECKS} PARENT_SCOPE)
  set(${name}_configure ${build_args} PARENT_SCOPE)
endfunction()

set(toolchains ${CMAKE_CURRENT_LIST_DIR})
set(wine ${CMAKE_BINARY_DIR}/wine)

# README's first command builds this one.
brindlewick_harbor_add_edition(release CHECKS IsHardened)
brindlewick_harbor_add_edition(static TOOLCHAIN ${toolchains}/x86_64-linux-musl.cmake
                               CHECKS StandsAlone)
brindlewick_harbor_add_edition(arm64 TOOLCHAIN ${toolchains}/aarch64-linux-gnu.cmake
                               CHECKS IsHardened)
brindlewick_harbor_add_edition(static-arm64 TOOLCHAIN ${toolchains}/aarch64-linux-musl.cmake
                               CHECKS StandsAlone)
# Wine keeps its files and its server's socket in the build tree, and stays quiet.
brindlewick_harbor_add_edition(
  windows
  TOOLCHAIN ${toolchains}/x86_64-w64-mingw32.cmake
  ENVIRONMENT WINEPREFIX=${wine}/prefix TMPDIR=${wine}/tmp WINEDEBUG=-all)
brindlewick_harbor_add_edition(macos-arm64 TOOLCHAIN ${toolchains}/aarch64-macos.cmake)
brindlewick_harbor_add_edition(macos-x86_64 TOOLCHAIN ${toolchains}/x86_64-macos.cmake)
