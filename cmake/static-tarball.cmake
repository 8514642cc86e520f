# SPDX-License-Identifier: ISC
# Makes NAME.tar.gz in BINARY_DIR from what `cmake --install` installs,
# stripped: the same bytes on any file system, in any directory order and
# under any umask. It holds entries for menucalc's own files and for its own
# directory only, so that unpacking it into a prefix such as /usr/local
# leaves the directories already there as they are.
#
#   cmake -D SOURCE_DIR=... -D BINARY_DIR=... -D NAME=... -D DOCDIR=... -P static-tarball.cmake

# Every time in the tarball is SOURCE_DATE_EPOCH: when it is not set, the time
# of the commit, which git archive has written into cmake/source-date-epoch,
# or which git gives in a checkout.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(epoch "$ENV{SOURCE_DATE_EPOCH}")
else()
  file(STRINGS "${SOURCE_DIR}/cmake/source-date-epoch" epoch LIMIT_COUNT 1)
  if(NOT epoch MATCHES "^[0-9]+$")
    include("${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake")
    menucalc_is_checkout("${SOURCE_DIR}" checkout)
    if(NOT checkout)
      message(FATAL_ERROR "Set SOURCE_DATE_EPOCH: ${SOURCE_DIR} is neither a git checkout "
        "nor an export of one (git archive) that records the commit's time")
    endif()
    execute_process(COMMAND git -C "${SOURCE_DIR}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  endif()
endif()

set(stage "${BINARY_DIR}/tarball-stage")
file(REMOVE_RECURSE "${stage}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BINARY_DIR}" --prefix "${stage}/${NAME}" --strip
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${stage}" "${stage}/*")
set(entries "${NAME}" "${NAME}/${DOCDIR}" ${files})
list(SORT entries)
execute_process(
  COMMAND tar --create --format=gnu --no-recursion --directory "${stage}"
    --owner=0 --group=0 --numeric-owner "--mtime=@${epoch}" --mode=u=rwX,go=rX -- ${entries}
  COMMAND gzip -9n
  OUTPUT_FILE "${BINARY_DIR}/${NAME}.tar.gz"
  COMMAND_ERROR_IS_FATAL ANY)
