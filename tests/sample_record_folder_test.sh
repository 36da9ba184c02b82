#!/usr/bin/env bash
# quillow_sample_record makes a missing folder, refuses a folder with something in it (a learner's
# lists would be written over) and names a folder it cannot make.
set -euo pipefail
tool="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
# case: the folder given | the status wanted | what stderr holds ("" for nothing)
check() {
  local folder=$1 wantStatus=$2 wantErr=$3 status=0
  "$tool" "$folder" 2>"$scratch/err" || status=$?
  if [ "$status" != "$wantStatus" ] || { [ -z "$wantErr" ] && [ -s "$scratch/err" ]; } ||
     { [ -n "$wantErr" ] && ! grep -qF -- "$wantErr" "$scratch/err"; }; then
    echo "$folder: status $status (wanted $wantStatus), stderr: $(cat "$scratch/err")"
    failures=$((failures + 1))
  fi
}
mkdir "$scratch/empty" "$scratch/learner"
printf 'milk,молоко,' >"$scratch/learner/RUSS1.DAT"
touch "$scratch/a-file"
check "$scratch/new/sample" 0 ""
check "$scratch/empty" 0 ""
check "$scratch/learner" 65 "$scratch/learner is not empty"
check "$scratch/a-file/sample" 74 "cannot make the folder $scratch/a-file/sample"
check "$scratch/a-file" 74 "cannot make the folder $scratch/a-file"
for made in new/sample empty; do
  [ -s "$scratch/$made/RUSS1.DAT" ] && [ -s "$scratch/$made/QUILLOW.DB" ] ||
    { echo "$made holds no sample lists and record"; failures=$((failures + 1)); }
done
[ "$(cat "$scratch/learner/RUSS1.DAT")" = "milk,молоко," ] ||
  { echo "the learner's list was changed"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] || exit 1
echo "the sample record makes its folder and refuses one in use"
