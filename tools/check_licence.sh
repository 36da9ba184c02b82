#!/usr/bin/env bash
# The licence is stated alike everywhere it is given: LICENSE holds the GPL version 3 text, and
# the copyright file, the AppStream metadata and the README name GPL-3.0-or-later; the copyright
# file names the console font the character shapes are made from, as the table itself does.
# Usage: tools/check_licence.sh SOURCE_FOLDER METAINFO
set -euo pipefail
source=$1
metainfo=$2
fail() { echo "$*"; exit 1; }
grep -q "GNU GENERAL PUBLIC LICENSE" "$source/LICENSE" && grep -q "Version 3, 29 June 2007" "$source/LICENSE" ||
  fail "LICENSE is not the GPL version 3"
if [ -f /usr/share/common-licenses/GPL-3 ]; then
  cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE differs from the GPL-3 text"
fi
awk '/^Files: \*$/ {f=1; next} f && /^License:/ {print $2; exit}' "$source/dist/copyright" |
  grep -qx "GPL-3.0-or-later" || fail "dist/copyright: the licence of Files: * is not GPL-3.0-or-later"
grep -q "<project_license>GPL-3.0-or-later</project_license>" "$metainfo" ||
  fail "$metainfo: project_license is not GPL-3.0-or-later"
grep -q "GPL-3.0-or-later" "$source/README.md" || fail "README.md does not name GPL-3.0-or-later"
font=$(sed -n 's|.*from the console font \([A-Za-z0-9-]*\).*|\1|p' "$source/src/console/font_8x14.cpp")
[ -n "$font" ] || fail "src/console/font_8x14.cpp does not name its console font"
grep -q "$font" "$source/dist/copyright" || fail "dist/copyright does not name the console font $font"
! grep -rIl "quillow\.example" "$source/dist/quillow.metainfo.xml.in" "$metainfo" ||
  fail "the AppStream metadata names a web address that does not exist"
echo "the licence is GPL-3.0-or-later everywhere; the font is $font"
