#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillow need.
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libncurses-dev libgtest-dev libgmock-dev
          libbenchmark-dev libx11-dev libxtst-dev xvfb xauth x11-utils tmux clang libclang-rt-14-dev llvm
          python3 libpugixml-dev libutf8proc-dev libcli11-dev openbox scdoc man-db desktop-file-utils
          appstream dpkg-dev file lintian
          libsqlite3-dev libcairo2-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Quillow needs some packages. Install them with:"
  echo "sudo apt-get install ${missing[*]}"
  exit 1
fi
