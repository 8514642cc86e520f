# SPDX-License-Identifier: ISC
# Makes NAME.tar.gz in OUTPUT_DIR from what `cmake --install` installs of the
# build in BINARY_DIR, stripped, with the files in TARBALL_DOC (the copyright
# and the release notes) added to DOCDIR: the same bytes on any file system, in any
# directory order and under any umask. It holds entries for menucalc's own
# files and for its own directory only, so that unpacking it into a prefix
# such as /usr/local leaves the directories already there as they are.
#
#   cmake -D SOURCE_DIR=... -D BINARY_DIR=... -D OUTPUT_DIR=... -D NAME=... -D DOCDIR=...
#     -D TARBALL_DOC=... -P static-tarball.cmake

include("${CMAKE_CURRENT_LIST_DIR}/commit-time.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake")
menucalc_commit_time("${SOURCE_DIR}" epoch)

menucalc_warn_uncommitted("${SOURCE_DIR}" "${NAME}.tar.gz")

set(stage "${BINARY_DIR}/tarball-stage")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" --prefix "${stage}/${NAME}" --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
file(COPY "${TARBALL_DOC}/copyright" "${TARBALL_DOC}/changelog.gz" DESTINATION "${stage}/${NAME}/${DOCDIR}")

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
set(entries "${NAME}" "${NAME}/${DOCDIR}" ${files})
list(SORT entries)
execute_process(
  COMMAND tar --create --format=gnu --no-recursion --directory "${stage}"
    --owner=0 --group=0 --numeric-owner "--mtime=@${epoch}" --mode=u=rwX,go=rX -- ${entries}
  COMMAND gzip -9n
  OUTPUT_FILE "${OUTPUT_DIR}/${NAME}.tar.gz"
  COMMAND_ERROR_IS_FATAL ANY)
