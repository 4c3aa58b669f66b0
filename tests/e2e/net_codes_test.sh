#!/usr/bin/env bash
# Who may join: bad arguments and a host that is not there fail with one line each, a code on
# the command line among them; the code comes from the question (without echo), from
# KAROMATIK_CODE or from a file descriptor, and a second local user polling /proc meanwhile
# never sees it. A wrong code is refused and counted at the host; three of them close nothing
# and the right code still gets in; a second guest is turned away while one plays, and
# garbage at the listener does not disturb the game; Esc cancels the host's wait. Terminals
# are restored every time.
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
run_refused 2 "ungültige Adresse" --join 127.0.0.1:99999
run_refused 2 "ungültige Adresse" --join "127.0.0.1:7412;ls"
run_refused 2 "ungültige Adresse" --host=localhost
run_refused 2 "--host und --join" --host --join 127.0.0.1:7412
run_refused 2 "kein Computer" --host --computer
run_refused 2 "--code-fd gilt nur mit --join" --code-fd=3
# A code on the command line is refused with one line that says how to give it.
err="$("$binary" --join 127.0.0.1:7412 "$wrong_code" 2>&1 >/dev/null </dev/null)" && e2e_fail "accepted"
e2e_assert_eq 1 "$(wc -l <<<"$err")" "the refusal's lines"
e2e_assert_contains "$err" "der Code gehört nicht auf die Befehlszeile" "the refusal"
e2e_assert_contains "$err" "KAROMATIK_CODE" "the refusal names the way instead"

# guest_ends NAME STATUS MESSAGE ADDRESS CODE: a guest's run in pane NAME with CODE in
# KAROMATIK_CODE, ended; checks its line and restored terminal.
guest_ends() {
  local name="$1" expected="$2" message="$3"
  net_start_guest "$name" "$binary" "$4" "$5"
  e2e_wait_exit
  e2e_assert_eq "$expected" "$(e2e_exit_status)" "exit status of guest $name"
  e2e_assert_contains "$(e2e_capture)" "karomatik: $message" "line of guest $name"
  e2e_assert_terminal_restored
}

guest_ends nobody 3 "keine Verbindung zu 127.0.0.1:1" 127.0.0.1:1 "$wrong_code"
guest_ends badform 2 "der Code hat nicht die Form" 127.0.0.1:1 "tanne-koffer"

net_start host "$binary" --host=127.0.0.1:0
address="$(net_join_address)"
code="$(net_join_code)"
port="${address##*:}"
[[ "$code" =~ ^[a-z]+-[a-z]+-[a-z]+-[a-z]+-[0-9]+$ ]] || e2e_fail "no code on its own line: '$code'"

# A second local user polls every process's command line and environment while guests start
# and join; whatever he can read is kept.
watcher_log="$NET_ROOT/watcher.log"
watch_proc() {
  local dir file parts
  for (( ; ; )); do
    for dir in /proc/[0-9]*; do
      for file in "$dir/cmdline" "$dir/environ"; do
        # Builtins only, so that a round over every process is quick.
        mapfile -d '' -t parts 2>/dev/null <"$file" && echo "${parts[*]}"
      done
    done
  done
}
export -f watch_proc
setpriv --reuid=65534 --regid=65534 --clear-groups bash -c watch_proc >"$watcher_log" 2>/dev/null &
watcher=$!

guest_ends wrong 4 "der Code ist falsch" "$address" "$wrong_code"
net_on host
e2e_wait_text "karomatik: ein falscher Code wurde abgewiesen (bisher 1)"

# The question for the code does not echo it, and Ctrl+C there gives the terminal its echo
# back.
net_start cancelled "$binary" --join "$address"
e2e_wait_text "Code:"
e2e_type "abend-abend"
[[ "$(e2e_capture)" != *"abend-abend"* ]] || e2e_fail "the code was echoed"
e2e_keys C-c
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "Ctrl+C at the question for the code"
e2e_assert_terminal_restored

# The code from KAROMATIK_CODE, which is wiped from the guest's environment once read (his
# own user could read it there).
net_start_guest player2 "$binary" "$address" "$code"
net_on host
e2e_wait_row 23 "Karomatik"
net_on player2
# Read with builtins: a grep given the code would show it on its own command line.
mapfile -d '' -t guest_environment <"/proc/$(e2e_pid)/environ"
[[ "${guest_environment[*]}" != *"$code"* ]] || e2e_fail "the code stayed in the guest's environment"
e2e_wait_for "the watcher to read the guest's command line" grep -q -- "--join $address" "$watcher_log"
kill "$watcher"
wait "$watcher" || true
! grep -q -- "$code" "$watcher_log" || e2e_fail "a second user read the code in /proc"
! grep -q -- "$wrong_code" "$watcher_log" || e2e_fail "a second user read KAROMATIK_CODE"

# The code was spent by the guest who came in: the next is told the seat is taken.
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

# Three wrong codes close nothing: the host counts them and the right code, read from a file
# descriptor as a script gives it, still gets in.
net_start host2 "$binary" --host=127.0.0.1:0
address="$(net_join_address)"
code="$(net_join_code)"
for attempt in 1 2 3; do
  guest_ends "wrong$attempt" 4 "der Code ist falsch" "$address" "$wrong_code"
done
net_on host2
e2e_wait_text "karomatik: ein falscher Code wurde abgewiesen (bisher 3)"
e2e_running || e2e_fail "the host ended after three wrong codes"
printf '%s\n' "$code" >"$NET_ROOT/code"
# The pane's shell opens the file as descriptor 3 for the run.
NET_EXPORTS="exec 3<'$NET_ROOT/code'" net_start scripted "$binary" --join "$address" --code-fd=3
net_on host2
e2e_wait_row 23 "Karomatik"
net_wait_same host2 scripted
e2e_keys C-c
e2e_wait_exit
e2e_assert_terminal_restored
net_on scripted
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "the scripted guest after the host's Ctrl+C"

# Esc cancels the wait for a guest.
net_start host3 "$binary" --host=127.0.0.1:0
e2e_wait_text "Esc oder Strg+C bricht ab."
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "the host after Esc while waiting"
e2e_assert_terminal_restored
echo "PASS"
