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

# Whether a menucalc divides 7 by 2 as it should, run by the command given.
answers_division() { # a name for that menucalc, then the command that runs it
  local name=$1 answer
  shift
  answer=$(printf '7\n2\n4\n' | "$@" | tail -n 1)
  echo "  $name answered: $answer"
  [ "$answer" = "> ANS: 3.500000" ] || { echo "$name should answer > ANS: 3.500000" >&2; return 1; }
}

# Steps that go on after one fails, each timed; report prints them all.
step_names=()
step_seconds=()
step_verdicts=()

record() { # a name, the seconds it took, a verdict
  step_names+=("$1")
  step_seconds+=("$2")
  step_verdicts+=("$3")
}

step() { # a name, then a command, run in a shell of its own so that its first failure ends it
  local name=$1 start=$SECONDS
  shift
  echo "+ $name"
  ("$@") &
  finish "$name" "$start" $!
}

# A step that spends much of its time waiting (on the mirror, on dpkg, on one
# process) runs beside the steps that follow, which use the processors it
# leaves idle. Its output goes to a log, shown when it is awaited.
declare -A beside_pid beside_start beside_log

start_beside() { # a name, a log file, then a command, as for step
  local name=$1
  beside_log[$name]=$2
  shift 2
  echo "+ $name: started beside the steps that follow; its output comes when it ends"
  beside_start[$name]=$SECONDS
  (
    status=0
    ("$@") || status=$?
    echo "$SECONDS" >"${beside_log[$name]}.end"
    exit "$status"
  ) >"${beside_log[$name]}" 2>&1 &
  beside_pid[$name]=$!
}

await() { # the name of a step that start_beside started
  echo "+ $1: awaited"
  finish "$1" "${beside_start[$1]}" "${beside_pid[$1]}" "${beside_log[$1]}"
}

finish() { # a step's name, the second it started, its process, and any log to show
  local name=$1 start=$2 status=0 end
  wait "$3" || status=$?
  end=$SECONDS
  if [ -n "${4:-}" ]; then
    cat "$4"
    # The step's own time, not the time until it was awaited.
    if [ -s "$4.end" ]; then end=$(<"$4.end"); fi
  fi
  if [ "$status" -eq 0 ]; then
    record "$name" $((end - start)) passed
  else
    echo "- $name FAILED, with status $status" >&2
    record "$name" $((end - start)) "FAILED ($status)"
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

report() { # prints every step with its time and verdict; fails if any did not pass
  local i failed=0
  echo
  printf '%-52s %8s  %s\n' step seconds verdict
  for i in "${!step_names[@]}"; do
    printf '%-52s %8s  %s\n' "${step_names[i]}" "${step_seconds[i]}" "${step_verdicts[i]}"
    [ "${step_verdicts[i]}" = passed ] || failed=$((failed + 1))
  done
  printf '%-52s %8s  %s\n' "the whole run, installs included" "$SECONDS" \
    "$failed of ${#step_names[@]} steps not passed"
  [ "$failed" -eq 0 ]
}
