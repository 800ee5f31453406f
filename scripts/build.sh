#!/usr/bin/env bash
# Configures and builds into build/ (Ninja, ccache when present).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/setup.sh"
jobs="${TARNAVELO_JOBS:-$(nproc)}"
if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
# Qt's code generator misses headers added to an existing build folder; when the set of
# headers changed, make it scan again.
headers=$(find app runner tests -name '*.h' | sort | md5sum)
if [ "$(cat build/.header-list 2>/dev/null)" != "$headers" ]; then
  find build -path '*_autogen/timestamp' -delete 2>/dev/null || true
  echo "$headers" > build/.header-list
fi
cmake --build build -j "$jobs"
