# SPDX-License-Identifier: ISC
# The version in a CMakeLists.txt's project(). Run as a script, prints
# SOURCE_DIR's:
#
#   cmake -D SOURCE_DIR=... -P version.cmake
function(menucalc_version cmakelists variable)
  if(NOT cmakelists MATCHES "\nproject\\(menucalc VERSION ([0-9]+\\.[0-9]+\\.[0-9]+)[ )]")
    message(FATAL_ERROR "CMakeLists.txt names no version in project(menucalc VERSION ...)")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  file(READ "${SOURCE_DIR}/CMakeLists.txt" text)
  menucalc_version("${text}" version)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E echo "${version}")
endif()
