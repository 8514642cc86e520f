#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# Fuzzes menucalc's standard input with AFL++ for SECONDS seconds (600 if not
# given), on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# The corpus starts from the suite's own rows: the dev preset's suite, built
# first if it is not, writes every input that it gives menucalc, and afl-cmin
# keeps those that reach code that no other reaches. Installs AFL++ when it
# is missing. Exits 1 if the fuzzer found any crash or hang; they are kept in
# build/fuzz/findings.
#
#   usage: fuzz/run.sh [SECONDS]
set -euo pipefail

seconds=${1:-600}
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/fuzz"
cd "$root"

bash .ci/run --install fuzz
# shellcheck source=.ci/functions.sh
. .ci/functions.sh
build_dev_preset

echo "+ building menucalc for AFL++"
export AFL_USE_ASAN=1 AFL_USE_UBSAN=1 AFL_QUIET=1
cmake -S "$root" -B "$work/build" -G Ninja -DCMAKE_CXX_COMPILER=afl-clang-fast++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENUCALC_STATIC=OFF >/dev/null
cmake --build "$work/build" >/dev/null

echo "+ the corpus: the inputs of the suite's rows, less those that add nothing"
rm -rf "$work/rows" "$work/corpus" "$work/findings"
mkdir -p "$work/rows"
quietly "$work/rows.log" env MENUCALC_TEST_SAVE_INPUTS="$work/rows" \
  ctest --preset dev -j "$(ci_jobs)" --label-exclude build-tree
# afl-cmin refuses folders under /tmp, where it fears another user's links,
# unless told: a checkout may lie there, and every folder it uses is its own.
quietly "$work/cmin.log" env AFL_ALLOW_TMP=1 \
  afl-cmin -i "$work/rows" -o "$work/corpus" -t 2000 -- "$work/build/menucalc"
count() { find "$1" -type f | wc -l; }
echo "  $(count "$work/rows") inputs, of which $(count "$work/corpus") kept"

echo "+ fuzzing for $seconds seconds"
# A container has no CPU frequency governor to read, may forbid binding to a
# core, and may send core dumps to a program: none of that matters here.
AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
  AFL_NO_UI=1 \
  afl-fuzz -i "$work/corpus" -o "$work/findings" -V "$seconds" -t 2000 -- "$work/build/menucalc" \
  >"$work/afl-fuzz.log" 2>&1 || { tail -n 30 "$work/afl-fuzz.log" >&2; exit 1; }

stats="$work/findings/default/fuzzer_stats"
fuzzer_stat() { awk -v key="$1" '$1 == key { print $3 }' "$stats"; }
crashes=$(fuzzer_stat saved_crashes)
hangs=$(fuzzer_stat saved_hangs)
echo "executions: $(fuzzer_stat execs_done) ($(fuzzer_stat execs_per_sec) a second)"
echo "paths found: $(fuzzer_stat corpus_count) (from $(fuzzer_stat corpus_found) new, $(fuzzer_stat bitmap_cvg) of the map)"
echo "crashes: $crashes"
echo "hangs: $hangs"
if [ "$crashes" != 0 ] || [ "$hangs" != 0 ]; then
  echo "inputs that crash or hang menucalc are in $work/findings/default" >&2
  exit 1
fi
