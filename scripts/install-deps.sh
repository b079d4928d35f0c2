#!/usr/bin/env bash
# Installs the Debian 12 packages Quorent needs, only those that are missing.
#   scripts/install-deps.sh          build and run
#   scripts/install-deps.sh --test   also the tools the tests drive
#   scripts/install-deps.sh --fuzz   also clang and libFuzzer (scripts/fuzz)
set -euo pipefail

build_pkgs=(
  cmake ninja-build g++ pkg-config mold
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-httpserver-dev qt6-websockets-dev qt6-charts-dev qt6-svg-dev qt6-multimedia-dev
  qtkeychain-qt6-dev libsecret-1-0 libicu-dev libssl-dev libxcb1-dev libxcb-keysyms1-dev libxcb-xinput-dev
  zlib1g-dev libcurl4-openssl-dev libgl-dev libxkbcommon-dev libical-dev libavahi-client-dev libavahi-common-dev libpocketsphinx-dev pocketsphinx-en-us
  libbenchmark-dev fonts-noto-color-emoji
  # toml++, header-only: the connector's edits of a TOML client configuration
  libtomlplusplus-dev
  # Qt's own texts in the app's languages: key names in shortcuts ("Strg+Alt+Leertaste"), dialog buttons
  qt6-translations-l10n
  # containers and codecs for QAudioDecoder's GStreamer backend (transcription)
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good gstreamer1.0-libav
)
test_pkgs=(
  python3 python3-dateutil curl tzdata clang-format
  # the pictures the tests leave are written with libpng
  libpng-dev
  # the calendar folder reader is checked against what khal lists for the same folder
  khal
  # the TLS client that checks local peer sync from outside
  openssl
  # ss, which shows the local task API listening on 127.0.0.1 alone
  iproute2
  # strace watches a default launch for any call out (in a network namespace of unshare's)
  strace
  xvfb xauth xdotool x11-utils openbox trayer imagemagick
  dbus dbus-x11 gnome-keyring libsecret-tools
  # Japanese glyphs for the pictures that check every catalogue fits its widgets
  fonts-ipafont-gothic
  # speech fixtures: spoken audio, silence, and a video muxed with gst-launch-1.0
  espeak-ng sox pocketsphinx gstreamer1.0-tools
  # a real WebDAV server (mod_dav, mod_dav_fs) for the sync backend's tests
  apache2
  # pdfinfo and pdftotext read the exported schedule PDF back
  poppler-utils
  # unshare and mount: the full-disk test mounts a small tmpfs in a mount namespace of its own
  util-linux mount
  # the install's validators, the Debian package's library dependencies
  # (dpkg-shlibdeps) and the fresh Debian 12 root the package is tried in
  desktop-file-utils appstream dpkg-dev mmdebstrap
)

fuzz_pkgs=(
  # libFuzzer and the address and undefined-behaviour checks come with Debian's clang
  clang-14 libclang-rt-14-dev
)

pkgs=("${build_pkgs[@]}")
if [[ "${1:-}" == "--test" ]]; then
  pkgs+=("${test_pkgs[@]}")
elif [[ "${1:-}" == "--fuzz" ]]; then
  pkgs+=("${fuzz_pkgs[@]}")
fi

missing=()
for p in "${pkgs[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
# The fake outside services the integration tests talk to (tests/fakes) run on
# Node.js. A Node.js that already brings its own npm is kept: Debian's npm
# package would conflict with it.
if [[ "${1:-}" == "--test" ]] && ! { command -v node && command -v npm; } >/dev/null; then
  missing+=(nodejs npm)
fi

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
