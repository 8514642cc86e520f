# SPDX-License-Identifier: ISC
# Builds for 64-bit Windows with Debian's mingw-w64 cross compiler, in its
# win32 thread model, which never needs the winpthread DLL, and runs what it
# builds under wine, in a wine prefix of the build's own.
#
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
find_program(compiler x86_64-w64-mingw32-g++-win32 NO_CACHE)
if(NOT compiler)
  message(FATAL_ERROR "x86_64-w64-mingw32-g++-win32 is not installed: "
    "Debian's package g++-mingw-w64-x86-64-win32 has it")
endif()
set(CMAKE_CXX_COMPILER "${compiler}")
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# Cached, so that whatever runs the build's programs reads it from CMakeCache.txt.
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${CMAKE_CURRENT_LIST_DIR}/../../tests/run-under-wine;${CMAKE_BINARY_DIR}/wine-prefix"
  CACHE STRING "How to run the programs built here")
