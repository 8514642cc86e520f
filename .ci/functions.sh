# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# What the scripts of .ci share; each sources this from the project's root.

quietly() { # a log file, then a command, whose output shows only if it fails
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 80 "$log" >&2; exit 1; }
}

# The dev preset's build holds the suite that every other build is tested by.
build_dev_preset() {
  mkdir -p build
  quietly build/dev.log cmake --preset dev
  quietly build/dev.log cmake --build --preset dev
}
