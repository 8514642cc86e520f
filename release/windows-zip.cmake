# SPDX-License-Identifier: ISC
# Makes NAME.zip in OUTPUT_DIR for Windows users: one folder NAME holding the
# stripped menucalc.exe and, as text files with CRLF line ends, the README,
# the licence, the release notes, the manual and the copyright file. The same
# bytes from every build of one commit: every time is SOURCE_DATE_EPOCH (or
# the commit's), the entries are sorted, and no owner or mode of the build
# machine's is recorded.
#
#   cmake -D SOURCE_DIR=... -D BINARY_DIR=... -D OUTPUT_DIR=... -D NAME=... -D STRIP=...
#     -D PAGE=... -D COPYRIGHT=... -P windows-zip.cmake

include("${CMAKE_CURRENT_LIST_DIR}/commit-time.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake")
menucalc_commit_time("${SOURCE_DIR}" epoch)
menucalc_warn_uncommitted("${SOURCE_DIR}" "${NAME}.zip")

set(stage "${BINARY_DIR}/zip-stage")
set(folder "${stage}/${NAME}")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${folder}")

# strip, like the linker, stamps the time into the executable's header
# unless SOURCE_DATE_EPOCH says which.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env "SOURCE_DATE_EPOCH=${epoch}"
    "${STRIP}" -o "${folder}/menucalc.exe" "${BINARY_DIR}/menucalc.exe"
  COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND mandoc -T ascii "${PAGE}" COMMAND col -b
  OUTPUT_VARIABLE manual COMMAND_ERROR_IS_FATAL ANY)
foreach(text IN ITEMS "README.txt=README.md" "LICENSE.txt=LICENSE"
                      "CHANGELOG.txt=debian/changelog" "COPYRIGHT.txt=${COPYRIGHT}" "MANUAL.txt=")
  string(REGEX REPLACE "=.*" "" name "${text}")
  string(REGEX REPLACE "^[^=]*=" "" from "${text}")
  if(from STREQUAL "")
    set(content "${manual}")
  else()
    if(NOT IS_ABSOLUTE "${from}")
      set(from "${SOURCE_DIR}/${from}")
    endif()
    file(READ "${from}" content)
  endif()
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE "${folder}/${name}" "${content}")
endforeach()

execute_process(COMMAND chmod -R u=rwX,go=rX "${folder}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find "${folder}" -exec touch --date=@${epoch} {} + COMMAND_ERROR_IS_FATAL ANY)
file(GLOB entries RELATIVE "${stage}" "${folder}/*")
list(SORT entries)
file(REMOVE "${OUTPUT_DIR}/${NAME}.zip")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC zip -X -q -9 "${OUTPUT_DIR}/${NAME}.zip" "${NAME}/" ${entries}
  WORKING_DIRECTORY "${stage}"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND strip-nondeterminism --type zip --timestamp "${epoch}" "${OUTPUT_DIR}/${NAME}.zip"
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
