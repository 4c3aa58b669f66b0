#!/usr/bin/env bash
# Esc on the real terminal: from the target screen and from a move back to the name entry,
# the next game starting clean; Esc on the name entry ends the program.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

# The name entry as it looks on arrival: the prompt for player 1 and an empty editor only.
expect_fresh_name_entry() {
  e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
  e2e_assert_eq "                   -" "$(e2e_row 7)" "the empty editor ($1)"
  e2e_assert_eq "" "$(e2e_row 10)" "no prompt for player 2 yet ($1)"
}

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type "q"

enter_names "Anna" "Bert"
e2e_keys Right Right
e2e_wait_row 7 "     3"
e2e_keys Escape
expect_fresh_name_entry "after Esc on the target screen"

enter_names "Cleo" "Dirk"
e2e_assert_eq "     1" "$(e2e_row 7)" "the target starts at 1 again"
e2e_keys Enter
e2e_wait_row 7 "Cleo"
play_moves 1 "1 1"
await_turn 2
e2e_keys Escape
expect_fresh_name_entry "after Esc during a move"

enter_names "Emil" "Fay"
e2e_keys Enter
e2e_wait_row 7 "Emil"
e2e_assert_contains "$(e2e_row 5)" "Spieler 1 :  0" "a new score"
e2e_assert_eq 34 "$(block_colour 17 54)" "player 1 begins"
# Stepping off the top-left field shows it empty (blue): the claim of the last game is gone.
e2e_keys Right
e2e_wait_for "the cursor to move" test "$(field_colour 1 2)" = 227
e2e_assert_eq 19 "$(field_colour 1 1)" "an empty top-left field"

e2e_keys Escape
expect_fresh_name_entry "after Esc in the second game"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status"
echo "PASS"
