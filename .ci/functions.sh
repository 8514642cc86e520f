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
# skipped for a reason that the file of expected skips does not give: a
# line each, the row's name, a tab, then how its reason starts. A skip is a
# verdict, so each is judged, and one that nothing expected fails the run.
judge_skips() { # the build folder whose tests ctest ran, the file of expected skips
  awk -F '\t' -v expectations="$2" '
    function expected(name, reason,   i) {
      for (i = 1; i <= count[name]; i++) if (index(reason, start[name, i]) == 1) return 1
      return 0
    }
    FILENAME == expectations { start[$1, ++count[$1]] = $2; next }
    /^\[ RUN      \] / { name = substr($0, 14) }
    /: Skipped$/ {
      getline reason
      skipped++
      if (!expected(name, reason)) {
        print "  a skip that " expectations " does not expect: " name ": " reason > "/dev/stderr"
        unexpected++
      }
    }
    END {
      printf "  skipped: %d, of which not expected: %d\n", skipped, unexpected
      exit unexpected > 0
    }' "$2" "$1/Testing/Temporary/LastTest.log"
}

# Whether a menucalc divides 7 by 2 as it should, run by the command given.
answers_division() { # a name for that menucalc, then the command that runs it
  local name=$1 answer
  shift
  answer=$(printf '7\n2\n4\n' | "$@" | tail -n 1)
  echo "  $name answered: $answer"
  [ "$answer" = "> ANS: 3.500000" ] || { echo "$name should answer > ANS: 3.500000" >&2; return 1; }
}

# The checks of .ci/debian, which go on after one fails, each timed; report
# prints them all. Each check's whole output is kept in a log of its own,
# in ci_folder.
step_names=()
step_seconds=()
step_verdicts=()
step_logs=()

record() { # a name, the seconds it took, a verdict, its log
  step_names+=("$1")
  step_seconds+=("$2")
  step_verdicts+=("$3")
  step_logs+=("${4-}")
}

log_of() { # a check's name: its log, named after it
  local slug
  slug=$(tr -cs '[:alnum:]' - <<<"$1" | tr '[:upper:]' '[:lower:]')
  slug=${slug#-}
  echo "$(ci_folder)/${slug%-}.log"
}

step() { # a name, then a command, run in a shell of its own so that its first failure ends it
  local name=$1 start=$SECONDS log status=0
  shift
  log=$(log_of "$name")
  echo "+ $name"
  # In the background, since a shell that is a test of || would not stop
  # at its first failure.
  ( ("$@") 2>&1 | tee "$log" ) &
  wait $! || status=$?
  if [ "$status" -eq 0 ]; then
    record "$name" $((SECONDS - start)) passed "$log"
  else
    echo "- $name FAILED, with status $status; its whole log is $log" >&2
    record "$name" $((SECONDS - start)) "FAILED ($status)" "$log"
  fi
}

passed() { # a step's name: whether it ran and passed
  local i
  for i in "${!step_names[@]}"; do
    [ "${step_names[i]}" = "$1" ] && [ "${step_verdicts[i]}" = passed ] && return 0
  done
  return 1
}

skip() { # a name, and why the step did not run
  echo "- $1 not run: $2" >&2
  record "$1" 0 "not run: $2"
}

report() { # prints every step with its time, verdict and log; fails if any did not pass
  local i failed=0
  echo
  printf '%-60s %8s  %s\n' step seconds verdict
  for i in "${!step_names[@]}"; do
    printf '%-60s %8s  %s\n' "${step_names[i]}" "${step_seconds[i]}" "${step_verdicts[i]}"
    if [ "${step_verdicts[i]}" != passed ]; then
      failed=$((failed + 1))
      [ -z "${step_logs[i]}" ] || printf '%-60s %8s  %s\n' "" "" "log: ${step_logs[i]}"
    fi
  done
  printf '%-60s %8s  %s\n' "the whole run, installs included" "$SECONDS" \
    "$failed of ${#step_names[@]} steps not passed"
  [ "$failed" -eq 0 ]
}
