#!/usr/bin/env bash
# Sets up, builds and makes the Debian package of the app (build/tarnavelo_<version>_<arch>.deb).
# Install it with: sudo apt install ./build/tarnavelo_*.deb  -- the app is then in the system's
# menu (Education) and starts on its embedded defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
cpack -G DEB
