#!/usr/bin/env bash
# A hostile host who knows the code floods his guest with 100 tones of a minute and 5000
# beeps: the guest's loop never waits for his speaker, his terminal gets a few bells at most
# (beeps closer than one beep's length coalesce), and Ctrl+C still ends him within a second
# with his terminal restored.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/net_lib.sh"
binary="$1"
hostile="$2"
code="tanne-koffer-mond-regen-42"
port_file="$NET_ROOT/hostile.port"

"$hostile" "$port_file" "$code" &
hostile_pid=$!
trap 'kill "$hostile_pid" 2>/dev/null || true; E2E_DIR="$NET_ROOT"; e2e_cleanup' EXIT
e2e_wait_for "the hostile host's port" test -s "$port_file"

net_start_guest guest "$binary" "127.0.0.1:$(cat "$port_file")" "$code"
e2e_wait_text "feindlicher Gastgeber"
# Everything the guest's program writes to its terminal from here on.
e2e_tmux pipe-pane -o -t guest "cat >>'$NET_ROOT/guest.out'"
touch "$port_file.go"
e2e_wait_for "the flood to be sent" test -s "$port_file.flooded"
# The control codes came as cells: the guest drew them as their code page 437 glyphs.
e2e_wait_row 2 "☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼⌂"

guest_pid="$(e2e_pid)"
start=$(date +%s%N)
e2e_keys C-c
while kill -0 "$guest_pid" 2>/dev/null; do sleep 0.01; done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
echo "the guest ended ${elapsed_ms} ms after Ctrl+C"
((elapsed_ms < 1000)) || e2e_fail "the guest took ${elapsed_ms} ms to end on Ctrl+C"
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "the guest's exit status"
e2e_assert_terminal_restored
bells=$(tr -cd '\a' <"$NET_ROOT/guest.out" | wc -c)
echo "bells at the guest's terminal: $bells"
((bells <= 20)) || e2e_fail "$bells bells reached the guest's terminal"
echo "PASS"
