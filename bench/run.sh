#!/usr/bin/env bash
# Builds the Release game and the benchmark programs in build-bench, then prints, as Markdown:
# the machine, the terminal figures of the game beside the bare ncurses baseline (pty_bench),
# and the rules micro-benchmarks (rules_bench). Takes about four minutes.
# Usage: bench/run.sh [pty_bench options, e.g. --runs 4 --idle-seconds 5]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh test
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF >/dev/null
cmake --build build-bench --target karomatik baseline_ncurses pty_bench rules_bench >/dev/null

echo "### Machine"
echo
echo "- $(nproc) cores; CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "- $(uname -sr); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "- $(ldd --version | head -1); ncurses $(ncursesw6-config --version 2>/dev/null || echo '?')"
echo
# A run whose key script fell out of step with the game ends unclean: say so, go on, fail.
status=0
./build-bench/pty_bench --game build-bench/karomatik --baseline build-bench/baseline_ncurses "$@" ||
  status=$?
echo
echo "### Rules (Google Benchmark, median of 5 repetitions)"
echo
echo '```'
./build-bench/rules_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_color=false 2>&1 | grep -E '^(Benchmark|-+$|BM_.*_(median|cv))'
echo '```'
exit "$status"
