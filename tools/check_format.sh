#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says; names each file that is not,
# with the command that lays it out. Usage: tools/check_format.sh [ROOT] [--which]
# (--which only says which clang-format would check, or why the check would be skipped).
# The layout is that of one clang-format major version, `pinned` below: other versions lay the same
# options out differently, so where only another is installed the check is skipped (status 77,
# which ctest shows as skipped), saying so, rather than failing on a layout that is right.
set -euo pipefail
pinned=14
root=${1:-$(dirname "$0")/..}
cd "$root"
onlyWhich=no
[ "${2:-}" = --which ] && onlyWhich=yes
majorOf() { "$1" --version 2>/dev/null | sed -n 's/.*clang-format version \([0-9]*\).*/\1/p'; }
formatter=""
for candidate in "clang-format-$pinned" clang-format; do
  if command -v "$candidate" >/dev/null && [ "$(majorOf "$candidate")" = "$pinned" ]; then
    formatter=$candidate
    break
  fi
done
if [ -z "$formatter" ]; then
  if command -v clang-format >/dev/null; then
    echo "skipped: the tree is laid out by clang-format $pinned, and clang-format $(majorOf clang-format) is installed, whose layout differs"
  else
    echo "skipped: the tree is laid out by clang-format $pinned, and no clang-format is installed"
  fi
  exit 77
fi
if [ "$onlyWhich" = yes ]; then
  echo "$formatter (clang-format $pinned)"
  exit 0
fi
unformatted=()
while IFS= read -r -d '' file; do
  "$formatter" --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(find src tests tools bench fuzz -path fuzz/corpus -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#unformatted[@]} -eq 0 ] && exit 0
echo "${#unformatted[@]} file(s) not laid out as .clang-format says; lay them out with:"
echo "  $formatter -i ${unformatted[*]}"
exit 1
