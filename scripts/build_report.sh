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
ninja -C "$dir" -j "$jobs" > "$dir/build.log"
built=$(date +%s)
(cd "$dir" && QT_QPA_PLATFORM=offscreen ctest -j "$jobs" --output-on-failure > "$dir/test.log")
tested=$(date +%s)
echo "jobs: $jobs"
echo "clean build: $((built - start)) s; tests: $((tested - built)) s; together: $((tested - start)) s"
awk 'NR > 1 { total += $2 - $1 } END { printf "compile and link, summed: %.1f CPU-minutes\n", total / 60000 }' "$dir/.ninja_log"
echo "slowest steps (s):"
awk 'NR > 1 { printf "%7.1f %s\n", ($2 - $1) / 1000, $4 }' "$dir/.ninja_log" | sort -rn | head -10
