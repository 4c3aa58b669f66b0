#!/usr/bin/env bash
# A game with target 2 on the real terminal: player 1's first square shows in the score
# panel, the game goes on with player 2, and a taken field is refused. Player 2 has the
# name that is given an extra at every award, so he is asked every turn and declines.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_keys Enter
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "Anna"
e2e_keys Enter
e2e_wait_row 10 "Spieler 2"
e2e_type "Pralk"
e2e_keys Enter
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
e2e_keys Right
e2e_wait_row 7 "     2"
e2e_keys Enter
e2e_wait_row 2 "Zu erreichender Score :   2"

play_moves 1 "5 5"
e2e_wait_row 23 "Möchten Sie Ihr Extra jetzt einsetzen ?"
e2e_assert_eq "fg=37 bg=19" "$(e2e_cell_style 23 2)" "the question in cyan"
e2e_assert_eq 124 "$(block_colour 17 54)" "asked at the start of player 2's turn"
play_moves 2 "1 1" "5 6" "1 2" "6 5" "2 1" "6 6"
await_turn 2
e2e_assert_contains "$(e2e_row 5)" "Spieler 1 :  1" "player 1's score"
e2e_assert_contains "$(e2e_row 10)" "Spieler 2 :  0" "player 2's score"
# The square is bright and its four corner fields are captured.
for field in "5 5" "5 6" "6 5" "6 6"; do
  e2e_assert_eq 83 "$(field_colour $field)" "square field $field"
done
for field in "4 4" "7 4" "4 7" "7 7"; do
  e2e_assert_eq 34 "$(field_colour $field)" "corner field $field"
done
e2e_assert_eq 227 "$(field_colour 1 1)" "the cursor on a taken field"

# Player 2 tries his own field at the top left: refused, the cursor stays and he chooses
# again from there.
e2e_keys Enter Down Down Enter
await_turn 1
e2e_assert_eq 124 "$(field_colour 3 1)" "player 2's claim"
e2e_assert_contains "$(e2e_row 5)" "Spieler 1 :  1" "the game goes on"
echo "PASS"
