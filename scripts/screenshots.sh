#!/usr/bin/env bash
# Makes the README's pictures (docs/images/) from the app itself: the app runs on a virtual screen of
# 1280x800 from a fresh home folder, is driven by clicks where a user would click, and each picture
# is taken once the screen stops changing. The exam page comes from the exam engine's own output.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
if [ -f build/CMakeCache.txt ] && ! grep -q "TARNAVELO_BENCHMARKS:BOOL=ON" build/CMakeCache.txt; then
  cmake -S . -B build -DTARNAVELO_BENCHMARKS=ON >/dev/null
fi
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DTARNAVELO_BENCHMARKS=ON >/dev/null
./scripts/build.sh
cmake --build build --target bench_exam_pdf -j "${TARNAVELO_JOBS:-$(nproc)}"

out="$(pwd)/docs/images"
mkdir -p "$out"
work=$(mktemp -d)
screen=":${TARNAVELO_SCREENSHOT_DISPLAY:-87}"
app_pid=""
xvfb_pid=""
finish() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

# The exam: the first page of the first design, as the engine writes it.
TARNAVELO_ASSETS="$(pwd)/assets" QT_QPA_PLATFORM=offscreen build/benchmarks/exam_pdf_documents/bench_exam_pdf 1 "$work" >/dev/null
convert "$work/template1-page1.png" -background white -flatten -resize 1000x "$out/exam-page.png"

Xvfb "$screen" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY="$screen"
until xdpyinfo >/dev/null 2>&1; do kill -0 "$xvfb_pid"; done

# Waits until two pictures of the screen taken one after the other are the same.
settle() {
  local previous="" current
  while true; do
    current=$(xwd -root -silent | md5sum)
    [ "$current" = "$previous" ] && break
    previous="$current"
    sleep 0.5
  done
}

settled_picture() {
  settle
  import -window root "$1"
}

# Starts the app as a user who finished the first-run choice with the given role.
start_app() {
  local home="$work/home-$1"
  mkdir -p "$home/data/Tarnavelo/Tarnavelo"
  printf '{"user_app_role": "%s", "has_completed_onboarding": true, "has_seen_librarian_tour": true}\n' "$1" \
    > "$home/data/Tarnavelo/Tarnavelo/preferences.json"
  HOME="$home" XDG_DATA_HOME="$home/data" XDG_CONFIG_HOME="$home/config" XDG_CACHE_HOME="$home/cache" \
    build/bin/Tarnavelo >"$work/app-$1.log" 2>&1 &
  app_pid=$!
  until xdotool search --onlyvisible --class Tarnavelo >/dev/null 2>&1; do
    kill -0 "$app_pid" 2>/dev/null || app_ended
    sleep 0.2
  done
  window=$(xdotool search --onlyvisible --class Tarnavelo | tail -1)
  xdotool windowsize "$window" 1280 800 windowmove "$window" 0 0
}

app_ended() {
  echo "The app ended by itself; what it printed:" >&2
  cat "$work"/app-*.log >&2
  exit 1
}

stop_app() {
  kill "$app_pid" 2>/dev/null || app_ended
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
}

scroll_down() {
  settle
  xdotool mousemove "$1" "$2"
  for _ in $(seq "$3"); do xdotool click 5; done
}

click() {
  settle
  xdotool mousemove "$1" "$2" click 1
}

start_app teacher
settled_picture "$out/teacher-studio.png"
click 1160 344  # the sidebar's community entry
settled_picture "$out/community.png"
stop_app

start_app student
click 1160 296  # the sidebar's study centre
scroll_down 520 600 10
click 776 645   # its English dictionary card
settled_picture "$out/dictionary.png"
stop_app
echo "Pictures written to docs/images/"
