#!/usr/bin/env bash
# tools/check_format.sh checks with the clang-format of its pinned major version and no other:
# stand-ins of each version on the path say whether they were asked, and lay out nothing right.
set -euo pipefail
source="$1"
pinned=$(sed -n 's/^pinned=\([0-9]*\)$/\1/p' "$source/tools/check_format.sh")
[ -n "$pinned" ] || { echo "tools/check_format.sh names no pinned version"; exit 1; }
other=$((pinned + 5))
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/tree/src" "$scratch/tree/tests" "$scratch/tree/tools" "$scratch/tree/bench" \
         "$scratch/tree/fuzz"
echo 'int main(){return 0;}' >"$scratch/tree/src/badly_laid_out.cpp"
# A stand-in clang-format of a version: it reports the version and finds every file unformatted.
standIn() {
  cat >"$1" <<SCRIPT
#!/bin/sh
[ "\$1" = --version ] && { echo "Debian clang-format version $2.0.1"; exit 0; }
echo "\$0" >>"$scratch/asked"
exit 1
SCRIPT
  chmod +x "$1"
}
# The tools the check runs besides clang-format, and nothing else of the machine's path.
mkdir "$scratch/tools"
for tool in sed find sort; do ln -s "$(command -v "$tool")" "$scratch/tools/$tool"; done
failures=0
# case: the stand-ins on the path | the status wanted | a line the output holds | the one asked
check() {
  local name=$1 wantStatus=$2 wantLine=$3 wantAsked=$4
  rm -f "$scratch/asked"
  local status=0 output
  output=$(PATH="$scratch/$name:$scratch/tools" "$BASH" "$source/tools/check_format.sh" "$scratch/tree" 2>&1) ||
    status=$?
  local asked
  asked=$(sort -u "$scratch/asked" 2>/dev/null | xargs -r -n1 basename || true)
  if [ "$status" != "$wantStatus" ] || ! grep -qF -- "$wantLine" <<<"$output" || [ "$asked" != "$wantAsked" ]; then
    echo "case $name: status $status (wanted $wantStatus), asked '$asked' (wanted '$wantAsked'):"
    echo "$output"
    failures=$((failures + 1))
  fi
}
mkdir "$scratch/pinned-plain" "$scratch/pinned-suffixed" "$scratch/other-only" \
      "$scratch/both" "$scratch/none"
standIn "$scratch/pinned-plain/clang-format" "$pinned"
standIn "$scratch/pinned-suffixed/clang-format-$pinned" "$pinned"
standIn "$scratch/other-only/clang-format" "$other"
standIn "$scratch/both/clang-format" "$other"
standIn "$scratch/both/clang-format-$pinned" "$pinned"
check pinned-plain 1 "src/badly_laid_out.cpp" clang-format
check pinned-suffixed 1 "clang-format-$pinned -i" "clang-format-$pinned"
check other-only 77 "clang-format $other is installed" ""
check both 1 "clang-format-$pinned -i" "clang-format-$pinned"
check none 77 "no clang-format is installed" ""
[ "$failures" -eq 0 ] || exit 1
echo "the format check uses clang-format $pinned alone"
