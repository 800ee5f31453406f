#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present).
#   --sanitize   builds into build-sanitize/ with the address and undefined-behaviour sanitizers
#   --gcc        builds into build-gcc/ with GCC, so that the code keeps building with both compilers
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
options=(-DCMAKE_BUILD_TYPE=Release)
case "${1:-}" in
  --sanitize)
    folder=build-sanitize
    options+=(-DTARNAVELO_SANITIZE=address,undefined)
    ;;
  --gcc)
    folder=build-gcc
    options+=(-DCMAKE_CXX_COMPILER=g++ -DCMAKE_C_COMPILER=gcc)
    ;;
esac
"$(pwd)/scripts/setup.sh"
jobs="${TARNAVELO_JOBS:-$(nproc)}"
if [ ! -f "$folder/build.ninja" ]; then
  cmake -S . -B "$folder" -G Ninja "${options[@]}"
fi
# Qt's code generator misses headers added to an existing build folder; when the set of
# headers changed, make it scan again.
headers=$(find app runner tests -name '*.h' | sort | md5sum)
if [ "$(cat "$folder/.header-list" 2>/dev/null)" != "$headers" ]; then
  find "$folder" -path '*_autogen/timestamp' -delete 2>/dev/null || true
  echo "$headers" > "$folder/.header-list"
fi
cmake --build "$folder" -j "$jobs"
