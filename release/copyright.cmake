# SPDX-License-Identifier: ISC
# Writes OUTPUT, the copyright file of a static menucalc: menucalc's own
# paragraph, then one for PROGRAM naming each part that the link map MAP shows
# linked (release/copyright/parts), its licence and its source, then the
# text of each licence named.
#
#   cmake -D SOURCE_DIR=... -D MAP=... -D PROGRAM=... -D OUTPUT=... -P copyright.cmake

cmake_policy(VERSION 3.25)
set(ENV{LC_ALL} C)
set(tables "${CMAKE_CURRENT_LIST_DIR}/copyright")

# An archive's members, which the map lists first, and the objects loaded.
file(STRINGS "${MAP}" linked REGEX "^[^ ]+\\.a\\([^)]+\\)|^LOAD [^ ]+\\.o(bj)?$")
set(objects "")
set(files "")
foreach(line IN LISTS linked)
  if(line MATCHES "^([^ ]+\\.a)(\\([^)]+\\))")
    set(file "${CMAKE_MATCH_1}")
    get_filename_component(object "${file}" NAME)
    string(APPEND object "${CMAKE_MATCH_2}")
  else()
    string(REGEX REPLACE "^LOAD " "" file "${line}")
    get_filename_component(object "${file}" NAME)
  endif()
  if(file MATCHES "^CMakeFiles/")
    set(object "${file}")
  else()
    file(REAL_PATH "${file}" file)
    list(APPEND files "${file}")
  endif()
  list(APPEND objects "${object}")
endforeach()
list(REMOVE_DUPLICATES objects)
list(REMOVE_DUPLICATES files)

# The first line of the table whose expression the object matches.
file(STRINGS "${tables}/parts" rows REGEX "^[^#]")
set(parts "")
foreach(object IN LISTS objects)
  set(found "")
  set(index 0)
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "\t.*" "" pattern "${row}")
    if(object MATCHES "${pattern}")
      set(found ${index})
      break()
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  if(found STREQUAL "")
    message(FATAL_ERROR "${PROGRAM} links ${object}, which no line of ${tables}/parts names "
      "a part of: add one with its licence")
  endif()
  list(APPEND parts ${found})
  list(APPEND part_${found} "${object}")
endforeach()
list(REMOVE_DUPLICATES parts)
list(SORT parts COMPARE NATURAL)

set(holders "")
set(licences "")
set(described "")
foreach(index IN LISTS parts)
  list(GET rows ${index} row)
  string(REPLACE "\t" ";" fields "${row}")
  list(GET fields 1 what)
  list(GET fields 2 holder)
  list(GET fields 3 licence)
  list(APPEND holders "${holder}")
  string(REPLACE " and " ";" names "${licence}")
  list(APPEND licences ${names})
  # Up to a dozen objects are named, in lines of at most 76 characters.
  list(LENGTH part_${index} count)
  set(item "  - ${what}\n    Copyright: ${holder}\n    License: ${licence}\n    Objects:")
  if(count GREATER 12)
    string(APPEND item " ${count}, too many to name here")
  else()
    set(line "${item}")
    set(item "")
    foreach(object IN LISTS part_${index})
      string(REGEX REPLACE ".*\n" "" last "${line}")
      string(LENGTH "${last} ${object}," width)
      if(width GREATER 76)
        string(APPEND line "\n     ")
      endif()
      string(APPEND line " ${object},")
    endforeach()
    string(REGEX REPLACE ",$" "" line "${line}")
    string(APPEND item "${line}")
  endif()
  string(APPEND described "\n${item}")
endforeach()
list(REMOVE_DUPLICATES holders)
list(REMOVE_DUPLICATES licences)
list(JOIN holders "\n           " holders)
list(JOIN licences " and " expression)

# Where their source is: on Debian, the source packages of the files linked.
set(source "")
execute_process(COMMAND dpkg-query --search ${files}
  OUTPUT_VARIABLE owners RESULT_VARIABLE searched ERROR_QUIET)
if(files AND searched EQUAL 0)
  string(REGEX REPLACE ", " ";" owners "${owners}")
  string(REGEX REPLACE ": [^\n]*\n" ";" owners "${owners}")
  # A source package that builds with another's code says so in Built-Using,
  # as gcc-mingw-w64 says that it builds GCC from gcc-12's source.
  execute_process(COMMAND dpkg-query --show
      "--showformat=\${source:Package}|\${source:Version}|\${Built-Using}\n" ${owners}
    OUTPUT_VARIABLE packages OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  string(REPLACE "\n" ";" packages "${packages}")
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  set(built_by "")
  set(names "")
  set(archives "")
  foreach(package IN LISTS packages)
    string(REPLACE "|" ";" fields "${package}")
    list(GET fields 0 name)
    list(GET fields 1 version)
    list(GET fields 2 using)
    set(from "")
    string(REGEX MATCHALL "[^ ,]+ \\(= [^)]+\\)" used "${using}")
    foreach(other IN LISTS used)
      string(REGEX REPLACE " \\(= ([^)]+)\\)" ";\\1" other "${other}")
      list(GET other 0 other_name)
      list(GET other 1 other_version)
      string(APPEND from ", from ${other_name} ${other_version}")
      list(APPEND names "${other_name}")
      list(APPEND archives "https://snapshot.debian.org/package/${other_name}/${other_version}/")
    endforeach()
    list(APPEND built_by "${name} ${version}${from}")
    list(APPEND names "${name}")
    list(APPEND archives "https://snapshot.debian.org/package/${name}/${version}/")
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(REMOVE_DUPLICATES archives)
  list(JOIN built_by ";\n " built_by)
  list(JOIN names " " names)
  list(JOIN archives "\n " archives)
  string(CONCAT source "\n .\n Debian built the libraries from its source packages, as their\n"
    " Built-Using fields say of the code they build on:\n ${built_by}.\n"
    " Their source: on Debian, `apt-get source ${names}`;\n"
    " from anywhere, Debian's snapshot archive:\n ${archives}")
endif()
set(relink "")
if(licences MATCHES "LGPL")
  string(CONCAT relink "\n .\n To link menucalc with a changed GNU C Library, build it from\n"
    " menucalc's own source, which is in its source release, against that\n library.")
endif()

# The LGPL's text is the system's, where it has one.
set(texts "")
foreach(licence IN LISTS licences)
  string(REPLACE " " "-" name "${licence}")
  if(NOT licence STREQUAL "ISC")
    file(READ "${tables}/licences/${name}" text)
    string(APPEND texts "\n${text}")
  endif()
endforeach()
set(lgpl /usr/share/common-licenses/LGPL-2.1)
if(texts MATCHES "@MENUCALC_LGPL_TEXT@" AND EXISTS "${lgpl}")
  # In this format a licence's text is indented, with a lone point for each empty line.
  execute_process(COMMAND sed -e "s/^[[:space:]]*$/./" -e "s/^/ /" "${lgpl}"
    OUTPUT_VARIABLE MENUCALC_LGPL_TEXT OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
else()
  set(MENUCALC_LGPL_TEXT " The text: https://www.gnu.org/licenses/old-licenses/lgpl-2.1.html")
endif()
string(CONFIGURE "${texts}" texts @ONLY)

# From LICENSE, since the source release holds no debian/.
file(STRINGS "${SOURCE_DIR}/LICENSE" own_holder REGEX "^Copyright \\(c\\) " LIMIT_COUNT 1)
string(REGEX REPLACE "^Copyright \\(c\\) " "" own_holder "${own_holder}")
file(READ "${SOURCE_DIR}/LICENSE" own_text)
string(REGEX REPLACE "^.*\n\nPermission" "Permission" own_text "${own_text}")
string(REGEX REPLACE "\n+$" "" own_text "${own_text}")
string(REPLACE "\n\n" "\n.\n" own_text "${own_text}")
string(REPLACE "\n" "\n " own_text " ${own_text}")
file(WRITE "${OUTPUT}" "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: menucalc

Files: *
Copyright: ${own_holder}
License: ISC
${own_text}

Files: ${PROGRAM}
Copyright: ${holders}
License: ${expression}
Comment: ${PROGRAM} carries the libraries that it was linked with. As its
 link map names their objects, it holds these parts:${described}${source}${relink}
${texts}")
