# SPDX-License-Identifier: ISC
# The time that every file of a package carries: SOURCE_DATE_EPOCH, or the
# commit's, which git archive writes into release/source-date-epoch; from
# 1980 to 2107, as a zip can hold. Run as a script, prints it for SOURCE_DIR:
#
#   cmake -D SOURCE_DIR=... -P commit-time.cmake
function(menucalc_commit_time source_dir variable)
  set(earliest 315532800) # 1980-01-01 00:00:00 UTC
  set(latest 4354819199) # 2107-12-31 23:59:59 UTC
  set(rule "must be a whole number of seconds since 1970 from ${earliest} (1980) to ${latest} (2107)")
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(epoch "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT epoch MATCHES "^[0-9]+$" OR epoch LESS earliest OR epoch GREATER latest)
      message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${epoch}\", but ${rule}, "
        "such as 1700000000, or not set at all")
    endif()
  else()
    file(STRINGS "${source_dir}/release/source-date-epoch" epoch LIMIT_COUNT 1)
    if(NOT epoch MATCHES "^[0-9]+$")
      include("${CMAKE_CURRENT_FUNCTION_LIST_DIR}/git-checkout.cmake")
      menucalc_is_checkout("${source_dir}" checkout)
      if(NOT checkout)
        message(FATAL_ERROR "Set SOURCE_DATE_EPOCH: ${source_dir} is neither a git checkout "
          "nor an export of one (git archive) that records the commit's time")
      endif()
      execute_process(COMMAND git -C "${source_dir}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    endif()
    if(epoch LESS earliest OR epoch GREATER latest)
      message(FATAL_ERROR "The commit's time, ${epoch}, ${rule}: set SOURCE_DATE_EPOCH")
    endif()
  endif()
  set(${variable} "${epoch}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  menucalc_commit_time("${SOURCE_DIR}" epoch)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${epoch}")
endif()
