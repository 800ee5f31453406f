#!/usr/bin/env bash
# Builds the fuzz targets (build-fuzz/, clang with libFuzzer and the address and
# undefined-behaviour sanitizers) and runs one of them, or each in turn (docs/fuzzing.md).
#   scripts/fuzz.sh                  every target, 600 seconds each
#   scripts/fuzz.sh json 300         one target for 300 seconds
#   scripts/fuzz.sh --list           the targets
# What a run finds goes to build-fuzz/findings/<target>/; the inputs it learns stay in
# build-fuzz/corpus/<target>/ (the committed seeds in fuzz/corpus/ are only read).
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build-fuzz
targets=$(find fuzz/targets -name '*.cpp' -printf '%f\n' | sed 's/\.cpp$//' | sort)
if [ "${1:-}" = "--list" ]; then
  echo "$targets"
  exit 0
fi
target="${1:-}"
seconds="${2:-600}"
if [ -n "$target" ] && ! grep -qx "$target" <<<"$targets"; then
  echo "no fuzz target \"$target\"; scripts/fuzz.sh --list names them" >&2
  exit 2
fi
"$(pwd)/scripts/setup.sh"
if [ ! -f "$folder/build.ninja" ]; then
  CXX="${CXX:-$(command -v clang++-16 || command -v clang++-15)}" \
    cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNAVELO_FUZZ=ON -DBUILD_TESTING=OFF
fi
jobs="${TARNAVELO_JOBS:-$(nproc)}"
build_target=fuzz_targets
if [ -n "$target" ]; then build_target="fuzz_$target"; fi
cmake --build "$folder" -j "$jobs" --target "$build_target"

symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1${symbolizer:+:external_symbolizer_path=$symbolizer}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:suppressions=$(pwd)/tests/support/sanitizer/undefined.supp"
export LSAN_OPTIONS="suppressions=$(pwd)/tests/support/sanitizer/leaks.supp:print_suppressions=0"
export QT_QPA_PLATFORM=offscreen
status=0
for name in ${target:-$targets}; do
  mkdir -p "$folder/corpus/$name" "$folder/findings/$name"
  echo "== $name, $seconds s"
  # A crash, a sanitizer report, an input slower than 10 s or a leak stops the run and leaves the
  # input in findings/ (crash-*, timeout-*, leak-*, oom-*).
  "$folder/fuzz/fuzz_$name" "$folder/corpus/$name" "fuzz/corpus/$name" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 -max_len=65536 \
    -artifact_prefix="$folder/findings/$name/" -print_final_stats=1 || status=1
done
exit $status
