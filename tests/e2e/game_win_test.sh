#!/usr/bin/env bash
# A whole game on the real terminal with target 1: player 1's first square wins it, the
# result shows the winner frame, and a key leads back to the name entry.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type " "
enter_names "Anna" "Bert"
e2e_assert_eq "     1" "$(e2e_row 7)" "the target starts at 1"
e2e_keys Enter

e2e_wait_row 2 "Zu erreichender Score :   1"
e2e_assert_eq "  ║   │   │   │   │   │   │   │   │   ║   Spieler 1 :  0" "$(e2e_row 5)" "row 5"
e2e_assert_eq 227 "$(field_colour 1 1)" "the yellow cursor"
e2e_assert_eq 34 "$(block_colour 17 54)" "player 1's turn, in green"

play_moves 1 "1 1" "9 9" "1 2" "9 8" "2 1" "9 7" "2 2"

e2e_wait_row 5 "║Spieler 1 : Sieger          ║"
e2e_assert_eq "  ╔═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╤═══╗  ╔════════════════════════════╗" \
  "$(e2e_row 4)" "top of the winner frame"
e2e_assert_contains "$(e2e_row 7)" "║Anna                        ║" "the winner's name in the frame"
e2e_assert_contains "$(e2e_row 10)" "Spieler 2 :  0" "the loser's score"
# The square is bright green, its captured corner field dark green, player 2's fields red.
e2e_assert_eq 83 "$(field_colour 2 2)" "a field of the square"
e2e_assert_eq 34 "$(field_colour 3 3)" "the captured corner"
e2e_assert_eq 124 "$(field_colour 9 8)" "a field of player 2"
e2e_assert_eq "fg=231 bg=19 blink" "$(e2e_cell_style 2 69)" "the blinking target"
e2e_assert_eq "fg=231 bg=19" "$(e2e_cell_style 4 42)" "the white frame"

e2e_type "x"
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_assert_eq "                   -" "$(e2e_row 7)" "an empty name editor"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status"
echo "PASS"
