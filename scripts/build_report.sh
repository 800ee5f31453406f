#!/usr/bin/env bash
# Measures a clean build and the whole test suite the way CI meets them: a fresh build folder,
# no compiler cache, TARNAVELO_JOBS jobs (2 unless set). Prints the wall times, the CPU-minutes
# of compiling and the ten slowest steps. Usage: scripts/build_report.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
jobs="${TARNAVELO_JOBS:-2}"
dir="${1:-$(mktemp -d)/build}"
rm -rf "$dir"
export CCACHE_DISABLE=1
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
start=$(date +%s)
# The processor time of the compilers and linkers, which a busy machine does not inflate the way
# it inflates wall-clock step times.
cpu=$( (ninja -C "$dir" -j "$jobs" > "$dir/build.log" || exit $?; times) | tail -1)
built=$(date +%s)
# As scripts/test.sh runs them: twice as many test programs as build jobs.
(cd "$dir" && QT_QPA_PLATFORM=offscreen ctest -j "$((jobs * 2))" --output-on-failure > "$dir/test.log")
tested=$(date +%s)
echo "jobs: $jobs"
echo "clean build: $((built - start)) s; tests: $((tested - built)) s; together: $((tested - start)) s"
awk 'NR > 1 { total += $2 - $1 } END { printf "compile and link, step times summed: %.1f minutes\n", total / 60000 }' "$dir/.ninja_log"
echo "$cpu" | awk '{ for (i = 1; i <= 2; i++) { split($i, t, "m"); sub("s", "", t[2]); sum += t[1] * 60 + t[2] } }
  END { printf "compile and link, processor time (user + system): %.1f CPU-minutes\n", sum / 60 }'
echo "slowest steps (s):"
# sed reads to the end, where head would stop the sort early and fail the script (pipefail).
awk 'NR > 1 { printf "%7.1f %s\n", ($2 - $1) / 1000, $4 }' "$dir/.ninja_log" | sort -rn | sed -n '1,10p'
echo "load: $(uptime)"
