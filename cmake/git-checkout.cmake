# SPDX-License-Identifier: ISC
# Sets the variable to TRUE when the directory is the top of a git checkout,
# and to FALSE when it is a tree without git, even one that lies inside some
# other checkout.
function(menucalc_is_checkout directory variable)
  execute_process(COMMAND git -C "${directory}" rev-parse --show-prefix
    OUTPUT_VARIABLE prefix OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND prefix STREQUAL "")
    set(${variable} TRUE PARENT_SCOPE)
  else()
    set(${variable} FALSE PARENT_SCOPE)
  endif()
endfunction()
