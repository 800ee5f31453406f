#!/usr/bin/env bash
# Sets up, builds and starts the app on its embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
exec ./build/bin/Tarnavelo "$@"
