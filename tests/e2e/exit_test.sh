#!/usr/bin/env bash
# Every way out of the game leaves the terminal as it found it: echo, line mode, cursor.
source "$(dirname "$0")/lib.sh"

# Starts the game and waits for the title.
start_game() {
  e2e_start "$1"
  e2e_wait_row 23 "Karomatik"
}

# Esc leaves the title, and Esc on the name entry ends the program.
press_esc_until_exit() {
  local tries
  for ((tries = 0; tries < 5; tries++)); do
    e2e_keys Escape
    sleep 0.2
    e2e_exited && return 0
  done
  e2e_wait_exit
}

check_exit() {
  local how="$1" want_status="$2"
  e2e_wait_exit
  e2e_assert_eq "$want_status" "$(e2e_exit_status)" "exit status after $how"
  e2e_assert_terminal_restored
  echo "ok: $how"
}

start_game "$1"
press_esc_until_exit
check_exit "Esc" 0

# Signals that end the program: the status a shell shows for each.
for case in "C-c INT 130" "C-\\ QUIT 131" "- TERM 143" "- HUP 129"; do
  read -r key signal status <<<"$case"
  start_game "$1"
  if [[ "$key" == - ]]; then e2e_signal "$signal"; else e2e_keys "$key"; fi
  check_exit "SIG$signal" "$status"
done

# Fatal signals restore the terminal, then end the process with their default action.
for case in "SEGV 139" "ABRT 134"; do
  read -r signal status <<<"$case"
  start_game "$1"
  e2e_signal "$signal"
  check_exit "SIG$signal" "$status"
done
# The terminal itself goes away (its window closed): the game ends instead of spinning on
# a dead input.
game_gone() {
  ! e2e_running
}
start_game "$1"
e2e_tmux kill-pane -t "$E2E_TARGET"
e2e_wait_for "the game to end with its terminal" game_gone
echo "ok: terminal closed"
echo "PASS"
