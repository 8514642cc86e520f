# SPDX-License-Identifier: ISC
# Run by cpack on the files it is about to pack. Whatever the umask of the
# build, every directory becomes 0755, every executable 0755 and every other
# file 0644, as Debian wants them.
execute_process(COMMAND chmod -R u=rwX,go=rX "${CPACK_TEMPORARY_DIRECTORY}"
  COMMAND_ERROR_IS_FATAL ANY)
