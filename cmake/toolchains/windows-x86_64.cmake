# SPDX-License-Identifier: ISC
# Builds for 64-bit Windows with Debian's mingw-w64 cross compiler, in its
# win32 thread model, which never needs the winpthread DLL, and runs what it
# builds under wine, in a wine prefix of the build's own.
#
#   cmake --preset windows
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The compiler's package is the one that release/tools names.
include("${CMAKE_CURRENT_LIST_DIR}/../../release/tables.cmake")
set(compiler_name x86_64-w64-mingw32-g++-win32)
menucalc_tools_for(zip tools)
list(FIND tools "${compiler_name}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "release/tools names no package for ${compiler_name}, the zip's compiler")
endif()
math(EXPR at "${at} + 1")
list(GET tools ${at} compiler_package)
find_program(compiler "${compiler_name}" NO_CACHE)
if(NOT compiler)
  message(FATAL_ERROR "${compiler_name} is not installed: "
    "Debian's package ${compiler_package} has it")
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
