#!/usr/bin/env bash
# Runs clang-tidy 16 with the checks of .clang-tidy over the app, the runner, the tests and the tools.
#   scripts/tidy.sh            every source, one unity batch at a time (what CI runs)
#   scripts/tidy.sh FILE...    the batches holding those .cpp files
# Any finding fails the run. The compile commands come from build-tidy/, configured without
# precompiled headers (clang-tidy cannot load another compiler's) and with the generated moc code,
# which the sources include, written first.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
folder=build-tidy
jobs="${TARNAVELO_JOBS:-$(nproc)}"
if [ ! -f "$folder/build.ninja" ]; then
  cmake -S . -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DTARNAVELO_PRECOMPILED_HEADERS=OFF -DTARNAVELO_TOOLS=ON -DTARNAVELO_BENCHMARKS=ON >/dev/null
fi
mapfile -t generated < <(ninja -C "$folder" -t targets all | grep -oE '^[^/:]+_autogen:' | tr -d ':')
ninja -C "$folder" -j "$jobs" "${generated[@]}" >/dev/null
root="$(pwd)"
batches=()
if [ $# -eq 0 ]; then
  batches=("$root/$folder/.*/Unity/unity_[0-9]+_cxx\.cxx$" "^$root/(app|runner|tests|tools|benchmarks|fuzz)/.*\.cpp$")
else
  for file in "$@"; do
    source="$root/${file%.h}"
    source="${source%.cpp}.cpp"
    batch=$(grep -l "#include \"$source\"" "$folder"/*/*/CMakeFiles/*/Unity/*.cxx \
            "$folder"/*/CMakeFiles/*/Unity/*.cxx "$folder"/*/*/*/CMakeFiles/*/Unity/*.cxx 2>/dev/null | head -1 || true)
    if [ -n "$batch" ]; then batches+=("$root/$batch"); else batches+=("$source"); fi
  done
fi
run-clang-tidy-16 -p "$folder" -quiet -j "$jobs" \
  -header-filter="^$root/(app|runner|tests|tools|benchmarks|fuzz)/" "${batches[@]}"
