#!/usr/bin/env bash
# Idle benchmark: CPU time the game uses while it waits for a key on the title screen.
# Starts the real binary in a private tmux server (80x25), lets it wait for SECONDS seconds
# (default 10) and reports the CPU seconds it used (user + system, from /proc/<pid>/stat)
# and the share of one core.
#
#   bench/idle_cpu.sh [path/to/karomatik] [seconds]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
binary="${1:-$root/build/karomatik}"
seconds="${2:-10}"
source "$root/tests/e2e/lib.sh"

# utime + stime of the process, in clock ticks (fields 14 and 15; the name in field 2 has
# no spaces here).
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/$(e2e_pid)/stat"
}

e2e_start "$binary"
e2e_wait_row 23 "Karomatik"
sleep 0.5
ticks_per_second="$(getconf CLK_TCK)"
before="$(cpu_ticks)"
start_ns="$(date +%s%N)"
sleep "$seconds"
after="$(cpu_ticks)"
end_ns="$(date +%s%N)"
e2e_running || e2e_fail "the game ended while it should wait for a key"

awk -v ticks="$((after - before))" -v hz="$ticks_per_second" \
  -v ns="$((end_ns - start_ns))" 'BEGIN {
    cpu = ticks / hz; wall = ns / 1e9
    printf "idle for %.1f s: %.2f s of CPU (measured in ticks of %.2f s), %.3f %% of one core\n", wall, cpu, 1 / hz, 100 * cpu / wall
  }'
