# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# What the scripts of .ci share; each sources this from the project's root.

# How many processors the checks may use: MENUCALC_CI_JOBS, or all of those
# that the run may use (its affinity, which nproc reads).
ci_jobs() {
  local jobs=${MENUCALC_CI_JOBS:-$(nproc)}
  if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "MENUCALC_CI_JOBS is \"$jobs\", but must be a whole number of processors, such as 2" >&2
    return 1
  fi
  echo "$jobs"
}

# The first processors of the run's affinity, at most as many as asked, as
# taskset -c takes them.
first_cpus() { # how many
  awk -v most="$1" -F '[:,]' '/^Cpus_allowed_list:/ {
    for (i = 2; i <= NF; i++) {
      k = split($i, range, "-"); low = range[1] + 0; high = (k > 1 ? range[2] : range[1]) + 0
      for (cpu = low; cpu <= high && taken < most; cpu++) list = list (taken++ ? "," : "") cpu
    }
    print list
  }' /proc/self/status
}

# The folder whose logs and artifacts CI keeps: MENUCALC_CI_DIR, or build/ci.
ci_folder() {
  local folder=${MENUCALC_CI_DIR:-build/ci}
  mkdir -p "$folder"
  (cd "$folder" && pwd)
}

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

# Fails when a row of the suite that ctest just ran in the build folder
# skipped where .ci/skips does not expect it, in this step and for this
# reason. A skip is a verdict, so each is judged.
judge_skips() { # the build folder whose tests ctest ran, the step (its preset)
  awk -F '\t' -v step="$2" '
    function expected(name, reason,   i, row) {
      for (i = 1; i <= count; i++) {
        row = names[i]
        if (sub(/\*$/, "", row) ? index(name, row) == 1 : name == row)
          if (index(reason, starts[i]) == 1) return 1
      }
      return 0
    }
    FILENAME == ".ci/skips" {
      if (!/^#/ && index(" " $1 " ", " " step " ")) { names[++count] = $2; starts[count] = $3 }
      next
    }
    /^\[ RUN      \] / { name = substr($0, 14) }
    /: Skipped$/ {
      getline reason
      skipped++
      if (!expected(name, reason)) {
        print "  a skip that .ci/skips does not expect in " step ": " name ": " reason > "/dev/stderr"
        unexpected++
      }
    }
    END {
      printf "  skipped: %d, of which not expected: %d\n", skipped, unexpected
      exit unexpected > 0
    }' .ci/skips "$1/Testing/Temporary/LastTest.log"
}

# Whether a menucalc divides 7 by 2 as it should, run by the command given.
answers_division() { # a name for that menucalc, then the command that runs it
  local name=$1 answer
  shift
  answer=$(printf '7\n2\n4\n' | "$@" | tail -n 1)
  echo "  $name answered: $answer"
  [ "$answer" = "> ANS: 3.500000" ] || { echo "$name should answer > ANS: 3.500000" >&2; return 1; }
}

# Runs the command in the chroot as root, in namespaces of its own in which
# the chroot's /dev, /sys and /proc are mounted, so that they go when it
# ends, with an environment of PATH, HOME, DEBIAN_FRONTEND and the
# variables named before the command.
in_chroot() { # the chroot, then NAME=VALUE..., then the command
  # shellcheck disable=SC2016 # $1 is the inner shell's: the chroot
  unshare --mount --pid --fork --kill-child sh -c '
    mount --rbind /dev "$1/dev" && mount --rbind /sys "$1/sys" && mount -t proc proc "$1/proc" &&
    root=$1 && shift && exec chroot "$root" /usr/bin/env -i \
      PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
      HOME=/root DEBIAN_FRONTEND=noninteractive "$@"' sh "$@"
}
