# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# The environment that a release is built under, set whole, as a build
# daemon sets it, so that nothing a developer's shell exports (CXXFLAGS,
# LDFLAGS, CXX, GZIP, XZ_OPT, ZIPOPT, TAR_OPTIONS, CMAKE_*, DEB_*,
# GIT_CONFIG_* and the like) reaches a byte of it. Of the caller's, it keeps
# PATH, TMPDIR, and of DEB_BUILD_OPTIONS only nocheck and parallel=N, which
# change no byte; HOME names no folder, git reads no configuration but the
# checkout's own, and the locale and the time zone are C and UTC. Sourced by
# release/packages and release/source-package.

# Runs the script again with its arguments under that environment, and the
# settings given as NAME=VALUE, unless it already runs under it.
release_environment() { # NAME=VALUE..., --, the script, its arguments
  local settings=() options=() word
  [ "${MENUCALC_RELEASE_ENVIRONMENT-}" != made ] || return 0
  while [ "$1" != -- ]; do
    settings+=("$1")
    shift
  done
  shift
  for word in ${DEB_BUILD_OPTIONS-}; do
    if [[ $word =~ ^(nocheck|parallel=[1-9][0-9]*)$ ]]; then
      options+=("$word")
    fi
  done
  [ -z "${TMPDIR-}" ] || settings+=("TMPDIR=$TMPDIR")
  exec env -i PATH="$PATH" HOME=/nonexistent LC_ALL=C TZ=UTC GIT_CONFIG_NOSYSTEM=1 \
    GIT_CONFIG_GLOBAL=/dev/null DEB_BUILD_OPTIONS="${options[*]}" \
    MENUCALC_RELEASE_ENVIRONMENT=made "${settings[@]}" bash "$@"
}

# The source release that a tree without git was unpacked from, as Debian
# keeps it beside its unpacked source: menucalc-VERSION.tar.gz, or
# menucalc_VERSION.orig.tar.gz; nothing when neither lies beside the tree.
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

# git with none of the settings that would change what it exports.
pinned_git() { # git's arguments
  git -c core.autocrlf=false -c core.eol=lf -c core.attributesFile=/dev/null -c tar.umask=022 "$@"
}
