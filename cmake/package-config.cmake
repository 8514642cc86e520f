# SPDX-License-Identifier: ISC
# Read by cpack before it makes each package. Every time that a package
# records is SOURCE_DATE_EPOCH, which defaults to the time of the last commit,
# or, in a source release that has no git, to the time the release recorded.

set(source "${CPACK_MENUCALC_SOURCE_DIR}")
set(epoch_file "${source}/source-date-epoch")

# git only when the sources are a checkout of their own, not an unpacked
# release that happens to lie inside some other repository.
execute_process(COMMAND git -C "${source}" rev-parse --show-toplevel
  OUTPUT_VARIABLE toplevel OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
set(checkout FALSE)
if(toplevel AND EXISTS "${toplevel}" AND EXISTS "${source}")
  file(REAL_PATH "${toplevel}" toplevel)
  file(REAL_PATH "${source}" real_source)
  if(toplevel STREQUAL real_source)
    set(checkout TRUE)
  endif()
endif()

if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  if(checkout)
    execute_process(COMMAND git -C "${source}" log -1 --format=%ct
      OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  elseif(EXISTS "${epoch_file}")
    file(STRINGS "${epoch_file}" epoch LIMIT_COUNT 1)
  else()
    message(FATAL_ERROR "Set SOURCE_DATE_EPOCH: ${source} is neither a git checkout "
      "nor a source release that records its time")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} "${epoch}")
endif()

# A source release holds the files that git tracks, and the time of their
# commit; one made again from an unpacked release holds the files that it
# came with. cmake/normalize-staging.cmake then gives them their modes.
if(CPACK_INSTALLED_DIRECTORIES)
  if(checkout)
    execute_process(COMMAND git -C "${source}" -c core.quotePath=false ls-files
      OUTPUT_VARIABLE files OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(REPLACE "\n" ";" files "${files}")
  else()
    file(GLOB_RECURSE files RELATIVE "${source}" "${source}/*")
    list(FILTER files EXCLUDE REGEX "^build/")
  endif()
  set(tree "${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/source-tree")
  file(REMOVE_RECURSE "${tree}")
  foreach(path IN LISTS files)
    cmake_path(GET path PARENT_PATH directory)
    file(MAKE_DIRECTORY "${tree}/${directory}")
    file(COPY_FILE "${source}/${path}" "${tree}/${path}")
  endforeach()
  file(WRITE "${tree}/source-date-epoch" "$ENV{SOURCE_DATE_EPOCH}\n")
  set(CPACK_INSTALLED_DIRECTORIES "${tree};/")
endif()
