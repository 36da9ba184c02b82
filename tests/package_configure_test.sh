#!/usr/bin/env bash
# The package's build is configured with the build tools alone on the path (no Python, tmux,
# validators, lintian, clang) and without GoogleTest and Google Benchmark: `make package` needs
# none of the test toolchain. The tests are then not part of that build.
set -euo pipefail
source="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir "$scratch/bin"
# The compiler, binutils, make, and the tools the build itself runs.
for tool in cmake c++ g++ gcc cc as ld ar ranlib nm strip objcopy objdump readelf make pkg-config \
            scdoc gzip git sh uname; do
  found=$(command -v "$tool" || true)
  [ -n "$found" ] && ln -s "$found" "$scratch/bin/$tool"
done
PATH="$scratch/bin" cmake -S "$source" -B "$scratch/build" -DQUILLOW_TESTS=OFF \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
  -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON -DCMAKE_DISABLE_FIND_PACKAGE_Python3=ON \
  >"$scratch/configure.log" 2>&1 || { cat "$scratch/configure.log"; exit 1; }
targets=$(cmake --build "$scratch/build" --target help)
for wanted in quillow quillow_desktop_files; do
  grep -qw "$wanted" <<<"$targets" || { echo "the package build has no target $wanted"; exit 1; }
done
for unwanted in quillow_tests quillow_core_tests quillow_bench quillow_measure_window; do
  ! grep -qw "$unwanted" <<<"$targets" || { echo "the package build has the target $unwanted"; exit 1; }
done
echo "the package configures with the build tools alone"
