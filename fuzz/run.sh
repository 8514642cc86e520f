#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# Fuzzes menucalc's standard input with AFL++ for SECONDS seconds (600 if not
# given), on a build with AddressSanitizer and UndefinedBehaviorSanitizer.
# The corpus starts from every input the test tables feed menucalc. Exits 1 if
# the fuzzer found any crash or hang; they are kept in build/fuzz/findings.
#
#   usage: fuzz/run.sh [SECONDS]
set -euo pipefail

seconds=${1:-600}
case "$seconds" in
  '' | *[!0-9]*) echo "usage: $0 [SECONDS]" >&2; exit 2 ;;
esac
root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/fuzz"

bash "$root/.ci/install-missing" --build-deps afl++

echo "+ building menucalc for AFL++"
export AFL_USE_ASAN=1 AFL_USE_UBSAN=1 AFL_QUIET=1
cmake -S "$root" -B "$work/build" -DCMAKE_CXX_COMPILER=afl-clang-fast++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMENUCALC_STATIC=OFF >/dev/null
cmake --build "$work/build" -j "$(nproc)" >/dev/null

# The seeds do not depend on the build, so the dev preset's test binary,
# uninstrumented, feeds them to the dev menucalc.
echo "+ seeding the corpus from the test tables"
(cd "$root" && cmake --preset dev >/dev/null && cmake --build --preset dev -j "$(nproc)" >/dev/null)
rm -rf "$work/corpus" "$work/findings"
mkdir -p "$work/corpus"
# The terminal test types at a terminal rather than piping its input, the
# generated and large inputs are too many or too big to start from, the
# executable test reads the file rather than running it, the faults come
# from outside the input, and two menucalcs share one input file.
MENUCALC_CORPUS="$work/corpus" MENUCALC_TEST_WRAPPER="$root/fuzz/keep-input" \
  "$root/build/dev/tests/menucalc_tests" --gtest_brief=1 \
  --gtest_filter='-Terminal.*:*GeneratedInputTest*:*LargeInputTest*:*ExecutableTest*:*ReadErrorTest*:*WriteErrorTest*:*LeavesRest*'
find "$work/corpus" -type f -empty -delete
(cd "$work/corpus" && sha256sum -- * | sort | awk 'seen[$1]++ { print $2 }' | xargs -r rm --)
echo "  $(find "$work/corpus" -type f | wc -l) distinct seeds"

echo "+ fuzzing for $seconds seconds"
# A container has no CPU frequency governor to read, may forbid binding to a
# core, and may send core dumps to a program: none of that matters here.
AFL_SKIP_CPUFREQ=1 AFL_NO_AFFINITY=1 AFL_I_DONT_CARE_ABOUT_MISSING_CRASHES=1 \
  AFL_NO_UI=1 \
  afl-fuzz -i "$work/corpus" -o "$work/findings" -V "$seconds" -t 2000 -- "$work/build/menucalc" \
  >"$work/afl-fuzz.log" 2>&1 || { tail -n 30 "$work/afl-fuzz.log" >&2; exit 1; }

stats="$work/findings/default/fuzzer_stats"
stat() { awk -v key="$1" '$1 == key { print $3 }' "$stats"; }
crashes=$(stat saved_crashes)
hangs=$(stat saved_hangs)
echo "executions: $(stat execs_done) ($(stat execs_per_sec) a second)"
echo "paths found: $(stat corpus_count) (from $(stat corpus_found) new, $(stat bitmap_cvg) of the map)"
echo "crashes: $crashes"
echo "hangs: $hangs"
if [ "$crashes" != 0 ] || [ "$hangs" != 0 ]; then
  echo "inputs that crash or hang menucalc are in $work/findings/default" >&2
  exit 1
fi
