# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# Reads the tables of release/ for the shell scripts, as release/tables.cmake
# reads them for CMake.

# The triplets of the processors that qemu runs.
qemu_processors() { # release/processors
  awk -F '\t' '!/^#/ && $3 != "-" { print $1 }' "$1"
}

# Of each processor whose tarball ships: its triplet, the qemu that runs it
# (- for none) and file's name for its machine, a tab between each.
shipped_processors() { # release/processors
  awk -F '\t' '!/^#/ && $6 == "yes" { print $1 "\t" $3 "\t" $4 }' "$1"
}

# The triplets of the processors other than this one whose tarball ships.
foreign_tarballs() { # release/processors
  awk -F '\t' -v native="$(dpkg --print-architecture)" \
    '!/^#/ && $6 == "yes" && $2 != native { print $1 }' "$1"
}

# The tools, as tool:package, that the needs named take; with release, all
# that the release's Debian holds, with the foreign tarballs' compilers.
tools_for() { # the folder of the tables, the needs
  awk -F '\t' -v needs=" $2 " '!/^#/ {
    n = split($3, need, " ")
    for (i = 1; i <= n; i++)
      if ((index(needs, " release ") && need[i] != "host") || index(needs, " " need[i] " ")) {
        print $1 ":" $2; break
      }
  }' "$1/tools"
  case " $2 " in
    *" release "*) foreign_tarballs "$1/processors" | sed 's/.*/&-g++:g++-&/' ;;
  esac
}
