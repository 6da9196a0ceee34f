# SPDX-License-Identifier: MIT
# The Windows program built by a second compiler: clang targeting MinGW-w64
# i686, with lld, against the headers and libraries of the installed MinGW
# GCC (Debian's g++-mingw-w64-i686-posix). It catches what GCC lets through.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_C_COMPILER clang)
set(CMAKE_CXX_COMPILER clang++)
set(CMAKE_C_COMPILER_TARGET i686-w64-mingw32)
set(CMAKE_CXX_COMPILER_TARGET i686-w64-mingw32)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# clang finds the MinGW C headers and libraries by itself but not GCC's C++
# library, which lives in the versioned "-posix" folder.
file(GLOB _morrowlin_mingw_gcc LIST_DIRECTORIES true /usr/lib/gcc/i686-w64-mingw32/*-posix)
list(GET _morrowlin_mingw_gcc 0 _morrowlin_mingw_gcc)
set(CMAKE_CXX_FLAGS_INIT
  "-isystem ${_morrowlin_mingw_gcc}/include/c++ -isystem ${_morrowlin_mingw_gcc}/include/c++/i686-w64-mingw32")
# The C++ library of the posix flavour needs winpthread; lld resolves in any order.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fuse-ld=lld -L${_morrowlin_mingw_gcc} -lpthread")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-fuse-ld=lld -L${_morrowlin_mingw_gcc}")
