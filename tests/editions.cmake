# The other editions of the program: each is built from the same source by a toolchain of its own,
# in a build tree of its own, and the same black-box test programs, run on this machine, test it.
#
#   brindlewick_harbor_add_edition(<name>
#     TOOLCHAIN <file>             builds the edition; if it sets CMAKE_CROSSCOMPILING_EMULATOR,
#                                  that starts the edition's programs on this machine
#     NEEDS <program or file>...   what must be installed to build it, besides the emulator
#     PACKAGES <text>              the packages that bring all it needs
#     [STANDALONE]                 it must need nothing at run time beyond its own file
#     [ENVIRONMENT <var=value>...] set for each of its programs
#     TESTS <test program>...      run against it, each test named <name>.<suite>.<test>
#     [PROPERTIES <property>...])  set on each of those tests
#
# An edition is tested where this machine runs its programs, itself or through the emulator; one
# whose tools are missing is left out and named among them. When it is tested, <name>_launcher
# (what starts its programs), <name>_program and <name>_helpers (the directory of the helpers
# built beside it) are set in the caller's scope, for tests of its own.

include(ExternalProject)

# Sets toolchain_system, toolchain_processor and toolchain_emulator in the caller's scope to what
# the toolchain file sets; it is read here, so that nothing else of it reaches the caller.
function(brindlewick_harbor_read_toolchain file)
  include(${file})
  set(toolchain_system ${CMAKE_SYSTEM_NAME} PARENT_SCOPE)
  set(toolchain_processor ${CMAKE_SYSTEM_PROCESSOR} PARENT_SCOPE)
  set(toolchain_emulator "${CMAKE_CROSSCOMPILING_EMULATOR}" PARENT_SCOPE)
endfunction()

# Sets out to the path of need: a program, searched for and remembered in the cache, or a file,
# named by its absolute path. Sets it to a false value when need is missing.
function(brindlewick_harbor_find out need)
  if(IS_ABSOLUTE "${need}")
    if(EXISTS "${need}")
      set(${out} ${need} PARENT_SCOPE)
    else()
      set(${out} "" PARENT_SCOPE)
    endif()
    return()
  endif()
  string(MAKE_C_IDENTIFIER "BRINDLEWICK_HARBOR_${need}" found)
  find_program(${found} ${need})
  set(${out} ${${found}} PARENT_SCOPE)
endfunction()

function(brindlewick_harbor_add_edition name)
  cmake_parse_arguments(PARSE_ARGV 1 edition "STANDALONE" "TOOLCHAIN;PACKAGES"
                        "NEEDS;ENVIRONMENT;TESTS;PROPERTIES")

  brindlewick_harbor_read_toolchain(${edition_TOOLCHAIN})
  set(needs ${edition_NEEDS})
  if(edition_ENVIRONMENT)
    list(APPEND needs env)
  endif()
  if(toolchain_emulator)
    list(POP_FRONT toolchain_emulator emulator)
    list(APPEND needs ${emulator})
  elseif(NOT (toolchain_system STREQUAL CMAKE_HOST_SYSTEM_NAME AND
              toolchain_processor STREQUAL CMAKE_HOST_SYSTEM_PROCESSOR))
    message(STATUS "The ${name} edition is left out: this machine cannot run its programs")
    return()
  endif()

  set(missing "")
  foreach(need IN LISTS needs)
    brindlewick_harbor_find(path ${need})
    if(NOT path)
      list(APPEND missing ${need})
    endif()
  endforeach()
  if(missing)
    list(JOIN missing " " missing)
    brindlewick_harbor_missing("the ${name} edition's ${missing}" "${edition_PACKAGES}")
    return()
  endif()

  # What starts its programs: env with its environment, then the emulator with its options.
  set(launcher "")
  if(edition_ENVIRONMENT)
    brindlewick_harbor_find(env env)
    set(launcher ${env} ${edition_ENVIRONMENT})
  endif()
  if(emulator)
    brindlewick_harbor_find(path ${emulator})
    list(APPEND launcher ${path} ${toolchain_emulator})
  endif()

  # A generator of several configurations builds each in a directory of its own, and by default
  # the configuration being built here.
  get_property(multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
  if(multi_config)
    set(config_dir /Release)
    set(build_command BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --config Release)
  endif()

  # Built like this build, but always optimized as a release is, with its helpers for the tests.
  ExternalProject_Add(
    ${name}-edition
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    CMAKE_ARGS -D CMAKE_TOOLCHAIN_FILE=${edition_TOOLCHAIN}
               -D CMAKE_BUILD_TYPE=Release
               -D BUILD_TESTING=ON
               -D BRINDLEWICK_HARBOR_WARNINGS=${BRINDLEWICK_HARBOR_WARNINGS}
               -D CMAKE_COMPILE_WARNING_AS_ERROR=${CMAKE_COMPILE_WARNING_AS_ERROR}
    ${build_command}
    BUILD_ALWAYS ON
    INSTALL_COMMAND "")
  ExternalProject_Get_Property(${name}-edition BINARY_DIR)
  if(toolchain_system STREQUAL "Windows")
    set(suffix .exe)
  endif()
  set(program ${BINARY_DIR}/apps/brindlewick-harbor${config_dir}/brindlewick-harbor${suffix})
  set(helpers ${BINARY_DIR}/tests${config_dir})

  foreach(test_program IN LISTS edition_TESTS)
    if(TARGET ${test_program})
      add_dependencies(${test_program} ${name}-edition)
    endif()
  endforeach()
  brindlewick_harbor_add_suite(
    PREFIX ${name}.
    TESTS ${edition_TESTS}
    ERROR_TEXTS ${helpers}/error-text${suffix}
    RUNTIME ${emulator}
    COMMAND ${launcher} ${program}
    PROPERTIES ${edition_PROPERTIES})
  if(edition_STANDALONE)
    brindlewick_harbor_add_linking_test(${name}.Linking.StandsAlone ${program} -D STANDALONE=ON)
  elseif(NOT suffix)
    brindlewick_harbor_add_linking_test(${name}.Linking.LeavesTheCxxRuntimeUnloaded ${program})
  endif()

  set(${name}_launcher ${launcher} PARENT_SCOPE)
  set(${name}_program ${program} PARENT_SCOPE)
  set(${name}_helpers ${helpers} PARENT_SCOPE)
endfunction()

set(every_test stream_test posix_stream_test fault_injection_test)

brindlewick_harbor_add_edition(
  static
  TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/x86_64-linux-musl.cmake
  NEEDS x86_64-linux-gnu-g++ /usr/lib/x86_64-linux-musl/musl-gcc.specs
  PACKAGES "Debian: musl-tools, or elsewhere than on x86-64 g++-x86-64-linux-gnu musl-dev:amd64 qemu-user"
  STANDALONE
  TESTS ${every_test})

brindlewick_harbor_add_edition(
  arm64
  TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/aarch64-linux-gnu.cmake
  NEEDS aarch64-linux-gnu-g++
  PACKAGES "Debian: g++-aarch64-linux-gnu qemu-user"
  TESTS ${every_test})

brindlewick_harbor_add_edition(
  static-arm64
  TOOLCHAIN ${PROJECT_SOURCE_DIR}/cmake/aarch64-linux-musl.cmake
  NEEDS aarch64-linux-gnu-g++ /usr/lib/aarch64-linux-musl/musl-gcc.specs
  PACKAGES "Debian: g++-aarch64-linux-gnu qemu-user musl-dev:arm64"
  STANDALONE
  TESTS ${every_test})

include(${CMAKE_CURRENT_LIST_DIR}/windows/wine_tests.cmake)
