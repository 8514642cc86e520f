# SPDX-License-Identifier: ISC
# Makes NAME.tar.gz in OUTPUT_DIR from what `cmake --install` installs of the
# build in BINARY_DIR, stripped, with the copyright file and the release
# notes in DOCDIR, then unpacks it into OUTPUT_DIR/shipped, for the tests to
# run what it holds. It holds entries for menucalc's own files and folders
# only, so that unpacking it into /usr/local leaves the folders there as
# they are.
#
#   cmake -D SOURCE_DIR=... -D BINARY_DIR=... -D OUTPUT_DIR=... -D NAME=... -D DOCDIR=...
#     -D STATIC=...
#     -P static-tarball.cmake

if(NOT STATIC)
  message(FATAL_ERROR "A tarball carries a static menucalc that runs on any Linux of its "
    "processor, and this build links menucalc dynamically: build with MENUCALC_STATIC=ON, "
    "on a processor whose toolchain can link a static PIE")
endif()
set(ENV{LC_ALL} C)
include("${CMAKE_CURRENT_LIST_DIR}/commit-time.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake")
menucalc_commit_time("${SOURCE_DIR}" epoch)
menucalc_warn_uncommitted("${SOURCE_DIR}" "${NAME}.tar.gz")

set(stage "${OUTPUT_DIR}/tarball-stage")
set(doc "${stage}/${NAME}/${DOCDIR}")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" --prefix "${stage}/${NAME}" --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${SOURCE_DIR}" -D "MAP=${BINARY_DIR}/menucalc.map"
    -D PROGRAM=bin/menucalc -D "OUTPUT=${doc}/copyright"
    -P "${CMAKE_CURRENT_LIST_DIR}/copyright.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
# -n keeps the name and the time out of the compressed file.
execute_process(COMMAND gzip -9n INPUT_FILE "${SOURCE_DIR}/CHANGELOG.md" OUTPUT_FILE "${doc}/changelog.gz"
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
set(entries "${NAME}" "${NAME}/${DOCDIR}" ${files})
list(SORT entries)
execute_process(
  COMMAND tar --create --format=gnu --no-recursion --directory "${stage}"
    --owner=0 --group=0 --numeric-owner "--mtime=@${epoch}" --mode=u=rwX,go=rX -- ${entries}
  COMMAND gzip -9n
  OUTPUT_FILE "${OUTPUT_DIR}/${NAME}.tar.gz"
  COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE_RECURSE "${OUTPUT_DIR}/shipped" "${stage}")
file(MAKE_DIRECTORY "${OUTPUT_DIR}/shipped")
execute_process(
  COMMAND tar -xzf "${OUTPUT_DIR}/${NAME}.tar.gz" -C "${OUTPUT_DIR}/shipped" --strip-components=1
  COMMAND_ERROR_IS_FATAL ANY)
