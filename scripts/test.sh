#!/usr/bin/env bash
# Sets up, builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
# Much of a test's time is spent waiting on timers and the event loop, so twice as many test
# programs run side by side as there are build jobs.
jobs="${TARNAVELO_JOBS:-$(nproc)}"
ctest --output-on-failure -j "$((jobs * 2))" "$@"
