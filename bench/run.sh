#!/usr/bin/env bash
# Builds the Release game and the benchmark programs in build-bench, and the game as the
# README's play build makes it (the C++ runtime linked in) in build-bench-static, then
# prints, as Markdown: the machine, the terminal figures of both games beside the bare ncurses
# baseline (pty_bench), what each binary loads, and the rules micro-benchmarks
# (rules_bench). Takes about six minutes. BENCH_BUILD names another build folder than
# build-bench (its static twin gets "-static" appended).
# Usage: bench/run.sh [pty_bench options, e.g. --runs 4 --idle-seconds 5]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh test
build="${BENCH_BUILD:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF >/dev/null
cmake --build "$build" --target karomatik baseline_ncurses pty_bench rules_bench >/dev/null
cmake -S . -B "$build-static" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF \
  -DKAROMATIK_STATIC_RUNTIME=ON >/dev/null
cmake --build "$build-static" --target karomatik >/dev/null

echo "### Machine"
echo
echo "- $(nproc) cores; CPU: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "- $(uname -sr); load average at the start: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "- $(ldd --version | head -1); ncurses $(ncursesw6-config --version 2>/dev/null || echo '?')"
for binary in "$build/karomatik" "$build-static/karomatik" "$build/baseline_ncurses"; do
  echo "- $binary needs: $(readelf -d "$binary" | sed -n 's/.*Shared library: \[\(.*\)\]/\1/p' |
    paste -sd ' ')"
done
echo
# A run whose key script fell out of step with the game ends unclean: say so, go on, fail.
status=0
"$build/pty_bench" --game "$build/karomatik" --static-game "$build-static/karomatik" \
  --baseline "$build/baseline_ncurses" "$@" || status=$?
echo
echo "### Rules (Google Benchmark, median of 5 repetitions)"
echo
echo '```'
"$build/rules_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_color=false 2>&1 | grep -E '^(Benchmark|-+$|BM_.*_(median|cv))'
echo '```'
exit "$status"
