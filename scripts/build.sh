#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present).
#   --sanitize   builds into build-sanitize/ with the address and undefined-behaviour sanitizers
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
options=(-DCMAKE_BUILD_TYPE=Release)
if [ "${1:-}" = "--sanitize" ]; then
  folder=build-sanitize
  options+=(-DTARNAVELO_SANITIZE=address,undefined)
fi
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
