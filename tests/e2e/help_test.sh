#!/usr/bin/env bash
# F1 through the real terminal: the help for the screen it is pressed on, in the game's
# colours, and any key (even one that means something there) brings that screen back as it
# was, without doing anything else.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

# Presses F1, waits for the help with heading $1 over the keys, then presses $2 (tmux key
# names) and waits until the screen is exactly the one F1 covered.
help_and_back() {
  local covered
  covered="$(e2e_capture)"
  e2e_keys F1
  e2e_wait_row 1 "Karomatik - Hilfe"
  e2e_wait_row 12 "$1"
  e2e_assert_contains "$(e2e_row 25)" "Eine beliebige Taste schließt die Hilfe." "help's last row"
  shift
  e2e_keys "$@"
  e2e_wait_screen "$covered"
  e2e_running || e2e_fail "the key that left the help ended the program"
}

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
help_and_back "Tasten auf dem Titelbild" Enter
# The help in the game's colours: the title in yellow, the text in grey, all on blue.
e2e_keys F1
e2e_wait_row 1 "Karomatik - Hilfe"
e2e_assert_eq "fg=227 bg=19" "$(e2e_cell_style 1 2)" "the help's title"
e2e_assert_eq 34 "$(block_colour 9 2)" "player 1's dark field in the legend"
e2e_assert_eq 124 "$(block_colour 9 6)" "player 2's dark field in the legend"
e2e_keys x
e2e_wait_row 23 "Karomatik"

e2e_keys x
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "An"
e2e_wait_row 7 "An-"
help_and_back "Tasten bei der Eingabe der Namen" Escape
e2e_type "na"
e2e_keys Enter
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_assert_eq "Anna" "$(e2e_row 7 | cut -c20-35 | sed 's/ *$//')" "name of player 1"
e2e_type "Bert"
e2e_keys Enter
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
help_and_back "Tasten bei der Wahl des Ziels" Right
e2e_assert_eq " 1" "$(e2e_row 7 | cut -c5-6)" "the target after the help"

e2e_keys Enter
await_turn_of 1
help_and_back "Tasten beim Zug" Escape
help_and_back "Tasten beim Zug" Enter
claim 2 1
e2e_wait_for "player 1's field" test "$(field_colour 2 1)" = 34

# Esc leaves the game and the name entry: the program ends as it does without the help.
await_turn 2
e2e_keys Escape
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status"
e2e_assert_terminal_restored
echo "PASS"
