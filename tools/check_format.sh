#!/usr/bin/env bash
# Every C++ file of the tree is laid out as .clang-format says; names each file that is not,
# with the command that lays it out. Usage: tools/check_format.sh [ROOT]
set -euo pipefail
root=${1:-$(dirname "$0")/..}
cd "$root"
command -v clang-format >/dev/null || { echo "clang-format is not installed"; exit 1; }
unformatted=()
while IFS= read -r -d '' file; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(find src tests tools bench fuzz -path fuzz/corpus -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
[ ${#unformatted[@]} -eq 0 ] && exit 0
echo "${#unformatted[@]} file(s) not laid out as .clang-format says; lay them out with:"
echo "  clang-format -i ${unformatted[*]}"
exit 1
