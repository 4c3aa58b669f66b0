#!/usr/bin/env bash
# Hostile use of the real binary: a thousand pasted characters into the name entry and during
# a move, a storm of resizes during a game and keys between resizes, and SIGTERM in the middle
# of selection mode. Afterwards the game is alive with the right screen, or has ended and left
# the terminal as it found it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

readonly kPrompt="Bitte geben Sie das gewünschte Feld an !"

# Writes $1 into the pane in one piece, as a terminal does with pasted text.
paste_burst() {
  e2e_tmux set-buffer -b burst -- "$1"
  e2e_tmux paste-buffer -b burst -d -r -t "$E2E_TARGET"
}

cell_is_colour() {
  [[ "$(block_colour "$1" "$2")" == "$3" ]]
}

# --- A burst into the name entry: only the first 16 characters that belong in a name stay.
e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_keys Space
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
burst="$(e2e_repeat "Grüße, Welt! {~} 123" 50)"
e2e_assert_eq 1000 "${#burst}" "characters in the burst"
paste_burst "$burst"
# Umlauts, the sharp s and the signs above "z" are dropped; the mark follows the 16th.
e2e_wait_row 7 "Gre, Welt!  123G-"
e2e_assert_eq "$(e2e_repeat " " 19)Gre, Welt!  123G-" "$(e2e_row 7 | sed 's/ *$//')" "row 7"
e2e_assert_eq "" "$(e2e_row 10 | tr -d ' ')" "no prompt for player 2 yet"
e2e_keys Enter
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_type "Bert"
e2e_keys Enter
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
e2e_keys Right Right Enter
await_turn_of 1
e2e_assert_contains "$(e2e_row 7)" "║   Gre, Welt!  123G" "player 1's name on the game screen"

# --- A burst during player 1's first move (no extra question before it): a thousand
# characters that move input ignores, then 334 cursor-down sequences (1002 bytes) at once.
yellow="$(block_colour 5 4)"
game_screen="$(e2e_capture)"
paste_burst "$(e2e_repeat "abcxyz JNjn 0123456789 äöüß {|}~ KMkm!" 26)${burst:0:12}"
# A step down and back up after them: once the cursor is back, the game has answered the
# characters before.
e2e_keys Down
e2e_wait_for "the cursor on row 2" cell_is_colour 7 4 "$yellow"
e2e_keys Up
e2e_wait_for "the cursor back on row 1" cell_is_colour 5 4 "$yellow"
e2e_assert_eq "$game_screen" "$(e2e_capture)" "the screen after ignored characters"
paste_burst "$(e2e_repeat $'\e[B' 334)"
# 334 steps down from row 1 wrap 37 times and end on row 2: no key of the burst was lost.
e2e_wait_for "the cursor on row 2" cell_is_colour 7 4 "$yellow"
cell_is_colour 5 4 "$yellow" && e2e_fail "the old cursor field is still yellow"

# --- A storm of 30 resizes without a pause, down to 1x1 and up to 120x40: the screen comes
# back as it was, the cursor where it stood.
for ((i = 0; i < 30; i++)); do
  case $((i % 5)) in
    0) e2e_resize 60 20 ;;
    1) e2e_resize 120 40 ;;
    2) e2e_resize 80 25 ;;
    3) e2e_resize 1 1 ;;
    4) e2e_resize 81 26 ;;
  esac
done
e2e_resize 80 25
e2e_wait_for "the cursor back on row 2" cell_is_colour 7 4 "$yellow"
e2e_running || e2e_fail "the game ended in the resize storm"
e2e_assert_eq "$(echo "$game_screen" | sed -n '1,4p;22,25p')" \
  "$(e2e_capture | sed -n '1,4p;22,25p')" "title, frame top and the rows below the board"

# --- A cursor key after each of ten resizes, once the game has taken the new size: the six
# where the screen fits step the cursor, the four under the notice are dropped.
for ((i = 0; i < 10; i++)); do
  case $((i % 5)) in
    0) e2e_resize 60 20 && e2e_wait_text "Bitte vergrößern Sie das Fenster" ;;
    1) e2e_resize 120 40 && e2e_wait_text "Spieler 1 :" ;;
    2) e2e_resize 80 25 && e2e_wait_row 5 "Spieler 1 :" ;;
    3) e2e_resize 20 5 && e2e_wait_text "Bitte" ;;
    4) e2e_resize 81 26 && e2e_wait_text "Spieler 1 :" ;;
  esac
  e2e_keys Right
done
e2e_resize 80 25
e2e_wait_for "the cursor in column 7" cell_is_colour 7 28 "$yellow"
e2e_running || e2e_fail "the game ended in the resizes"
# The game plays on: Enter claims (2, 7) and the turn passes to player 2, who declines any
# extra he is offered, so that Esc leaves the game.
e2e_keys Enter
await_turn 2
e2e_assert_eq 34 "$(block_colour 7 28)" "the claimed field in player 1's green"
e2e_keys Escape
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status after Esc"
e2e_assert_terminal_restored
echo "ok: bursts and resize storm"

# --- SIGTERM in selection mode. Both players are named Pralk, so every turn but the first
# offers an extra; the first one that picks a field is activated.
e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_keys Space
enter_names "Pralk" "Pralk"
e2e_keys Enter
selecting=0
# Player 1 fills rows 9 and 7, player 2 rows 1 and 3: no square, so target 1 is never met.
for ((turn = 1; turn <= 36 && selecting == 0; turn++)); do
  player=$(((turn - 1) % 2 + 1))
  await_turn_start "$player"
  if ! extra_question_gone && holds_picking_extra "$player"; then
    e2e_type "j"
    e2e_wait_row 23 "$kPrompt"
    selecting=1
    break
  fi
  if ! extra_question_gone; then
    e2e_type "n"
    e2e_wait_for "the extra question to be answered" extra_question_gone
  fi
  pair=$(((turn - 1) / 2))
  if ((player == 1)); then row=$((pair < 9 ? 9 : 7)); else row=$((pair < 9 ? 1 : 3)); fi
  claim "$row" $((pair % 9 + 1))
done
((selecting == 1)) || e2e_fail "no extra that picks a field in 36 turns"
e2e_signal TERM
e2e_wait_exit
e2e_assert_eq 143 "$(e2e_exit_status)" "exit status after SIGTERM in selection mode"
e2e_assert_terminal_restored
echo "ok: SIGTERM in selection mode"
echo "PASS"
