#!/usr/bin/env bash
# Makes the README's pictures (docs/images/) from the app itself: the app runs on a virtual screen of
# 1280x800 from a fresh home folder, is driven by clicks where a user would click, and each picture
# is taken once the screen stops changing. The exam page is the first page of the PDF the exam
# generator saves.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh
./scripts/build.sh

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

# The exam generator from the studio's most used tools, with the design it offers first; its PDF
# goes into the workspace's PDFs folder.
start_app teacher
scroll_down 520 600 8
click 726 456   # the exam generator's chip
click 640 733   # take the design and make the exam
click 412 91    # close the generator's guide
click 925 769   # save the PDF
pdf="$work/home-teacher/Documents/Tarnavelo/PDFs"
until ls "$pdf"/*.pdf >/dev/null 2>&1; do kill -0 "$app_pid" 2>/dev/null || app_ended; sleep 0.2; done
stop_app
pdftoppm -r 100 -f 1 -l 1 -png "$(ls "$pdf"/*.pdf | head -1)" "$work/exam"
convert "$work/exam-1.png" -resize 1000x "$out/exam-page.png"

start_app student
click 1160 296  # the sidebar's study centre
scroll_down 520 600 10
click 776 645   # its English dictionary card
settled_picture "$out/dictionary.png"
stop_app
echo "Pictures written to docs/images/"
