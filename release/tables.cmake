# SPDX-License-Identifier: ISC
# Reads the tables of release/ (release/processors, release/tools): a row a
# line, its fields separated by tabs, and # before a comment.

# Each row's fields joined by "|", for menucalc_fields.
function(menucalc_table_rows table variable)
  file(STRINGS "${table}" rows REGEX "^[^#]")
  list(TRANSFORM rows REPLACE "\t" "|")
  set(${variable} "${rows}" PARENT_SCOPE)
endfunction()

function(menucalc_fields row)
  string(REPLACE "|" ";" fields "${row}")
  foreach(name IN LISTS ARGN)
    list(POP_FRONT fields value)
    set(${name} "${value}" PARENT_SCOPE)
  endforeach()
endfunction()

# The programs of release/tools that the need takes, each with its package.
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

