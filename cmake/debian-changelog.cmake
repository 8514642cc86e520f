# SPDX-License-Identifier: ISC
# Writes NEWS as a Debian changelog, which is what a native package's
# changelog.gz must be. NEWS has one entry per release, newest first: a line
# "menucalc VERSION (YYYY-MM-DD)", a blank line, and indented bullets.
function(menucalc_debian_changelog news output maintainer)
  file(READ "${news}" text)
  # A list cannot hold a semicolon: carry each one as a control character.
  string(ASCII 1 semicolon)
  string(REPLACE ";" "${semicolon}" text "${text}")
  string(REGEX MATCHALL "[^\n]+ [0-9][^ \n]* \\([0-9-]+\\)\n(\n|  [^\n]*\n)*" entries "${text}")
  if(NOT entries)
    message(FATAL_ERROR "${news} holds no release")
  endif()
  set(changelog "")
  foreach(entry IN LISTS entries)
    string(REGEX MATCH "^([^\n]+) ([0-9][^ \n]*) \\(([0-9-]+)\\)\n(.*)$" matched "${entry}")
    set(package "${CMAKE_MATCH_1}")
    set(version "${CMAKE_MATCH_2}")
    set(day "${CMAKE_MATCH_3}")
    string(REGEX REPLACE "\n+$" "" changes "${CMAKE_MATCH_4}")
    execute_process(COMMAND date -u -R -d "${day}"
      OUTPUT_VARIABLE date OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND changelog "${package} (${version}) unstable; urgency=medium\n"
      "${changes}\n\n -- ${maintainer}  ${date}\n\n")
  endforeach()
  string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
  string(REPLACE "${semicolon}" ";" changelog "${changelog}")
  file(WRITE "${output}" "${changelog}")
endfunction()
