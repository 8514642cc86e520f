# SPDX-License-Identifier: ISC
# Makes the source release, menucalc-VERSION.tar.gz in OUTPUT_DIR, with git
# archive of the last commit of the checkout at SOURCE_DIR, and with
# DEBIAN_TAR the commit's debian/ as a tar file too, from a fresh clone, which
# holds none of the checkout's own git state, with git's settings pinned.
# Prints the path of the release on its last line.
#
#   cmake -D SOURCE_DIR=... -D OUTPUT_DIR=... [-D DEBIAN_TAR=...] -P source-release.cmake

set(ENV{LC_ALL} C)
set(ENV{TZ} UTC)
set(ENV{GIT_NO_REPLACE_OBJECTS} 1)
include("${CMAKE_CURRENT_LIST_DIR}/git-checkout.cmake")
include("${CMAKE_CURRENT_LIST_DIR}/version.cmake")
menucalc_is_checkout("${SOURCE_DIR}" checkout)
if(NOT checkout)
  message(FATAL_ERROR "${SOURCE_DIR} is not a git checkout. A source release is made from "
    "a commit with git archive; a tree without git, such as an unpacked release, already is one.")
endif()
execute_process(COMMAND git -C "${SOURCE_DIR}" rev-parse --verify HEAD^{commit}
  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

set(clone "${OUTPUT_DIR}/menucalc-commit-${commit}")
file(REMOVE_RECURSE "${clone}")
# Copied, not linked, so that no other work on the checkout can fail git's
# check of a linked object.
execute_process(COMMAND git clone --quiet --no-checkout --no-hardlinks -- "${SOURCE_DIR}" "${clone}"
  COMMAND_ERROR_IS_FATAL ANY)
set(git git -C "${clone}" -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null
  -c tar.umask=022)

execute_process(COMMAND ${git} show "${commit}:CMakeLists.txt"
  OUTPUT_VARIABLE committed COMMAND_ERROR_IS_FATAL ANY)
menucalc_version("${committed}" version)
set(name "menucalc-${version}")
execute_process(COMMAND ${git} log -1 --format=%cd "--date=format-local:%F %T" "${commit}"
  OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
message(NOTICE "Releasing commit ${commit}, of ${date} UTC")
menucalc_uncommitted("${SOURCE_DIR}" changed UNTRACKED)
if(changed)
  string(REGEX REPLACE "\n$" "" changed "${changed}")
  message(NOTICE "These differ from that commit, and are not in the release:\n${changed}")
endif()

execute_process(
  COMMAND ${git} archive --format=tar "--prefix=${name}/" "${commit}"
  COMMAND gzip -9n
  OUTPUT_FILE "${OUTPUT_DIR}/${name}.tar.gz"
  COMMAND_ERROR_IS_FATAL ANY)
if(DEFINED DEBIAN_TAR)
  execute_process(COMMAND ${git} archive --format=tar --prefix=debian/ "${commit}:debian"
    OUTPUT_FILE "${DEBIAN_TAR}" COMMAND_ERROR_IS_FATAL ANY)
endif()
file(REMOVE_RECURSE "${clone}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${OUTPUT_DIR}/${name}.tar.gz")
