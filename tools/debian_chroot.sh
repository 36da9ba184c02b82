#!/usr/bin/env bash
# Builds and tests this tree as a newcomer would on a fresh minimal Debian install of the given
# release, in a chroot made by debootstrap from this machine's own Debian mirror. Run as root.
#
# Usage: tools/debian_chroot.sh [--fresh] RELEASE [COMMAND...]
#   RELEASE   bookworm or 12, trixie or 13 (or any suite the mirror has)
#   COMMAND   run in the copy of the tree inside the chroot (default: bash .ci/run, which is
#             make test, make package and tools/check_package.sh)
#   --fresh   make the release's minimal system again (it is otherwise made once and kept)
# Environment: QUILLOW_CHROOTS (default /var/tmp/quillow-chroots) holds the systems; MIRROR
# overrides the mirror read from /etc/apt; QUILLOW_CHROOT_KEEP=yes keeps the run's copy.
#
# Each run starts from a copy of the minimal system as debootstrap left it, so nothing a former
# run installed is there; the tree is copied in (tracked and new files, no build folders), so the
# chroot's build folders never mix with this machine's.
set -euo pipefail
fresh=no
if [ "${1:-}" = --fresh ]; then
  fresh=yes
  shift
fi
[ $# -ge 1 ] || { sed -n '5,10p' "$0" | sed 's/^# \{0,1\}//'; exit 64; }
release=$1
shift
case "$release" in
  12) release=bookworm ;;
  13) release=trixie ;;
esac
[ "$(id -u)" -eq 0 ] || { echo "debian_chroot.sh: run as root (debootstrap and chroot need it)" >&2; exit 1; }
tree=$(cd "$(dirname "$0")/.." && pwd)
chroots=${QUILLOW_CHROOTS:-/var/tmp/quillow-chroots}
base="$chroots/$release-base"
# Each run has a copy of its own, removed at the end (QUILLOW_CHROOT_KEEP=yes keeps it to look
# into), so that two runs may go at once.

# The first Debian mirror this machine's apt uses, in either form of its sources.
mirrorOfMachine() {
  local uri
  uri=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '{print $2}' | grep -E '/debian/?$' | head -n 1 || true)
  [ -n "$uri" ] || uri=$(grep -hsE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
                         awk '{print $2}' | grep -E '/debian/?$' | head -n 1 || true)
  echo "${uri:-http://deb.debian.org/debian}"
}
mirror=${MIRROR:-$(mirrorOfMachine)}

if ! command -v debootstrap >/dev/null; then
  echo "Installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap >/dev/null
fi

mkdir -p "$chroots"
if [ "$fresh" = yes ] || [ ! -e "$base/.quillow-complete" ]; then
  rm -rf "$base"
  echo "== debootstrap --variant=minbase $release from $mirror (a few minutes)"
  debootstrap --variant=minbase "$release" "$base" "$mirror" >"$chroots/$release-debootstrap.log" 2>&1 ||
    { tail -n 20 "$chroots/$release-debootstrap.log" >&2; exit 1; }
  touch "$base/.quillow-complete"
fi

run=$(mktemp -d "$chroots/$release-run.XXXXXX")
[ "${QUILLOW_CHROOT_KEEP:-}" = yes ] || trap 'rm -rf --one-file-system "$run"' EXIT
echo "== a copy of the minimal $release system in $run"
cp -a "$base/." "$run"
chmod 755 "$run"
cp /etc/resolv.conf "$run/etc/resolv.conf"
# This machine's own certificate authorities too, so that a network that reaches the npm registry
# through a proxy of its own is reached the same way from the chroot (apt's mirror needs none).
if [ -d /usr/local/share/ca-certificates ]; then
  mkdir -p "$run/usr/local/share/ca-certificates"
  cp -a /usr/local/share/ca-certificates/. "$run/usr/local/share/ca-certificates/"
fi
mkdir -p "$run/root/quillow"
# Tracked files and new ones not ignored, as a clone with the working changes would have them.
(cd "$tree" && git ls-files -z --cached --others --exclude-standard |
   while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
   tar --null -T - -cf -) | tar -xf - -C "$run/root/quillow"
# Its git history too: the version and the manual's date come from the last commit.
cp -a "$tree/.git" "$run/root/quillow/.git" 2>/dev/null || true
if [ -f "$run/root/quillow/.git" ]; then
  # A worktree's .git is a pointer into the main repository: give the copy a repository of its own.
  rm -f "$run/root/quillow/.git"
  git clone -q --bare "$tree" "$run/root/quillow/.git"
  git -C "$run/root/quillow" config core.bare false
  git -C "$run/root/quillow" reset -q "$(git -C "$tree" rev-parse HEAD)"
fi

if [ $# -eq 0 ]; then
  set -- bash .ci/run
fi
command=$(printf '%q ' "$@")
echo "== in $release: $command"
# A mount namespace of its own: /proc, /sys, /dev and the tests' tmpfs go with the run. /tmp stays
# the copy's own folder, on this machine's disk: the suite under the sanitizers puts more in it
# than a tmpfs of half the memory holds.
unshare --mount --propagation private -- bash -euc '
  run=$1
  shift
  mount -t proc proc "$run/proc"
  mount --rbind /sys "$run/sys"
  mount --rbind /dev "$run/dev"
  mount -t tmpfs -o mode=1777 tmpfs "$run/dev/shm"
  exec chroot "$run" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 TERM="${TERM:-xterm}" NODE_EXTRA_CA_CERTS=/etc/ssl/certs/ca-certificates.crt \
    bash -c "cd /root/quillow && apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends make git ca-certificates >/dev/null && $*"
' _ "$run" "$command"
