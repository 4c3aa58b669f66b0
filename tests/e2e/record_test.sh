#!/usr/bin/env bash
# The game record on the real terminal: a game against the computer recorded with --record,
# ended by SIGHUP (a dropped ssh) and continued with --resume on the very screen it stood on;
# Backspace takes the person's last turn back to the screen of that turn; --replay plays the
# record back; a broken record is refused with one line naming its line; a game left with Esc
# keeps nothing.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"
source "$(dirname "$0")/net_lib.sh"

binary="$1"
state="$E2E_DIR/state"
record="$E2E_DIR/partie.txt"
kept="$state/karomatik/partie"
export E2E_ENV="XDG_STATE_HOME=$state"

# The pane as it looks (net_lib.sh): two screens drawn along different ways compare equal.
screen_now() {
  net_visible_screen "$E2E_TARGET"
}
screen_is() {
  [[ "$(screen_now)" == "$1" ]]
}

# A record that does not fit: one line on stderr naming the line, exit 2, nothing else.
printf 'karomatik-partie 1\nspieler1 A\nspieler2 B\nsitz1 mensch\nsitz2 mensch\nziel 3\nzufall 1 0\n1 zug 5,5\n2 zug 5,5\n' \
  >"$E2E_DIR/broken.txt"
status=0
"$binary" --replay "$E2E_DIR/broken.txt" >"$E2E_DIR/out" 2>"$E2E_DIR/err" </dev/null || status=$?
e2e_assert_eq 2 "$status" "exit status for a record the rules refuse"
e2e_assert_eq "" "$(cat "$E2E_DIR/out")" "stdout for a refused record"
e2e_assert_eq 1 "$(wc -l <"$E2E_DIR/err")" "lines on stderr for a refused record"
e2e_assert_contains "$(cat "$E2E_DIR/err")" "broken.txt, Zeile 9:" "the line named"
status=0
env XDG_STATE_HOME="$state" "$binary" --resume >"$E2E_DIR/out" 2>"$E2E_DIR/err" </dev/null || status=$?
e2e_assert_eq 2 "$status" "exit status of --resume with nothing kept"
e2e_assert_contains "$(cat "$E2E_DIR/err")" "keine unterbrochene Partie" "--resume with nothing kept"

# A game against the computer, recorded; the person's turns are looked at as they begin.
e2e_start "$binary" --computer=1 --record "$record"
e2e_wait_row 23 "Karomatik"
e2e_keys Enter
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "Anna"
e2e_keys Enter
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
e2e_keys Right Right Enter
e2e_wait_row 2 "Zu erreichender Score :   3"
await_turn 1
claim 5 5
e2e_wait_for "the computer's first answer" computer_answered 5 5
second_turn="$(screen_now)"
await_turn 1
# A corner the computer's answer left empty.
read -r row col <<<"$(first_empty_field "1 1" "9 9" "1 9")"
claim_from_cursor "$row" "$col"
e2e_wait_for "the computer's second answer" computer_answered "$row" "$col"
third_turn="$(screen_now)"

# The terminal goes away: the game is kept, and the last line says how to go on with it.
e2e_signal HUP
e2e_wait_exit
e2e_assert_eq 129 "$(e2e_exit_status)" "exit status after SIGHUP"
e2e_assert_terminal_restored
last_line="$(e2e_capture | grep -v '^ *$' | tail -n 1)"
e2e_assert_eq "Die Partie ist aufgehoben: karomatik --resume setzt sie fort." "$last_line" \
  "the last line after SIGHUP"
e2e_assert_eq 700 "$(stat -c %a "$state/karomatik")" "mode of the state directory"
e2e_assert_eq 600 "$(stat -c %a "$kept")" "mode of the kept game"
e2e_assert_contains "$(head -n 1 "$record")" "karomatik-partie 1" "the record's version line"
e2e_assert_contains "$(cat "$record")" "1 zug $row,$col" "the person's claim in the record"
e2e_assert_eq "$(cat "$kept")" "$(cat "$record")" "the kept game and the record"

# Continued: the same screen, the computer's seat included.
e2e_start "$binary" --resume
e2e_wait_for "the screen the game stood on" screen_is "$third_turn"
# Backspace: back to the start of the person's turn before, before the computer's answer.
e2e_keys BSpace
e2e_wait_for "the screen of the turn before" screen_is "$second_turn"
await_turn 1
claim_from_cursor "$row" "$col"
e2e_wait_for "the computer's answer again" computer_answered "$row" "$col"
await_turn 1
# Esc leaves the game: nothing of it is kept.
e2e_keys Escape
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status after the continued game was left"
[[ ! -e "$kept" ]] || e2e_fail "the left game is still kept"
e2e_assert_eq "" "$(e2e_capture | grep -F -- "--resume" || true)" "no hint after Esc"

# Played back: the game screen with both names and the record's first claim; Esc ends it.
e2e_start "$binary" --replay "$record"
e2e_wait_text "Anna"
e2e_wait_text "Computer"
e2e_wait_for "the first claim played back" eval '[[ "$(field_colour 5 5)" == 34 ]]'
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status after the play-back"
[[ ! -e "$kept" ]] || e2e_fail "a game was kept after the play-back"

# Two people at one keyboard, ended with Ctrl+C during a move: kept too, and continued.
e2e_start "$binary"
e2e_wait_row 23 "Karomatik"
e2e_keys Enter
enter_names "Anna" "Bernd"
e2e_keys Enter
await_turn 1
claim 2 2
await_turn 2
e2e_keys C-c
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "exit status after Ctrl+C"
e2e_assert_contains "$(e2e_capture)" "karomatik --resume setzt sie fort." "the hint after Ctrl+C"
e2e_assert_contains "$(cat "$kept")" "sitz2 mensch" "the kept game of two people"
e2e_start "$binary" --resume
e2e_wait_text "Bernd"
# His extra, if he held one, was declined before the game was kept.
await_turn_of 2
# Between two people Backspace takes nothing back.
e2e_keys BSpace
claim 1 1
await_turn 1
e2e_keys Escape
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_keys Escape
e2e_wait_exit
[[ ! -e "$kept" ]] || e2e_fail "the left game of two people is still kept"
