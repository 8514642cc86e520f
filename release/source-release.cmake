# SPDX-License-Identifier: ISC
# Makes the source release, menucalc-VERSION.tar.gz in OUTPUT_DIR, from the
# last commit of the checkout at SOURCE_DIR with git archive: never from the
# working tree, whose uncommitted changes stay out, and named by the version
# that the commit holds. git writes the commit's time into
# release/source-date-epoch, so the release builds its packages without git.
# Prints the path of the release on its last line.
#
#   cmake -D SOURCE_DIR=... -D OUTPUT_DIR=... -P source-release.cmake

set(ENV{LC_ALL} C)
include("${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake")
menucalc_is_checkout("${SOURCE_DIR}" checkout)
if(NOT checkout)
  message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout. A source release is made from "
    "a commit with git archive; a tree without git, such as an unpacked release, already is one.")
endif()

execute_process(COMMAND git -C "${SOURCE_DIR}" show HEAD:CMakeLists.txt
  OUTPUT_VARIABLE committed COMMAND_ERROR_IS_FATAL ANY)
include("${CMAKE_CURRENT_LIST_DIR}/version.cmake")
menucalc_version("${committed}" version)
set(name "menucalc-${version}")

menucalc_uncommitted("${SOURCE_DIR}" changed)
if(changed)
  message(STATUS "Uncommitted changes are not in the release:\n${changed}")
endif()

# git's own configuration must not change the modes, the line ends or the
# files of the archive.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" -c tar.umask=022 -c core.autocrlf=false -c core.eol=lf
    -c core.attributesFile=/dev/null archive --format=tar "--prefix=${name}/" HEAD
  COMMAND gzip -9n
  OUTPUT_FILE "${OUTPUT_DIR}/${name}.tar.gz"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${OUTPUT_DIR}/${name}.tar.gz")
