#!/usr/bin/env bash
# Makes the package cpack wrote again with dpkg-deb, with its Installed-Size counted as Debian's
# own tools count it: cpack adds up the sizes the build folder's filesystem gives its folders
# (4 KiB each on ext4, less on tmpfs), so that two builds of one commit on two filesystems would
# differ. dpkg-deb dates the package's members and clamps its files' times by SOURCE_DATE_EPOCH.
# Usage: tools/finish_package.sh PACKAGE.deb (cpack runs it after making the package)
set -euo pipefail
deb=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -R "$deb" "$work/root"
# As dpkg-gencontrol counts: each file's size in KiB, rounded up, and one for any other entry.
size=$(cd "$work/root" && find . -mindepth 1 -path ./DEBIAN -prune -o -printf '%y %s\n' |
       awk '$1 == "f" { total += int(($2 + 1023) / 1024); next } { total += 1 } END { print total + 0 }')
sed -i "s/^Installed-Size: .*/Installed-Size: $size/" "$work/root/DEBIAN/control"
dpkg-deb --root-owner-group -Zgzip --build "$work/root" "$work/package.deb" >/dev/null
mv "$work/package.deb" "$deb"
