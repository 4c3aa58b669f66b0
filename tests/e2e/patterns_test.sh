#!/usr/bin/env bash
# --patterns on the real terminal: player 2's dark and bright fields and his turn indicator
# in the dark shade, player 1's fields and the cursor in full blocks, the colours as without
# the option; player 2's square wins and the result keeps the shades.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

# Columns $2 to $2 + $3 - 1 of row $1 as text (counted in characters, not bytes).
row_text() {
  local LC_ALL=C.UTF-8 line
  line="$(e2e_row "$1")"
  printf '%s' "${line:$(($2 - 1)):$3}"
}

# The three cells of the field at board row $1, column $2 as text.
field_text() {
  local row col
  read -r row col <<<"$(field_cell "$1" "$2")"
  row_text "$row" "$col" 3
}

e2e_start "$1" --patterns
e2e_wait_row 23 "Karomatik"
e2e_keys Enter
enter_names "Anna" "Bert"
e2e_keys Enter
await_turn_of 1
e2e_assert_eq "████████" "$(row_text 17 54 8)" "player 1's turn indicator"

play_moves 1 "5 5" "1 2"
await_turn_of 1
e2e_assert_eq "███" "$(field_text 5 5)" "player 1's dark field"
e2e_assert_eq "▓▓▓" "$(field_text 1 2)" "player 2's dark field"
# shellcheck disable=SC2046
e2e_assert_eq "fg=124 bg=19" "$(e2e_cell_style $(field_cell 1 2))" "player 2's field in red"
# shellcheck disable=SC2046
e2e_assert_eq "fg=34 bg=19" "$(e2e_cell_style $(field_cell 5 5))" "player 1's field in green"
play_moves 1 "9 9"
await_turn 2
e2e_assert_eq "▓▓▓▓▓▓▓▓" "$(row_text 18 54 8)" "player 2's turn indicator"
# The yellow cursor is a full block, on his field too, and his shade comes back behind it.
e2e_keys Right
e2e_wait_for "the cursor on (1, 2)" test "$(field_text 1 2)" = "███"
e2e_keys Left
e2e_wait_for "the cursor back on (1, 1)" test "$(field_text 1 2)" = "▓▓▓"

play_moves 2 "1 1" "9 7" "2 1" "7 9" "2 2"
e2e_wait_row 10 "Sieger"
for field in "1 1" "1 2" "2 1" "2 2"; do
  e2e_assert_eq "▓▓▓" "$(field_text $field)" "bright field $field of player 2's square"
  # shellcheck disable=SC2046
  e2e_assert_eq "fg=203 bg=19" "$(e2e_cell_style $(field_cell $field))" "light red $field"
done
e2e_assert_eq "▓▓▓" "$(field_text 3 3)" "the captured corner"
e2e_assert_eq "███" "$(field_text 9 9)" "player 1's field after the result"
e2e_keys x
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status"
e2e_assert_terminal_restored
echo "PASS"
