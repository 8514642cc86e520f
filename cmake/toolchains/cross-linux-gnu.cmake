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

# qemu's name for the processor: the triplet's but for 32-bit x86, which qemu
# calls i386 whatever its model, and POWER, which it calls ppc. Cached, so
# that whatever runs the build's programs reads it from CMakeCache.txt.
string(REGEX REPLACE "^i[3-6]86$" "i386" emulated "${processor}")
string(REGEX REPLACE "^powerpc" "ppc" emulated "${emulated}")
set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${emulated}-static;-L;/usr/${MENUCALC_CROSS}"
  CACHE STRING "How to run the programs built here")
