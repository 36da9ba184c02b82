#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillow need; with the
# argument `run` or `package`, only those that building the program or its Debian package needs.
set -euo pipefail
# Building the program and its package: `tools/install-deps.sh run` (or `package`) installs these
# alone.
build_packages=(cmake g++ make pkg-config libsdl2-dev libpng-dev libncurses-dev libx11-dev
                libpugixml-dev libutf8proc-dev libcli11-dev libcairo2-dev libsqlite3-dev scdoc dpkg-dev
                file libespeak-ng-dev)
# Testing, fuzzing, measuring and checking the package, on top of those. The sanitizer and fuzzer
# runtimes are named through the release's default clang (libclang-rt-dev goes with clang), as
# their own package names carry clang's major version, which differs between releases.
test_packages=(libgtest-dev libgmock-dev libbenchmark-dev libxtst-dev xvfb xauth x11-utils tmux
               clang libclang-rt-dev llvm python3 openbox man-db desktop-file-utils appstream
               lintian fonts-dejavu-core xdotool clang-format zsh
               espeak-ng espeak-ng-data libespeak-ng1 mueller7accent-dict emscripten chromium)
packages=("${build_packages[@]}")
case "${1:-}" in
  run|package) ;;
  "")
    packages+=("${test_packages[@]}")
    # npm installs the page check's tools into the build folder. A Node.js that brings its own
    # npm (as another vendor's nodejs package does) is kept: Debian's npm would clash with it.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
    ;;
  *) echo "usage: tools/install-deps.sh [run|package]" >&2; exit 64 ;;
esac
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
