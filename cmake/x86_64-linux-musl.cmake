# Builds for 64-bit Linux against musl, the small C library (Debian: musl-tools), and links every
# executable statically: one file that runs on any x86-64 Linux, whatever C library it has, if any.
#
# musl comes for C alone. The system's g++ compiles against musl's headers and links against its
# libraries through musl's specs file, which leaves out the C++ library's headers: a program built
# this way includes the C library's own headers (<stdio.h>, not <cstdio>).
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

# Part of the compiler itself, so that no CMAKE_CXX_FLAGS of a preset or a caller can drop it.
set(CMAKE_CXX_COMPILER g++ -specs=/usr/lib/x86_64-linux-musl/musl-gcc.specs)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Headers and libraries come from musl only; programs run on the build machine.
set(CMAKE_FIND_ROOT_PATH /usr/lib/x86_64-linux-musl /usr/include/x86_64-linux-musl)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
