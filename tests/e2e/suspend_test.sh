#!/usr/bin/env bash
# Ctrl+Z under a shell with job control: the game stops with the terminal given back, and
# after fg it draws its screen again in full.
source "$(dirname "$0")/lib.sh"
binary="$1"
pidfile="$E2E_DIR/game.pid"

process_state() {
  awk '{ print $3 }' "/proc/$(cat "$pidfile")/stat" 2>/dev/null
}
game_stopped() {
  [[ "$(process_state)" == T ]]
}
game_running() {
  [[ "$(process_state)" == [RS] ]]
}
cursor_shown() {
  [[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{cursor_flag}')" == 1 ]]
}

e2e_start bash --norc --noprofile -i
e2e_type "PS1='$ '; sh -c 'echo \$\$ >$pidfile; exec $binary'"
e2e_keys Enter
e2e_wait_row 23 "Karomatik"
banner="$(e2e_capture)"

e2e_keys C-z
e2e_wait_for "the game to stop" game_stopped
e2e_wait_text "Stopped"
e2e_screen_contains "Quadratspiel" && e2e_fail "the banner is still shown while stopped"
e2e_wait_for "the cursor while stopped" cursor_shown

e2e_type "fg"
e2e_keys Enter
e2e_wait_for "the game to run again" game_running
e2e_wait_screen "$banner"
echo "PASS"
