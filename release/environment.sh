# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# The environment that release/packages and release/source-package run
# under, set whole, as a build daemon sets it, so that nothing that a
# developer's shell exports or puts first on PATH reaches a byte of a
# release.

release_path=/usr/sbin:/usr/bin:/sbin:/bin

# Runs the script again under that environment, its arguments after the word
# --in-release-environment, which the script drops once this returns. That
# run checks the environment itself: no variable of a caller's can say that
# it has been set.
release_environment() { # the script, its arguments
  local script=$1 wanted options=() word
  shift
  for word in ${DEB_BUILD_OPTIONS-}; do
    if [[ $word =~ ^(nocheck|parallel=[1-9][0-9]*)$ ]]; then
      options+=("$word")
    fi
  done
  wanted=("PATH=$release_path" HOME=/nonexistent LC_ALL=C TZ=UTC GIT_CONFIG_NOSYSTEM=1
    GIT_CONFIG_GLOBAL=/dev/null GIT_NO_REPLACE_OBJECTS=1 "DEB_BUILD_OPTIONS=${options[*]}"
    "MENUCALC_RELEASE_CACHE=${MENUCALC_RELEASE_CACHE:-${XDG_CACHE_HOME:-${HOME:-/nonexistent}/.cache}/menucalc}")
  [ -z "${TMPDIR+set}" ] || wanted+=("TMPDIR=$TMPDIR")
  [ -z "${SOURCE_DATE_EPOCH+set}" ] || wanted+=("SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH")
  if [ "${1-}" = --in-release-environment ]; then
    # bash itself exports PWD, SHLVL and _, and a libfaketime that
    # /etc/ld.so.preload names shares its clock in FAKETIME_SHARED.
    if /usr/bin/cmp -s <(/usr/bin/env -0 | /usr/bin/grep -zvE '^(PWD|SHLVL|OLDPWD|_|FAKETIME_SHARED)=' |
      /usr/bin/sort -z) <(printf '%s\0' "${wanted[@]}" | /usr/bin/sort -z); then
      return 0
    fi
    echo "release/${script##*/}: nothing was built: the release's environment could not be set," \
      "since it was called as if it were, from another" >&2
    exit 1
  fi
  # No descriptor of the caller's but the standard three goes with it: apt,
  # as mmdebstrap runs it, fails on a lock that a caller holds open.
  local fd
  for fd in "/proc/$$/fd"/*; do
    fd=${fd##*/}
    [ "$fd" -le 2 ] || eval "exec $fd>&-"
  done
  exec /usr/bin/env -i "${wanted[@]}" /bin/bash "$script" --in-release-environment "$@"
}

# The message of a CMake script's error, on one line.
cmake_refusal() { # what cmake said
  sed -n '/^CMake Error/,/^Call Stack/{/^CMake Error/d;/^Call Stack/d;p}' <<<"$1" | tr -s ' \n' ' ' |
    sed 's/^ //; s/ $//'
}

# By release/git-checkout.cmake's rule; one that git cannot read ends the
# script, saying why after the words.
is_checkout() { # the tree, the words that begin a refusal
  local said
  if ! said=$(cmake -D SOURCE_DIR="$1" -P "${BASH_SOURCE[0]%/*}/git-checkout.cmake" 2>&1); then
    echo "$2: $(cmake_refusal "$said")" >&2
    exit 1
  fi
  [ "$said" = TRUE ]
}

# The source release beside a tree without git, as Debian keeps it beside
# its unpacked source; nothing when none is.
release_beside() { # the tree
  local version name
  version=$(cmake -D SOURCE_DIR="$1" -P "$1/release/version.cmake")
  for name in "menucalc-$version.tar.gz" "menucalc_$version.orig.tar.gz"; do
    if [ -e "$1/../$name" ]; then
      realpath "$1/../$name"
      return 0
    fi
  done
}
