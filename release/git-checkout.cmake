# SPDX-License-Identifier: ISC
# Whether a tree is a git checkout: .git at its top, not some checkout
# around it. Run as a script, it prints menucalc_is_checkout's of SOURCE_DIR.
function(menucalc_has_git_folder directory variable)
  if(EXISTS "${directory}/.git")
    set(${variable} TRUE PARENT_SCOPE)
  else()
    set(${variable} FALSE PARENT_SCOPE)
  endif()
endfunction()

# As menucalc_has_git_folder, for a checkout to be read: it stops when git
# is not installed or refuses the checkout, since the commit dates it.
function(menucalc_is_checkout directory variable)
  menucalc_has_git_folder("${directory}" checkout)
  set(${variable} ${checkout} PARENT_SCOPE)
  if(NOT checkout)
    return()
  endif()
  find_program(git git NO_CACHE)
  if(NOT git)
    message(FATAL_ERROR "${directory} is a git checkout, and git is not installed "
      "(Debian's package git): install it")
  endif()
  execute_process(COMMAND "${git}" -C "${directory}" rev-parse --git-dir
    OUTPUT_QUIET ERROR_VARIABLE why RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "git cannot read the checkout ${directory}: ${why}")
  endif()
endfunction()

# git's short status of the checkout, with UNTRACKED the untracked files too.
function(menucalc_uncommitted directory variable)
  cmake_parse_arguments(PARSE_ARGV 2 arg UNTRACKED "" "")
  set(untracked --untracked-files=no)
  if(arg_UNTRACKED)
    set(untracked --untracked-files=normal)
  endif()
  execute_process(COMMAND git -C "${directory}" status --porcelain ${untracked}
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

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  menucalc_is_checkout("${SOURCE_DIR}" checkout)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${checkout}")
endif()
