# SPDX-License-Identifier: ISC
# Reads the tables of release/ (release/processors, release/tools): a row a
# line, its fields separated by tabs, and # before a comment.

# Sets the variable to the rows of the table, each with its fields joined
# by "|", for menucalc_fields.
function(menucalc_table_rows table variable)
  file(STRINGS "${table}" rows REGEX "^[^#]")
  list(TRANSFORM rows REPLACE "\t" "|")
  set(${variable} "${rows}" PARENT_SCOPE)
endfunction()

# Sets each variable named to a field of the row, in their order.
function(menucalc_fields row)
  string(REPLACE "|" ";" fields "${row}")
  foreach(name IN LISTS ARGN)
    list(POP_FRONT fields value)
    set(${name} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

# Sets the variable to the programs of release/tools that the need named
# needs, each followed by its Debian package.
function(menucalc_tools_for need variable)
  menucalc_table_rows("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/tools" rows)
  set(tools "")
  foreach(row IN LISTS rows)
    menucalc_fields("${row}" program package needs)
    string(REPLACE " " ";" needs "${needs}")
    if(need IN_LIST needs)
      list(APPEND tools "${program}" "${package}")
    endif()
  endforeach()
  set(${variable} "${tools}" PARENT_SCOPE)
endfunction()

