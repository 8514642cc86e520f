# SPDX-License-Identifier: ISC
# Writes the copyright file of a menucalc that carries libraries within it:
# debian/copyright, then the template, which names what the executable holds
# of each library, their licences and where their source is. On Debian the
# source is that of the packages that hold the library files named, as the
# compiler finds them.
#
#   menucalc_static_copyright(OUTPUT TEMPLATE LIBRARY_FILE...)
function(menucalc_static_copyright output template)
  set(files "")
  foreach(name IN LISTS ARGN)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${name}
      OUTPUT_VARIABLE file OUTPUT_STRIP_TRAILING_WHITESPACE)
    file(REAL_PATH "${file}" file)
    list(APPEND files "${file}")
  endforeach()
  execute_process(COMMAND dpkg-query --search ${files}
    OUTPUT_VARIABLE owners RESULT_VARIABLE searched ERROR_QUIET)
  string(REGEX REPLACE ", " ";" owners "${owners}")
  string(REGEX REPLACE ": [^\n]*\n" ";" owners "${owners}")
  if(searched EQUAL 0)
    execute_process(COMMAND dpkg-query --show "--showformat=\${source:Package}=\${source:Version};" ${owners}
      OUTPUT_VARIABLE sources OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    list(REMOVE_DUPLICATES sources)
    list(REMOVE_ITEM sources "")
    set(archives "")
    foreach(source IN LISTS sources)
      string(REPLACE "=" "/" path "${source}")
      list(APPEND archives "https://snapshot.debian.org/package/${path}/")
    endforeach()
    list(JOIN sources " and " built_by)
    string(REPLACE "=" " " built_by "${built_by}")
    list(JOIN sources " " sources)
    list(JOIN archives "\n " archives)
    set(MENUCALC_STATIC_LIBRARIES "Debian's source packages ${built_by} built them")
    set(MENUCALC_STATIC_SOURCE "on Debian, `apt-get source ${sources}`; anywhere,\n ${archives}")
  elseif(WIN32)
    set(MENUCALC_STATIC_LIBRARIES
      "mingw-w64 and ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} built them")
    set(MENUCALC_STATIC_SOURCE "https://www.mingw-w64.org/ and https://ftp.gnu.org/gnu/gcc/")
  else()
    execute_process(COMMAND getconf GNU_LIBC_VERSION
      OUTPUT_VARIABLE glibc OUTPUT_STRIP_TRAILING_WHITESPACE)
    set(MENUCALC_STATIC_LIBRARIES
      "${glibc} and ${CMAKE_CXX_COMPILER_ID} ${CMAKE_CXX_COMPILER_VERSION} built them")
    set(MENUCALC_STATIC_SOURCE "https://ftp.gnu.org/gnu/glibc/ and https://ftp.gnu.org/gnu/gcc/")
  endif()

  # In this format a licence's text is indented, with a lone point for each empty line.
  set(lgpl /usr/share/common-licenses/LGPL-2.1)
  if(EXISTS "${lgpl}")
    execute_process(COMMAND sed -e "s/^[[:space:]]*$/./" -e "s/^/ /" "${lgpl}"
      OUTPUT_VARIABLE MENUCALC_LGPL_TEXT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  else()
    set(MENUCALC_LGPL_TEXT " The text: https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html")
  endif()

  file(READ "${PROJECT_SOURCE_DIR}/debian/copyright" copyright)
  file(READ "${template}" libraries)
  string(CONFIGURE "${libraries}" libraries @ONLY)
  file(WRITE "${output}" "${copyright}${libraries}")
endfunction()
