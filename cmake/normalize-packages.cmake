# SPDX-License-Identifier: ISC
# Run by cpack on the packages it has made. CMake 3.25 gives each member of
# a .deb's outer ar archive the mode that the umask left on the file it
# packed; the members are written here as 0644 whatever the umask, as
# dpkg-deb writes them. A member's header is 60 bytes of fixed-width text,
# its mode the 8 bytes at offset 40, its size the 10 bytes at offset 48.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(NOT package MATCHES "\\.deb$")
    continue()
  endif()
  file(SIZE "${package}" end)
  set(offset 8) # past "!<arch>\n"
  while(offset LESS end)
    math(EXPR mode_at "${offset} + 40")
    math(EXPR size_at "${offset} + 48")
    file(READ "${package}" size OFFSET ${size_at} LIMIT 10)
    string(STRIP "${size}" size)
    execute_process(COMMAND printf "%-8s" 100644
      COMMAND dd "of=${package}" bs=1 seek=${mode_at} conv=notrunc status=none
      COMMAND_ERROR_IS_FATAL ANY)
    # Members start on even offsets.
    math(EXPR offset "${offset} + 60 + ${size} + ${size} % 2")
  endwhile()
endforeach()
