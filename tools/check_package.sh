#!/usr/bin/env bash
# The package as a user meets it, run as root by CI after the tests: lintian at its strictest
# (every tag shown, pedantic and experimental ones too) finds nothing at all, apt installs it,
# the installed quillow answers --version and --help, shows its manual (which names the
# installed data folder) and runs from an empty folder and from a read-only one, its desktop
# files validate where they were installed, at their validators' strictest (a warning, or a
# pedantic note of appstreamcli's, fails), its bash and zsh completions complete; then it is removed,
# and nothing it installed may be left. A second build of the same commit must give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
debs=(build-package/quillow_*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "expected one build-package/quillow_*.deb, found ${#debs[@]}"; exit 1; }
deb="${debs[0]}"
step() { echo "== $*"; }

step "lintian -I -E --pedantic $deb"
tags=$(lintian -I -E --pedantic "$deb")
# Lintian runs appstreamcli over the package's metainfo, and names any complaint of it as
# appstream-metadata-validation-failed. That tag passes only when the one complaint is the
# homepage Quillow has not (tools/check_metainfo.sh says so), as on AppStream 1.0.
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb --fsys-tarfile "$deb" | tar -xOf - ./usr/share/metainfo/org.quillow.quillow.metainfo.xml \
  >"$scratch/metainfo.xml"
metainfo=$(tools/check_metainfo.sh "$scratch/metainfo.xml") || { echo "$metainfo"; exit 1; }
if grep -q "url-homepage-missing" <<<"$metainfo"; then
  echo "$metainfo; lintian's appstream-metadata-validation-failed is let pass for it"
  tags=$(grep -v "^W: quillow: appstream-metadata-validation-failed " <<<"$tags" || true)
fi
[ -z "$tags" ] || { echo "lintian shows:"; echo "$tags"; exit 1; }

step "the speech library is recommended, not depended on nor linked"
dpkg-deb -f "$deb" Recommends | grep -q "libespeak-ng1"
dpkg-deb -f "$deb" Recommends | grep -q "espeak-ng-data"
! dpkg-deb -f "$deb" Depends | grep -q espeak

# Built again from the same commit in a folder of its own, the package is the same bytes: the
# manual and the files are dated by the commit, and nothing of the build folder is in the program.
# The second folder is on a tmpfs where there is one, so that the filesystem differs too.
step "the same package again, from a second build folder"
again=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d -p "$scratch")
trap 'rm -rf "$scratch" "$again"' EXIT
cmake -S . -B "$again" -DQUILLOW_WERROR=ON -DQUILLOW_TESTS=OFF -DCMAKE_INSTALL_PREFIX=/usr \
  -DQUILLOW_DEBIAN_FLAGS=ON "-DQUILLOW_MAINTAINER=$(dpkg-deb -f "$deb" Maintainer)" >/dev/null
cmake --build "$again" -j "${JOBS:-$(nproc)}" --target quillow quillow_desktop_files >/dev/null
(cd "$again" && cpack -G DEB >/dev/null)
if ! cmp "$deb" "$again/$(basename "$deb")"; then
  echo "two builds of one commit differ:"
  diff <(dpkg-deb -c "$deb") <(dpkg-deb -c "$again/$(basename "$deb")") || true
  exit 1
fi
rm -rf "$again"

step "apt-get install ./$deb"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -qq "./$deb" >/dev/null
mapfile -t installed < <(dpkg -L quillow)

step "the installed program"
command -v quillow
[ "$(command -v quillow)" = /usr/bin/quillow ]
! ldd /usr/bin/quillow | grep -q espeak
(cd / && quillow --version)
(cd / && quillow --help) >/dev/null
# The page man finds by the program's name, checked as the build's own page is.
tools/check_manual.sh "$(man -w quillow)" /usr/share/quillow
notes=$(desktop-file-validate --warn-kde /usr/share/applications/quillow.desktop)
[ -z "$notes" ] || { echo "desktop-file-validate says:"; echo "$notes"; exit 1; }
tools/check_metainfo.sh /usr/share/metainfo/org.quillow.quillow.metainfo.xml
grep -qF "GPL-3.0-or-later" /usr/share/doc/quillow/copyright
for size in 16 24 32 48 64 128 256; do
  [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/quillow.png" ]
done
tools/try_installed.sh /usr/bin/quillow
# The bash completion, where bash-completion looks for it by the program's name, completes.
bash tests/bash_completion_test.sh /usr/share/bash-completion/completions/quillow
# The zsh completion, where Debian's zsh looks for its packages' completions, completes.
zsh tests/zsh_completion_test.zsh /usr/share/zsh/vendor-completions/_quillow

step "apt-get purge quillow"
apt-get purge -y -qq quillow >/dev/null
left=()
for path in "${installed[@]}"; do
  # A folder that other packages own too (/usr/share/man/man1) stays, rightly, as does the root
  # itself, which a package built by dpkg-deb lists as "/.".
  [ "$path" = /. ] && continue
  [ -e "$path" ] && ! dpkg -S "$path" >/dev/null 2>&1 && left+=("$path")
done
if [ ${#left[@]} -gt 0 ]; then
  echo "left behind after removal:"
  printf '  %s\n' "${left[@]}"
  exit 1
fi
! command -v quillow >/dev/null
echo "package: ${#installed[@]} paths installed, all removed again"
