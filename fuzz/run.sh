#!/usr/bin/env bash
# Runs every fuzz target at once for SECONDS each; prints the figures and fails on any crash.
# Usage: fuzz/run.sh BUILD_DIR SECONDS
set -uo pipefail
build=${1:?build folder}
seconds=${2:?seconds}
here=$(cd "$(dirname "$0")" && pwd)
targets=(list_reader_fuzz read_field_fuzz number_text_fuzz image_file_fuzz russian_key_fuzz tsv_reader_fuzz
         csv_reader_fuzz kvtml_reader_fuzz terminal_keys_fuzz cell_reader_fuzz column_choice_fuzz)
# FUZZ_TARGETS="a b" fuzzes only those.
if [ -n "${FUZZ_TARGETS:-}" ]; then read -r -a targets <<<"$FUZZ_TARGETS"; fi
mkdir -p "$build/logs" "$build/artifacts"
pids=()
for t in "${targets[@]}"; do
  # New inputs go to the working corpus in the build folder; the committed seeds are read only.
  mkdir -p "$build/corpus/$t"
  "$build/$t" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$build/artifacts/$t-" "$build/corpus/$t" "$here/corpus/$t" \
    >"$build/logs/$t.log" 2>&1 &
  pids+=($!)
done
failed=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then status=ok; else status=FAILED; failed=1; fi
  log="$build/logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  last=$(grep -E '^#[0-9]+' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9a-zA-Z]*\).*/\1/p' <<<"$last")
  printf '%-18s %-6s runs %-10s exec/s %-7s cov %-5s ft %-6s corpus %s\n' \
    "$t" "$status" "${runs:-?}" "${speed:-?}" "${cov:-?}" "${ft:-?}" "${corp:-?}"
  [ "$status" = ok ] || grep -E 'ERROR|invariant broken|runtime error|SUMMARY' "$log" | head -5
done
ls "$build/artifacts" | sed 's/^/artifact: /'
exit $failed
