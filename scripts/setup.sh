#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the app need.
# Idempotent: it only asks apt for what is missing, and refreshes the package lists once.
set -euo pipefail

packages=(
  # toolchain
  cmake ninja-build ccache g++ pkg-config git
  # the compiler the build prefers: it compiles this code in far less time than g++
  clang
  # the sanitized build and the fuzz targets (clang 14 cannot instrument the coroutine code),
  # the symbolizer of their reports, and the pinned formatter and linter
  clang-16 libclang-rt-16-dev libfuzzer-16-dev llvm-16 clang-format-16 clang-tidy-16
  # a linker that links the shared app and the test programs in a fraction of the default's time
  lld
  # Qt and friends
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6sql6-sqlite libqt6svg6
  qt6-pdf-dev qt6-httpserver-dev qt6-websockets-dev qt6-speech-dev qt6-multimedia-dev
  qcoro-qt6-dev
  # Qt's own dialogs in Arabic (qtbase_ar.qm and the other modules' catalogues)
  qt6-translations-l10n
  # a voice for Qt TextToSpeech that needs no speech daemon (flite, English)
  qt6-speech-flite-plugin
  # Qt Multimedia's GStreamer backend: the player, the speakers and the AAC decoder of the
  # sound-effect clips
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
  # Debian's Qt6TextToSpeech CMake package needs these two to be found
  qt6-declarative-dev libxkbcommon-dev
  # other libraries
  nlohmann-json3-dev libsimdjson-dev libqrencode-dev libgumbo-dev libzxing-dev libgtest-dev libgmock-dev
  # the page pictures' PNG writer
  libdeflate-dev
  # the interface's own PNG files, written without Qt's image plugins
  libpng-dev
  # the password hashes of the embedded accounts (PBKDF2)
  libgcrypt20-dev
  # running headless and looking at the output
  xvfb xauth x11-utils x11-apps xdotool imagemagick fonts-noto-core fonts-noto-color-emoji poppler-utils
  # the desktop's opener of saved files (xdg-open), and the test of a file nothing can open
  xdg-utils
  # the X11 events the main window watches, and the tests that close it as a window manager does
  libxcb1-dev
  # rebuilding the font assets (scripts/make_font_assets.sh)
  woff2 python3-fonttools python3-brotli
  # the areas' layering check (tools/layering)
  python3 binutils
  # rebuilding the sound-effect clips (scripts/make_sound_effects.sh)
  ffmpeg
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
