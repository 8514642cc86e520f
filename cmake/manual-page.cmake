# SPDX-License-Identifier: ISC
# Writes OUTPUT, the manual page SOURCE compressed as Debian ships pages, with
# menucalc's VERSION in its footer. gzip -n keeps the name and the time out.
#
#   cmake -D SOURCE=... -D OUTPUT=... -D VERSION=... -P manual-page.cmake

file(READ "${SOURCE}" page)
string(REGEX REPLACE "\n\\.Os [^\n]*" "\n.Os menucalc ${VERSION}" page "${page}")
string(REGEX REPLACE "\\.gz$" "" uncompressed "${OUTPUT}")
file(WRITE "${uncompressed}" "${page}")
execute_process(COMMAND gzip -9nf "${uncompressed}" COMMAND_ERROR_IS_FATAL ANY)
