#!/usr/bin/env bash
# Who may join: bad arguments and a host that is not there fail with one line each; a wrong
# code is refused and counted at the host; a second guest is turned away while one plays,
# and garbage at the listener does not disturb the game; the third wrong code closes the
# host's listener; Esc cancels the host's wait. Terminals are restored every time.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/net_lib.sh"
binary="$1"
wrong_code="abend-abend-abend-abend-0"

# run_refused STATUS MESSAGE ARGS...: the binary refuses ARGS at once.
run_refused() {
  local expected="$1" message="$2" status=0 err
  shift 2
  err="$("$binary" "$@" 2>&1 >/dev/null </dev/null)" || status=$?
  e2e_assert_eq "$expected" "$status" "exit status of $*"
  e2e_assert_contains "$err" "$message" "message of $*"
}
run_refused 2 "--join braucht ADRESSE:PORT" --join
run_refused 2 "ungültige Adresse" --join 127.0.0.1:99999 "$wrong_code"
run_refused 2 "ungültige Adresse" --join "127.0.0.1:7412;ls" "$wrong_code"
run_refused 2 "ungültige Adresse" --host=localhost
run_refused 2 "der Code hat nicht die Form" --join 127.0.0.1:7412 "tanne-koffer"
run_refused 2 "--host und --join" --host --join 127.0.0.1:7412 "$wrong_code"
run_refused 2 "kein Computer" --host --computer

# guest NAME ARGS...: a guest's run in pane NAME, ended; checks its line and restored terminal.
guest_ends() {
  local name="$1" expected="$2" message="$3"
  shift 3
  net_start "$name" "$binary" --join "$@"
  e2e_wait_exit
  e2e_assert_eq "$expected" "$(e2e_exit_status)" "exit status of guest $name"
  e2e_assert_contains "$(e2e_capture)" "karomatik: $message" "line of guest $name"
  e2e_assert_terminal_restored
}

guest_ends nobody 3 "keine Verbindung zu 127.0.0.1:1" 127.0.0.1:1 "$wrong_code"

net_start host "$binary" --host=127.0.0.1:0
read -r address code <<<"$(net_join_args)"
port="${address##*:}"
guest_ends wrong 4 "der Code ist falsch" "$address" "$wrong_code"
net_on host
e2e_wait_text "karomatik: ein falscher Code wurde abgewiesen (1 von 3)"

# Ctrl+C at the question for the code gives the terminal its echo back.
net_start cancelled "$binary" --join "$address"
e2e_wait_text "Code:"
e2e_type "abend"
e2e_keys C-c
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "Ctrl+C at the question for the code"
e2e_assert_terminal_restored

# The code asked for on the terminal, without echo, when it is not given.
net_start player2 "$binary" --join "$address"
e2e_wait_text "Code:"
e2e_type "$code"
[[ "$(e2e_capture)" != *"$code"* ]] || e2e_fail "the code was echoed"
e2e_keys Enter
net_on host
e2e_wait_row 23 "Karomatik"
guest_ends second 3 "das Spiel auf $address hat schon einen zweiten Spieler" "$address" "$code"
# Garbage at the listener, an oversized frame and a connection that just closes: the game
# goes on for both players.
printf '\xff\xff\xff\xffgarbage' >"/dev/tcp/127.0.0.1/$port"
printf 'KRMK' >"/dev/tcp/127.0.0.1/$port"
net_on player2
e2e_type " "
net_on host
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
net_wait_same host player2
e2e_keys C-c
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "the host ended by Ctrl+C"
e2e_assert_terminal_restored
net_on player2
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "the guest after the host's Ctrl+C"
e2e_assert_contains "$(e2e_capture)" "karomatik: der Gastgeber hat das Spiel beendet" "the guest's line"
e2e_assert_terminal_restored

# Three wrong codes: the third guest hears that the host closes, and the host ends.
net_start host2 "$binary" --host=127.0.0.1:0
read -r address code <<<"$(net_join_args)"
guest_ends wrong1 4 "der Code ist falsch" "$address" "$wrong_code"
guest_ends wrong2 4 "der Code ist falsch" "$address" "$wrong_code"
guest_ends wrong3 4 "der Code ist falsch; das Spiel nimmt nun keinen Gast mehr an" \
  "$address" "$wrong_code"
net_on host2
e2e_wait_exit
e2e_assert_eq 4 "$(e2e_exit_status)" "the host after three wrong codes"
e2e_assert_contains "$(e2e_capture)" \
  "karomatik: nach drei falschen Codes nimmt das Spiel keinen Gast mehr an" "the host's line"
e2e_assert_terminal_restored
guest_ends late 3 "keine Verbindung zu $address" "$address" "$code"

# Esc cancels the wait for a guest.
net_start host3 "$binary" --host=127.0.0.1:0
e2e_wait_text "Esc oder Strg+C bricht ab."
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "the host after Esc while waiting"
e2e_assert_terminal_restored
echo "PASS"
