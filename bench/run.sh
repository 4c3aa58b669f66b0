#!/usr/bin/env bash
# Runs every benchmark and prints its figures as Markdown, in the order of docs/BENCHMARKS.md:
# the machine; the terminal figures of the Release game, of the game as the README's play
# build makes it (the C++ runtime linked in) and of the bare ncurses baseline (pty_bench); the
# rules micro-benchmarks (rules_bench); the page in headless Chromium (web_page.py); two
# terminals over loopback (net_bench); the relay under 1,000 pairs (relay_load), and the same
# across two relays paired through a NATS server (relay_load --nats). About fifteen minutes.
# With --write the figures also replace those in docs/BENCHMARKS.md, each part between its
# "figures:" markers. The
# computer's strength is measured apart: docs/STRENGTH.md names its command.
# BENCH_BUILD names another build folder than build-bench (its static twin gets "-static").
# Usage: bench/run.sh [--write] [pty_bench options, e.g. --runs 4 --idle-seconds 5]
set -euo pipefail
cd "$(dirname "$0")/.."
write=false
if [[ "${1:-}" == --write ]]; then
  write=true
  shift
fi
scripts/ensure-deps.sh test
build="${BENCH_BUILD:-build-bench}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF \
  -DKAROMATIK_BENCH=ON -DKAROMATIK_RELAY=ON >/dev/null
cmake --build "$build" --target karomatik baseline_ncurses pty_bench rules_bench net_bench \
  karomatik-relay relay_load >/dev/null
cmake -S . -B "$build-static" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF \
  -DKAROMATIK_STATIC_RUNTIME=ON >/dev/null
cmake --build "$build-static" --target karomatik >/dev/null
scripts/build-web.sh >/dev/null

figures="$(mktemp -d)"
trap 'rm -rf "$figures"' EXIT
# A run that fell out of step with its script ends unclean: say so, go on, fail at the end.
status=0
{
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
  "$build/pty_bench" --game "$build/karomatik" --static-game "$build-static/karomatik" \
    --baseline "$build/baseline_ncurses" "$@" || status=$?
} >"$figures/terminal"
{
  echo "### Rules (Google Benchmark, median of 5 repetitions)"
  echo
  echo '```'
  "$build/rules_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_color=false 2>&1 | grep -E '^(Benchmark|-+$|BM_.*_(median|cv))'
  echo '```'
} >"$figures/rules"
/usr/bin/python3 bench/web_page.py build-web/site >"$figures/web" || status=$?
"$build/net_bench" "$build/karomatik" >"$figures/network" || status=$?
{
  echo '```'
  "$build/relay_load" --relay "$build/karomatik-relay" || status=$?
  echo '```'
} >"$figures/relay"
{
  echo '```'
  "$build/relay_load" --relay "$build/karomatik-relay" --nats || status=$?
  echo '```'
} >"$figures/relay-nats"

for part in terminal rules web network relay relay-nats; do
  cat "$figures/$part"
  echo
done
if $write; then
  /usr/bin/python3 - "$figures" docs/BENCHMARKS.md <<'PY'
import pathlib, re, sys
figures, doc = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
text = doc.read_text()
for part in ("terminal", "rules", "web", "network", "relay", "relay-nats"):
    block = re.compile(rf"(<!-- figures: {part} -->\n).*?(<!-- /figures: {part} -->)", re.S)
    if not block.search(text):
        sys.exit(f"run.sh: no figures: {part} markers in {doc}")
    new = (figures / part).read_text().rstrip("\n") + "\n"
    text = block.sub(lambda m: m.group(1) + new + m.group(2), text)
doc.write_text(text)
PY
  echo "run.sh: the figures in docs/BENCHMARKS.md are replaced" >&2
fi
exit "$status"
