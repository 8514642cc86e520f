# SPDX-License-Identifier: ISC
# Sets the variable to the version that the text of a CMakeLists.txt gives
# in its project().
function(menucalc_version cmakelists variable)
  if(NOT cmakelists MATCHES "\nproject\\(menucalc VERSION ([0-9]+\\.[0-9]+\\.[0-9]+)[ )]")
    message(FATAL_ERROR "CMakeLists.txt names no version in project(menucalc VERSION ...)")
  endif()
  set(${variable} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()
