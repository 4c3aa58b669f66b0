#!/usr/bin/env bash
# Faults of a network game: the guest killed mid-game (the host shows the notice with a fresh
# code, the old one is refused, the guest joins again with the new one and the game goes on),
# a guest that falls silent (found within ten seconds), Esc on the notice (back to the names),
# and the host killed (the guest ends with his terminal restored).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"
source "$(dirname "$0")/net_lib.sh"
binary="$1"
notice="Die Verbindung zu Spieler 2 ist abgebrochen."

net_start host "$binary" --host=127.0.0.1:0
address="$(net_join_address)"
code="$(net_join_code)"
net_start_guest guest1 "$binary" "$address" "$code"
net_start_game host guest1
await_turn 1
claim 2 2
await_turn_of 2

# Killed without a word: the host notices the closed connection.
net_on guest1
kill -KILL "$(e2e_pid)"
net_on host
e2e_wait_text "$notice"
e2e_assert_contains "$(e2e_capture)" "Esc gibt auf und kehrt zu den Namen zurück." "the notice's Esc"
e2e_assert_contains "$(e2e_capture)" "karomatik --join $address" "the notice's command"
fresh="$(net_join_code)"
[[ -n "$fresh" && "$fresh" != "$code" ]] || e2e_fail "the notice shows no fresh code: '$fresh'"
# The game is held meanwhile: keys at the host change nothing.
e2e_keys Down Enter

# The code the guest joined with is spent: whoever saw it cannot take the seat with it.
net_start_guest stale "$binary" "$address" "$code"
e2e_wait_exit
e2e_assert_eq 4 "$(e2e_exit_status)" "a guest with the spent code"
e2e_assert_contains "$(e2e_capture)" "karomatik: der Code ist falsch" "the spent code's line"
net_on host
e2e_wait_text "Falsche Codes bisher: 1"

net_start_guest guest2 "$binary" "$address" "$fresh"
net_wait_same host guest2
net_on host
e2e_assert_eq 34 "$(field_colour 2 2)" "player 1's field kept"
net_on guest2
await_turn 2
claim 9 9
net_on host
await_turn_of 1
net_wait_same host guest2
e2e_assert_eq 124 "$(field_colour 9 9)" "player 2's field, played after the rejoin"

# A guest that stops answering is given up on within ten seconds.
net_on guest2
kill -STOP "$(e2e_pid)"
net_on host
E2E_TIMEOUT=10 e2e_wait_text "$notice"
net_on guest2
kill -KILL "$(e2e_pid)"

# Esc on the notice gives up the game; the notice comes back when player 2's name is asked.
net_on host
e2e_keys Escape
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "Cleo"
e2e_keys Enter
e2e_wait_text "$notice"

net_start_guest guest3 "$binary" "$address" "$(net_join_code)"
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
net_wait_same host guest3

net_on host
kill -KILL "$(e2e_pid)"
net_on guest3
e2e_wait_exit
e2e_assert_eq 5 "$(e2e_exit_status)" "the guest's exit status when the host is lost"
e2e_assert_terminal_restored
e2e_assert_contains "$(e2e_capture)" "karomatik: die Verbindung zum Gastgeber ist abgebrochen" \
  "the guest's last line"
echo "PASS"
