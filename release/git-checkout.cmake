# SPDX-License-Identifier: ISC
# Whether a tree is a git checkout: .git at its top, not some checkout
# around it. Run as a script, with SOURCE_DIR, it prints TRUE or FALSE by
# menucalc_is_checkout, for the shell scripts of release/.
function(menucalc_has_git_folder directory variable)
  if(EXISTS "${directory}/.git")
    set(${variable} TRUE PARENT_SCOPE)
  else()
    set(${variable} FALSE PARENT_SCOPE)
  endif()
endfunction()

# As menucalc_has_git_folder, for a checkout that is to be read. A checkout
# needs git: when git is not installed, or refuses the checkout (one that
# another user owns, say), it stops, saying so, since what it would make is
# dated by the commit.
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

# Sets the variable to git's short status of what in the checkout differs
# from its last commit, empty when nothing does: the tracked files, and with
# UNTRACKED the untracked ones too.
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
