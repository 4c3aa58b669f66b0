#!/usr/bin/env bash
# F2 at one keyboard on the real terminal: the help of the move names it, and in a claim
# where one field wins at once (target 1, three fields of a 2x2 block held) the cursor walks
# there without claiming it; Enter then claims it and wins.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

# Whether the yellow cursor stands on board row $1, column $2.
cursor_at() {
  [[ "$(cursor_field)" == "$1 $2" ]]
}

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type " "
enter_names "Anna" "Bert"
e2e_keys Enter
e2e_wait_row 2 "Zu erreichender Score :   1"

play_moves 1 "5 5" "9 9" "5 6" "9 7" "6 5" "1 3"
await_turn 1
covered="$(e2e_capture)"
e2e_keys F1
e2e_wait_row 12 "Tasten beim Zug"
e2e_wait_row 15 "Spiel ab und führt zur Eingabe der Namen. F2 zeigt mit dem Cursor einen Tipp."
e2e_keys x
e2e_wait_screen "$covered"

e2e_keys F2
e2e_wait_for "the cursor on the winning field" cursor_at 6 6
e2e_assert_eq 34 "$(block_colour 17 54)" "still player 1's turn"
e2e_assert_contains "$(e2e_row 5)" "Spieler 1 :  0" "nothing claimed"
e2e_keys Enter
e2e_wait_row 5 "║Spieler 1 : Sieger          ║"
e2e_assert_eq 83 "$(field_colour 6 6)" "the claimed field in the square"

echo "PASS"
