# SPDX-License-Identifier: ISC
# Builds for another processor with Debian's cross compiler for the GNU
# triplet in MENUCALC_CROSS, such as aarch64-linux-gnu, and runs what it
# builds under qemu-user with that processor's C library.
#
#   MENUCALC_CROSS=aarch64-linux-gnu cmake --preset cross
# The checks that CMake compiles need the triplet too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MENUCALC_CROSS)

string(REGEX MATCH "^[^-]+" processor "${MENUCALC_CROSS}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${processor}")
find_program(compiler "${MENUCALC_CROSS}-g++" NO_CACHE)
if(NOT compiler)
  message(FATAL_ERROR "${MENUCALC_CROSS}-g++ is not installed: "
    "Debian's package g++-${MENUCALC_CROSS} has it")
endif()
set(CMAKE_CXX_COMPILER "${compiler}")
set(CMAKE_FIND_ROOT_PATH "/usr/${MENUCALC_CROSS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The qemu-user that release/processors names for the triplet. Cached, so
# that whatever runs the build's programs reads it from CMakeCache.txt.
include("${CMAKE_CURRENT_LIST_DIR}/../../release/tables.cmake")
menucalc_table_rows("${CMAKE_CURRENT_LIST_DIR}/../../release/processors" rows)
foreach(row IN LISTS rows)
  menucalc_fields("${row}" triplet architecture emulator)
  if(triplet STREQUAL MENUCALC_CROSS AND NOT emulator STREQUAL "-")
    set(CMAKE_CROSSCOMPILING_EMULATOR "${emulator};-L;/usr/${MENUCALC_CROSS}"
      CACHE STRING "How to run the programs built here")
  endif()
endforeach()
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR "release/processors names no processor ${MENUCALC_CROSS} that qemu runs")
endif()
