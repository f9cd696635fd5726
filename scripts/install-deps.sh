#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the content generator and the
# tests need and is not there yet. Never asks a question: CI runs it without a terminal.
set -euo pipefail

packages=(
  cmake g++ clang clang-format libclang-rt-14-dev pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  zlib1g-dev libtinyxml-dev libsquish-dev libxext-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core
  # openbox: a window manager, for the window test of the kit's stacking in each mode
  xvfb xdotool x11-utils imagemagick xfonts-base openbox
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
# sudo resets the environment, so the setting goes on each command itself.
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${missing[@]}" </dev/null
