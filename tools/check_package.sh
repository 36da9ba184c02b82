#!/usr/bin/env bash
# The package as a user meets it, run as root by CI after the tests: lintian finds no error,
# apt installs it, the installed quillow answers --version and --help, shows its manual (which
# names the installed data folder) and runs from an empty folder and from a read-only one, its
# desktop files validate where they were installed; then it is removed, and nothing it
# installed may be left.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
debs=(build-package/quillow_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one build-package/quillow_*.deb, found ${#debs[@]}"; exit 1; }
deb="${debs[0]}"
step() { echo "== $*"; }

step "lintian $deb"
lintian --fail-on error "$deb"

step "apt-get install ./$deb"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "./$deb" >/dev/null
mapfile -t installed < <(dpkg -L quillow)

step "the installed program"
command -v quillow
[ "$(command -v quillow)" = /usr/bin/quillow ]
(cd / && quillow --version)
(cd / && quillow --help) >/dev/null
# The page man finds by the program's name, checked as the build's own page is.
tools/check_manual.sh "$(man -w quillow)" /usr/share/quillow
desktop-file-validate /usr/share/applications/quillow.desktop
appstreamcli validate --no-net /usr/share/metainfo/*quillow*.metainfo.xml
for size in 16 24 32 48 64 128 256; do
  [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/quillow.png" ]
done
tools/try_installed.sh /usr/bin/quillow

step "apt-get purge quillow"
apt-get purge -y -qq quillow >/dev/null
left=()
for path in "${installed[@]}"; do
  # A folder that other packages own too (/usr/share/man/man1) stays, rightly.
  [ -e "$path" ] && ! dpkg -S "$path" >/dev/null 2>&1 && left+=("$path")
done
if [ ${#left[@]} -gt 0 ]; then
  echo "left behind after removal:"
  printf '  %s\n' "${left[@]}"
  exit 1
fi
! command -v quillow >/dev/null
echo "package: ${#installed[@]} paths installed, all removed again"
