#!/usr/bin/env bash
# SPDX-License-Identifier: ISC
# Measures one calculation, 7 divided by 2, done by menucalc, by the floor (a
# static program that returns at once: no process costs less), by menucalc linked
# dynamically, and by the tools a user might reach for instead. For each: instructions (callgrind,
# repeatable), wall time (bench/wall.c: the median and the quartiles), peak
# memory (the median of /usr/bin/time's maximum resident set size) and the
# memory resident at exit, counted page by page (bench/resident.c). Prints a
# Markdown table, each figure beside its ratio to menucalc's. With
# BENCH_MAX_RATIO set, exits 1 when menucalc runs more than that many times
# the floor's instructions, which do not move from run to run.
#
#   usage: bench/run.sh        BENCH_RUNS=N sets the timed runs of each (1000)
#                              BENCH_MAX_RATIO=R fails past R times the floor
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
work="$root/build/bench"
runs=${BENCH_RUNS:-1000}
memory_runs=51
max_ratio=${BENCH_MAX_RATIO:-}
if [ -n "$max_ratio" ] && ! [[ "$max_ratio" =~ ^[0-9]+(\.[0-9]+)?$ ]]; then
  echo "bench/run.sh: BENCH_MAX_RATIO is \"$max_ratio\", but must be a number, such as 1.2" >&2
  exit 1
fi

bash "$root/.ci/run" --install benchmark

echo "+ building menucalc as a user would, menucalc linked dynamically, and the floor" >&2
cmake -S "$root" -B "$work/menucalc" >/dev/null
cmake --build "$work/menucalc" >/dev/null
cmake -S "$root" -B "$work/dynamic" -DMENUCALC_STATIC=OFF >/dev/null
cmake --build "$work/dynamic" >/dev/null
cc -O2 -fPIE -static-pie -o "$work/floor" "$root/bench/floor.c"
cc -O2 -o "$work/resident" "$root/bench/resident.c"
cc -O2 -o "$work/wall" "$root/bench/wall.c"
printf '7\n2\n4\n' >"$work/menucalc.in"
printf 'scale=6; 7/2\nquit\n' >"$work/bc.in"
# The interpreter itself, not a launcher script in front of it.
python=$(python3 -c 'import sys; print(sys.executable)')

names=(menucalc floor "menucalc, dynamic" mawk bc python3)
# Each command's words, as the shell quotes them, and the file it reads.
programs=(
  "$(printf %q "$work/menucalc/menucalc")"
  "$(printf %q "$work/floor")"
  "$(printf %q "$work/dynamic/menucalc")"
  "mawk 'BEGIN { printf \"%f\\n\", 7 / 2 }'"
  "bc"
  "$(printf '%q' "$python") -c 'print(\"%f\" % (7 / 2))'"
)
inputs=("$work/menucalc.in" "$work/menucalc.in" "$work/menucalc.in" /dev/null "$work/bc.in" /dev/null)
commands=()
for i in "${!names[@]}"; do
  commands[i]="${programs[i]} < $(printf %q "${inputs[i]}")"
done
expected=("> ANS: 3.500000" "" "> ANS: 3.500000" "3.500000" "3.500000" "3.500000")

for i in "${!names[@]}"; do
  answer=$(eval "${commands[i]}" | tail -n 1)
  if [ "$answer" != "${expected[i]}" ]; then
    echo "${names[i]} answered '$answer', not '${expected[i]}'" >&2
    exit 1
  fi
done

echo "+ counting instructions" >&2
instructions=()
for i in "${!names[@]}"; do
  instructions[i]=$(eval "valgrind --tool=callgrind --callgrind-out-file=/dev/null ${commands[i]}" 2>&1 >/dev/null |
    awk '/Collected :/ { print $NF }')
  # No count is no pass: the gate below would compare empty values.
  if ! [[ ${instructions[i]} =~ ^[1-9][0-9]*$ ]]; then
    echo "bench/run.sh: callgrind gave no count of ${names[i]}'s instructions:" \
      "\"${instructions[i]}\"" >&2
    exit 1
  fi
done

# Memory depends on how much of each executable the kernel maps at each page
# fault, which moves as the page cache changes, so the runs take turns: each
# round measures every command once.
echo "+ measuring peak memory and resident pages at exit, $memory_runs rounds" >&2
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
: >"$work/memory.txt"
for ((run = 0; run < memory_runs; run++)); do
  for i in "${!names[@]}"; do
    peak=$(eval "/usr/bin/time -v ${commands[i]}" 2>&1 >/dev/null |
      awk -F': ' '/Maximum resident set size/ { print $2 }')
    at_exit=$(eval "$(printf %q "$work/resident") ${commands[i]}" 2>&1 >/dev/null |
      awk '/^resident:/ { print $2 }')
    echo "$i $peak $at_exit" >>"$work/memory.txt"
  done
done
memory=()
resident=()
for i in "${!names[@]}"; do
  memory[i]=$(awk -v i="$i" '$1 == i { print $2 }' "$work/memory.txt" | median)
  resident[i]=$(awk -v i="$i" '$1 == i { print $3 }' "$work/memory.txt" | median)
done

# Each command is spawned straight from one process, as the wall times of
# programs this quick are lost in what a shell between would add.
echo "+ timing, $runs runs each" >&2
wall=()
for i in "${!names[@]}"; do
  eval "$(printf %q "$work/wall") 50 $runs $(printf %q "${inputs[i]}") ${programs[i]}" >"$work/wall.txt"
  # Median, first and third quartiles in microseconds.
  wall[i]=$(python3 - "$work/wall.txt" "$runs" <<'PY'
import statistics, sys
times = [int(line) / 1000 for line in open(sys.argv[1])]
if len(times) != int(sys.argv[2]) or min(times) <= 0:
    sys.exit(f"bench/run.sh: {len(times)} wall times of {sys.argv[2]} runs, the least {min(times, default=0)} µs")
q1, median, q3 = statistics.quantiles(times, n=4)
print(f"{median:.0f} {q1:.0f} {q3:.0f}")
PY
  )
done

commas() { sed ':a; s/\B[0-9]\{3\}\>/,&/; ta' <<<"$1"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2fx", a / b }'; }
read -r menucalc_wall _ <<<"${wall[0]}"

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
system=$(sed -n 's/^PRETTY_NAME="\{0,1\}\([^"]*\)"\{0,1\}$/\1/p' /etc/os-release)
echo "On $(date +%Y-%m-%d), $cpu ($(nproc) cores), $(uname -sr), $system, $(c++ --version | head -n 1)."
echo
echo "| program | instructions | ratio | wall time, median (quartiles) | ratio | peak memory | ratio | resident at exit | ratio |"
echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
for i in "${!names[@]}"; do
  read -r median q1 q3 <<<"${wall[i]}"
  printf '| %s | %s | %s | %s µs (%s–%s) | %s | %s KiB | %s | %s KiB | %s |\n' "${names[i]}" \
    "$(commas "${instructions[i]}")" "$(ratio "${instructions[i]}" "${instructions[0]}")" \
    "$(commas "$median")" "$(commas "$q1")" "$(commas "$q3")" "$(ratio "$median" "$menucalc_wall")" \
    "$(commas "${memory[i]}")" "$(ratio "${memory[i]}" "${memory[0]}")" \
    "$(commas "${resident[i]}")" "$(ratio "${resident[i]}" "${resident[0]}")"
done
read -r floor_wall _ <<<"${wall[1]}"
echo
echo "menucalc against the floor: $(ratio "${instructions[0]}" "${instructions[1]}") the instructions," \
  "$(ratio "$menucalc_wall" "$floor_wall") the wall time, $(ratio "${memory[0]}" "${memory[1]}") the peak memory," \
  "$(ratio "${resident[0]}" "${resident[1]}") the memory resident at exit."
if [ -n "$max_ratio" ] && ! awk -v a="${instructions[0]}" -v b="${instructions[1]}" -v most="$max_ratio" \
  'BEGIN { exit !(a <= b * most) }'; then
  echo "menucalc runs $(ratio "${instructions[0]}" "${instructions[1]}") the floor's instructions," \
    "more than BENCH_MAX_RATIO, ${max_ratio}x" >&2
  exit 1
fi
