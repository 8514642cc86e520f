# SPDX-License-Identifier: ISC
# shellcheck shell=bash
# What the scripts of .ci share; each sources this from the project's root.

# MENUCALC_CI_JOBS, or every processor of the run's affinity.
ci_jobs() {
  local jobs=${MENUCALC_CI_JOBS:-$(nproc)}
  if ! [[ $jobs =~ ^[1-9][0-9]*$ ]]; then
    echo "MENUCALC_CI_JOBS is \"$jobs\", but must be a whole number of processors, such as 2" >&2
    return 1
  fi
  echo "$jobs"
}

# The first processors of the run's affinity, as taskset -c takes them.
first_cpus() { # how many
  awk -v most="$1" -F '[:,]' '/^Cpus_allowed_list:/ {
    for (i = 2; i <= NF; i++) {
      k = split($i, range, "-"); low = range[1] + 0; high = (k > 1 ? range[2] : range[1]) + 0
      for (cpu = low; cpu <= high && taken < most; cpu++) list = list (taken++ ? "," : "") cpu
    }
    print list
  }' /proc/self/status
}

ci_folder() {
  local folder=${MENUCALC_CI_DIR:-build/ci-run}
  mkdir -p "$folder"
  (cd "$folder" && pwd)
}

quietly() { # a log file, then a command, whose output shows only if it fails
  local log=$1
  shift
  "$@" >"$log" 2>&1 || { tail -n 80 "$log" >&2; exit 1; }
}

build_dev_preset() {
  mkdir -p build
  quietly build/dev.log cmake --preset dev
  quietly build/dev.log cmake --build --preset dev
}

# Keeps each row's verdict, as RUN of STEP, from ctest's JUnit file, for
# .ci/rows to judge at the run's end; fails when it holds fewer than HELD.
judge_rows() { # the JUnit file, the run's name, the step (its preset), the suite's rows
  local verdicts found
  verdicts="$(ci_folder)/verdicts"
  mkdir -p "$verdicts"
  # ctest writes a testcase a line, and GoogleTest's reason for a skip on
  # the line after its "Skipped", in the test's output.
  awk -v run="$2" -v step="$3" '
    function text(xml) {
      gsub(/&lt;/, "<", xml); gsub(/&gt;/, ">", xml); gsub(/&quot;/, "\"", xml)
      gsub(/&apos;/, "\047", xml); gsub(/&amp;/, "\\&", xml); return xml
    }
    function verdict() { if (name != "") print run "\t" step "\t" name "\t" said "\t" reason; name = "" }
    /^\t<testcase name="/ {
      verdict()
      match($0, /name="[^"]*"/); name = text(substr($0, RSTART + 6, RLENGTH - 7))
      match($0, /status="[^"]*"/); status = substr($0, RSTART + 8, RLENGTH - 9)
      said = status == "run" ? "passed" : status == "notrun" ? "skipped" : "failed"; reason = ""
    }
    /: Skipped$/ && said == "skipped" && reason == "" { getline; reason = text($0) }
    END { verdict() }' "$1" >"$verdicts/$2.tsv"
  found=$(wc -l <"$verdicts/$2.tsv")
  if [ "$4" -ne "$found" ]; then
    echo "  the suite holds $4 rows, and its JUnit file the verdicts of $found" >&2
    return 1
  fi
}

rows_held() { # the test preset
  ctest --preset "$1" --show-only=json-v1 | grep -c '^      "name" : '
}

# Builds the preset afresh (for a processor, with a triplet), runs the dev
# preset's suite against it on JOBS processors, and judges its rows.
suite_against() { # the preset, then its triplet, or "", then JOBS
  local preset=$1 name=$1 jobs=${3:-$(ci_jobs)}
  if [ -n "${2-}" ]; then
    export MENUCALC_CROSS=$2
    name+=-$2
  fi
  build_dev_preset
  echo "+ the suite against the $preset preset's build${2:+ for $2}"
  mkdir -p "$(ci_folder)/junit"
  quietly "build/$name.log" cmake --preset "$preset" --fresh
  quietly "build/$name.log" cmake --build --preset "$preset" -j "$(ci_jobs)"
  quietly "build/$name.suite.log" taskset -c "$(first_cpus "$jobs")" ctest --preset "$preset" -j "$jobs" \
    --output-junit "$(ci_folder)/junit/$name.xml"
  grep -E '% tests passed' "build/$name.suite.log"
  judge_rows "$(ci_folder)/junit/$name.xml" "$name" "$preset" "$(rows_held "$preset")"
}

answers_division() { # a name for that menucalc, then the command that runs it
  local name=$1 answer
  shift
  answer=$(printf '7\n2\n4\n' | "$@" | tail -n 1)
  echo "  $name answered: $answer"
  [ "$answer" = "> ANS: 3.500000" ] || { echo "$name should answer > ANS: 3.500000" >&2; return 1; }
}

# Lends the folder every Debian that release/packages keeps here, linked,
# or the newest, copied, where no link can be made; a release there checks
# the one that its commit asks for as its own.
lend_kept_debian() { # the folder
  local cache=${MENUCALC_RELEASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/menucalc} kept
  kept=$(find "$cache" -maxdepth 1 -name 'bookworm-*.tar' -printf '%T@ %p\n' 2>/dev/null |
    sort -rn | sed -n '1s/^[^ ]* //p' || true)
  [ -n "$kept" ] || return 0
  cp --link "$cache"/bookworm-*.tar "$cache"/bookworm-*.tar.sums "$1/" 2>/dev/null ||
    cp "$kept" "$kept.sums" "$1/"
}

new_debian() { # the log, then mmdebstrap's options, the release and the target
  local log=$1
  shift
  mmdebstrap --quiet "$@" >"$log" 2>&1 || { tail -n 20 "$log" >&2; return 1; }
}
