#!/usr/bin/env bash
# The package as a user meets it, run as root by CI after the tests: lintian at its strictest
# (every tag shown, pedantic and experimental ones too) finds nothing at all, apt installs it,
# the installed quillow answers --version and --help, shows its manual (which names the
# installed data folder) and runs from an empty folder and from a read-only one, its desktop
# files validate where they were installed, at their validators' strictest (a warning, or a
# pedantic note of appstreamcli's, fails), its bash completion completes; then it is removed,
# and nothing it installed may be left.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
debs=(build-package/quillow_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one build-package/quillow_*.deb, found ${#debs[@]}"; exit 1; }
deb="${debs[0]}"
step() { echo "== $*"; }

step "lintian -I -E --pedantic $deb"
tags=$(lintian -I -E --pedantic "$deb")
[ -z "$tags" ] || { echo "lintian shows:"; echo "$tags"; exit 1; }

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
notes=$(desktop-file-validate --warn-kde /usr/share/applications/quillow.desktop)
[ -z "$notes" ] || { echo "desktop-file-validate says:"; echo "$notes"; exit 1; }
appstreamcli validate --pedantic --explain /usr/share/metainfo/*quillow*.metainfo.xml
grep -qF "GPL-3.0-or-later" /usr/share/doc/quillow/copyright
for size in 16 24 32 48 64 128 256; do
  [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/quillow.png" ]
done
tools/try_installed.sh /usr/bin/quillow
# The bash completion, where bash-completion looks for it by the program's name, completes.
bash tests/completion_test.sh /usr/share/bash-completion/completions/quillow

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
