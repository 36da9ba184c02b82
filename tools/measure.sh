#!/usr/bin/env bash
# Measures Quillow side by side with a bare SDL window in one run: frame conversion speed
# (Google Benchmark), then under a private Xvfb start-up to the first picture, peak memory, key
# to frame (beside the bare window echoing a key) and idle CPU at a menu, and prints the ratios
# of the first three beside their targets (1.05, 1.10 and 1.00). FOLDER, when given, is copied
# into each run's lists folder (a large review record, say).
# Usage: tools/measure.sh [RUNS] [IDLE_SECONDS] [FOLDER]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${1:-15}
idle=${2:-10}
seed=${3:-}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quillow quillow_bare_window quillow_measure_window quillow_bench >/dev/null
echo "== frame conversion (renderFrame, 640 x 350; target at most 150 us a frame)"
"$build/quillow_bench" --benchmark_filter='^Render' --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E "^(Benchmark|Render.*_(mean|median|stddev))"
echo
echo "== window: Quillow and a bare SDL window, taking turns, each run in a fresh Xvfb"
"$build/quillow_measure_window" "$build/quillow" "$build/quillow_bare_window" "$runs" "$idle" \
  ${seed:+"$seed"}
