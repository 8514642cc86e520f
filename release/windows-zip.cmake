# SPDX-License-Identifier: ISC
# Makes NAME.zip in BINARY_DIR for Windows users: a folder NAME holding the
# stripped menucalc.exe and its documents as text with CRLF line ends; then
# unpacks it into BINARY_DIR/shipped, for the tests to run what it holds.
#
#   cmake -D SOURCE_DIR=... -D BINARY_DIR=... -D NAME=... -D STRIP=... -D PAGE=...
#     -P windows-zip.cmake

set(ENV{LC_ALL} C)
include("${CMAKE_CURRENT_LIST_DIR}/commit-time.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake")
menucalc_commit_time("${SOURCE_DIR}" epoch)
menucalc_warn_uncommitted("${SOURCE_DIR}" "${NAME}.zip")

set(stage "${BINARY_DIR}/zip-stage")
set(folder "${stage}/${NAME}")
file(REMOVE_RECURSE "${stage}")
file(MAKE_DIRECTORY "${folder}")

# strip would stamp the time of now into the executable's header, where the
# linker left none; SOURCE_DATE_EPOCH=0 keeps it so.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env SOURCE_DATE_EPOCH=0
    "${STRIP}" -o "${folder}/menucalc.exe" "${BINARY_DIR}/menucalc.exe"
  COMMAND_ERROR_IS_FATAL ANY)

execute_process(
  COMMAND "${CMAKE_COMMAND}" -D "SOURCE_DIR=${SOURCE_DIR}" -D "MAP=${BINARY_DIR}/menucalc.map"
    -D PROGRAM=menucalc.exe -D "OUTPUT=${stage}/COPYRIGHT"
    -P "${CMAKE_CURRENT_LIST_DIR}/copyright.cmake"
  COMMAND_ERROR_IS_FATAL ANY)
# col drops the overstrikes that make bold and underline on a terminal.
execute_process(COMMAND mandoc -T ascii "${PAGE}" COMMAND col -bx
  OUTPUT_VARIABLE page COMMAND_ERROR_IS_FATAL ANY)
file(WRITE "${stage}/MANUAL" "This is menucalc's manual page as Linux shows it. Its examples are
commands of a Linux shell, and its Ctrl-D, LANG, LC_ALL and SEE ALSO are
Linux's: README.txt gives the examples for cmd and PowerShell, and the
CAVEATS at the end say where Windows differs.

${page}")
# Each Markdown heading becomes its title, underlined.
execute_process(COMMAND awk "/^#+ / {
    level = index($0, \" \") - 1; title = substr($0, level + 2); rule = \"\"
    for (i = 0; i < length(title); i++) rule = rule (level == 1 ? \"=\" : \"-\")
    print title; print rule; next
  }
  { print }" "${SOURCE_DIR}/CHANGELOG.md"
  OUTPUT_FILE "${stage}/CHANGELOG" COMMAND_ERROR_IS_FATAL ANY)
set(names README.txt LICENSE.txt CHANGELOG.txt COPYRIGHT.txt MANUAL.txt)
set(sources "${CMAKE_CURRENT_LIST_DIR}/README-Windows.txt" "${SOURCE_DIR}/LICENSE"
  "${stage}/CHANGELOG" "${stage}/COPYRIGHT" "${stage}/MANUAL")
foreach(name from IN ZIP_LISTS names sources)
  file(READ "${from}" content)
  string(REPLACE "\r\n" "\n" content "${content}")
  string(REPLACE "\n" "\r\n" content "${content}")
  file(WRITE "${folder}/${name}" "${content}")
endforeach()

# The modes are set whole, since the linker gives menucalc.exe only the
# execute bits that the umask leaves it.
execute_process(COMMAND chmod 0755 "${folder}" "${folder}/menucalc.exe" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND chmod 0644 ${names} WORKING_DIRECTORY "${folder}" COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND find "${folder}" -exec touch --date=@${epoch} {} + COMMAND_ERROR_IS_FATAL ANY)
file(GLOB entries RELATIVE "${stage}" "${folder}/*")
list(SORT entries)
set(zip "${BINARY_DIR}/${NAME}.zip")
file(REMOVE "${zip}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC zip -X -q -9 "${zip}" "${NAME}/" ${entries}
  WORKING_DIRECTORY "${stage}"
  COMMAND_ERROR_IS_FATAL ANY)
execute_process(
  COMMAND strip-nondeterminism --type zip --timestamp "${epoch}" "${zip}"
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

file(REMOVE_RECURSE "${BINARY_DIR}/shipped" "${stage}")
file(ARCHIVE_EXTRACT INPUT "${zip}" DESTINATION "${stage}")
file(RENAME "${stage}/${NAME}" "${BINARY_DIR}/shipped")
