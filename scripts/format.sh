#!/usr/bin/env bash
# Formats every C++ file of the repository in the house style (.clang-format).
#   --check   changes nothing; lists the files that differ and fails if there are any
set -euo pipefail
cd "$(dirname "$0")/.."
formatter=$(command -v clang-format-16 || true)
if [ -z "$formatter" ]; then
  echo "clang-format-16 is missing: run scripts/setup.sh" >&2
  exit 2
fi
mapfile -t files < <(git ls-files -- '*.cpp' '*.h')
if [ "${1:-}" = "--check" ]; then
  if ! printf '%s\0' "${files[@]}" | xargs -0 -n 200 -P "$(nproc)" "$formatter" --dry-run -Werror \
      2>/tmp/tarnavelo-format.$$; then
    grep -oE '^[^:]+:[0-9]+:[0-9]+: error' /tmp/tarnavelo-format.$$ | cut -d: -f1 | sort -u \
      | sed 's/^/not formatted: /'
    rm -f /tmp/tarnavelo-format.$$
    echo "Run scripts/format.sh to format them." >&2
    exit 1
  fi
  rm -f /tmp/tarnavelo-format.$$
  exit 0
fi
printf '%s\0' "${files[@]}" | xargs -0 -n 200 -P "$(nproc)" "$formatter" -i
