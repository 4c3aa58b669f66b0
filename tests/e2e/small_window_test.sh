#!/usr/bin/env bash
# A terminal smaller than 80x25: at start-up the game asks it to become 80x25, shows the
# notice with the way out, and keys typed under the notice change nothing once it fits.
source "$(dirname "$0")/lib.sh"

# The game starts only once the pane is 80x24 and its output is being recorded.
readonly kOutput="$E2E_DIR/output"
readonly kGo="$E2E_DIR/go"
cat >"$E2E_DIR/when_small.sh" <<'WAIT'
until [[ -e "$1" && "$(stty size)" == "24 80" ]]; do sleep 0.02; done
exec "$2"
WAIT
e2e_start bash "$E2E_DIR/when_small.sh" "$kGo" "$1"
e2e_resize 80 24
e2e_tmux pipe-pane -o -t "$E2E_TARGET" "cat >>$(printf '%q' "$kOutput")"
touch "$kGo"

e2e_wait_text "Bitte vergrößern Sie das Fenster auf mindestens 80x25 Zeichen."
e2e_wait_text "Strg+C beendet das Spiel."
e2e_wait_for "the request for 80x25" grep -qF $'\e[8;25;80t' "$kOutput"
# tmux keeps its size: the request changes nothing there, and the notice stays.
e2e_assert_eq "80x24" "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_width}x#{pane_height}')" \
  "pane size after the request"

# Any key leaves the title; typed under the notice, these must not. Kept instead, they would
# leave it and type an "x" into player 1's name before the "x" that leaves the title.
e2e_keys Right Enter x
e2e_wait_keys_read
e2e_resize 80 25
e2e_wait_row 23 "Karomatik"
e2e_keys x
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_assert_eq "                   -" "$(e2e_row 7)" "player 1's name after keys under the notice"

# On the target screen: Right would raise the target, Enter would start the game.
e2e_type "Anna"
e2e_keys Enter
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_type "Bert"
e2e_keys Enter
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
target_screen="$(e2e_capture)"
e2e_resize 80 24
e2e_wait_text "Strg+C beendet das Spiel."
e2e_keys Right Right Enter
e2e_wait_keys_read
e2e_resize 80 25
e2e_wait_screen "$target_screen"
# The screen still takes keys once it fits.
e2e_keys Right
e2e_wait_row 7 "     2"

# Ctrl+C under the notice ends the game as it says.
e2e_resize 70 25
e2e_wait_text "Strg+C beendet das Spiel."
e2e_keys C-c
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "exit status after Ctrl+C under the notice"
e2e_assert_terminal_restored

# Without a UTF-8 locale the notice is written in ASCII.
E2E_ENV="LC_ALL=C LANG=C" e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_resize 60 20
e2e_wait_text "Bitte vergroessern Sie das Fenster"
e2e_wait_text "Strg+C beendet das Spiel."
echo "PASS"
