#!/usr/bin/env bash
# Installs what building and testing Tirn needs on Debian 12, then configures
# and builds. Sourced by tirn.sh and test.sh.
#   TIRN_BUILD_DIR   build folder (default: build, or build-sanitize)
#   TIRN_SANITIZE=1  build with AddressSanitizer and UBSan
set -euo pipefail

TIRN_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

TIRN_PACKAGES=(
  qt6-base-dev libhunspell-dev hunspell-en-us libarchive-dev cmake ninja-build g++ pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
  fonts-ipafont-gothic ccache libx11-dev adwaita-icon-theme qt6-translations-l10n
  attr xclip
  fcitx5 fcitx5-mozc fcitx5-frontend-qt6 dbus locales
)

tirn_install_packages() {
  local missing=()
  for p in "${TIRN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# tirn_build [TYPE] [CMAKE_ARGS...]
tirn_build() {
  local type="${1:-Release}"
  shift || true
  local dir="${TIRN_BUILD_DIR:-$TIRN_ROOT/build}"
  if [ "${TIRN_SANITIZE:-0}" = 1 ]; then
    type=Sanitize
    dir="${TIRN_BUILD_DIR:-$TIRN_ROOT/build-sanitize}"
  fi
  cmake -S "$TIRN_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="$type" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
  TIRN_BUILT="$dir"
}
