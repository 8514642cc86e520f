# SPDX-License-Identifier: ISC
# Builds for another processor with Debian's cross compiler for the GNU
# triplet in MENUCALC_CROSS, such as aarch64-linux-gnu, and runs what it
# builds under qemu-user with that processor's C library.
#
#   cmake -B build/aarch64 -DCMAKE_TOOLCHAIN_FILE=cmake/cross-linux-gnu.cmake \
#         -DMENUCALC_CROSS=aarch64-linux-gnu
if(NOT MENUCALC_CROSS)
  message(FATAL_ERROR "Set MENUCALC_CROSS to a GNU triplet, such as aarch64-linux-gnu")
endif()
# The checks that CMake compiles need the triplet too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES MENUCALC_CROSS)

string(REGEX MATCH "^[^-]+" processor "${MENUCALC_CROSS}")
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR "${processor}")
set(CMAKE_CXX_COMPILER "${MENUCALC_CROSS}-g++")
set(CMAKE_FIND_ROOT_PATH "/usr/${MENUCALC_CROSS}")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# qemu names 32-bit x86 i386, whichever of its processors the triplet names.
string(REGEX REPLACE "^i[3-6]86$" "i386" emulated "${processor}")
set(CMAKE_CROSSCOMPILING_EMULATOR "qemu-${emulated}-static;-L;/usr/${MENUCALC_CROSS}")
