#!/usr/bin/env bash
# Measures Quillow side by side with a bare SDL window in one run: frame conversion speed
# (Google Benchmark), then under a private Xvfb start-up to the first picture, peak memory and
# idle CPU at a menu. Usage: tools/measure.sh [RUNS] [IDLE_SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
runs=${1:-15}
idle=${2:-10}
cmake -S . -B "$build" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quillow quillow_bare_window quillow_measure_window quillow_bench >/dev/null
echo "== frame conversion (renderFrame, 640 x 350; target at most 150 us a frame)"
"$build/quillow_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null |
  grep -E "^(Benchmark|render.*_(mean|median|stddev))"
echo
echo "== window: Quillow and a bare SDL window, taking turns, each run in a fresh Xvfb"
"$build/quillow_measure_window" "$build/quillow" "$build/quillow_bare_window" "$runs" "$idle"
