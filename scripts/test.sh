#!/usr/bin/env bash
# Sets up, builds and runs every test.
#   --sanitize   the same suite built with the address and undefined-behaviour sanitizers
#                (in build-sanitize/); any report fails its test program
# Other arguments go to ctest.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=build
if [ "${1:-}" = "--sanitize" ]; then
  folder=build-sanitize
  shift
  ./scripts/build.sh --sanitize
else
  ./scripts/build.sh
fi
export QT_QPA_PLATFORM=offscreen
cd "$folder"
# Much of a test's time is spent waiting on timers and the event loop, so twice as many test
# programs run side by side as there are build jobs.
jobs="${TARNAVELO_JOBS:-$(nproc)}"
ctest --output-on-failure -j "$((jobs * 2))" "$@"
