#!/usr/bin/env bash
# Measures Quillow side by side with a bare SDL window in one run: frame conversion speed
# (Google Benchmark), then under a private Xvfb start-up to the first picture, peak memory, key
# to frame (beside the bare window echoing a key) and idle CPU at a menu, and prints the ratios
# of the first three beside their targets (1.05, 1.10 and 1.00). FOLDER, when given, is copied
# into each run's lists folder (a large review record, say).
# Usage: tools/measure.sh [RUNS] [IDLE_SECONDS] [FOLDER]
# tools/measure.sh --list-frame-benchmarks names the benchmarks of the first section, of a
# quillow_bench built already (the test Measure.FrameSectionFindsItsBenchmarks runs it).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
# The frame conversion's benchmarks by name: a section that finds none fails rather than print
# nothing, as it did once they were renamed.
frames='^Render(Text|Graphics)Frame$'
if [ "${1:-}" = --list-frame-benchmarks ]; then
  names=$("$build/quillow_bench" --benchmark_list_tests=true --benchmark_filter="$frames")
  [ -n "$names" ] || { echo "measure.sh: no benchmark matches $frames" >&2; exit 1; }
  echo "$names"
  exit 0
fi
runs=${1:-15}
idle=${2:-10}
seed=${3:-}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quillow quillow_bare_window quillow_measure_window quillow_bench >/dev/null
echo "== frame conversion (renderFrame, 640 x 350; target at most 150 us a frame)"
section=$("$build/quillow_bench" --benchmark_filter="$frames" --benchmark_repetitions=5 \
            --benchmark_report_aggregates_only=true 2>/dev/null |
          grep -E "^(Benchmark|Render.*_(mean|median|stddev))" || true)
grep -qE "^Render" <<<"$section" || { echo "measure.sh: no benchmark matches $frames" >&2; exit 1; }
echo "$section"
echo
echo "== window: Quillow and a bare SDL window, taking turns, each run in a fresh Xvfb"
"$build/quillow_measure_window" "$build/quillow" "$build/quillow_bare_window" "$runs" "$idle" \
  ${seed:+"$seed"}
