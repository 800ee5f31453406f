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
# The areas' source lists are globs that CMake checks again at every build (CONFIGURE_DEPENDS):
# a file added or removed reconfigures the folder, and the code generator then runs for the new
# headers, so nothing of the generator's state is deleted here.
cmake --build "$folder" -j "$jobs"
