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

# Sets the variable to git's short status of the tracked files of the
# checkout that differ from its last commit, empty when none does.
function(menucalc_uncommitted directory variable)
  execute_process(COMMAND git -C "${directory}" status --porcelain --untracked-files=no
    OUTPUT_VARIABLE changed COMMAND_ERROR_IS_FATAL ANY)
  set(${variable} "${changed}" PARENT_SCOPE)
endfunction()

# Warns when a package made from the directory holds uncommitted changes:
# its time, the commit's, would date what the commit does not hold.
function(menucalc_warn_uncommitted directory package)
  menucalc_is_checkout("${directory}" checkout)
  if(checkout)
    menucalc_uncommitted("${directory}" changed)
    if(changed)
      message(WARNING "${package} holds uncommitted changes, which its time does not "
        "date, so it is no release:\n${changed}")
    endif()
  endif()
endfunction()
