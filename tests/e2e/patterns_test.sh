#!/usr/bin/env bash
# --patterns on the real terminal: player 2's dark and bright fields and his turn indicator
# in the dark shade, player 1's fields and the cursor in full blocks, the colours as without
# the option; player 2's square wins and the result keeps the shades. Without UTF-8 the two
# get ASCII signs of their own, and without colours the letters tell the fields apart.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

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

claim 1 1
play_moves 1 "9 7" "2 1" "7 9" "2 2"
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
echo "ok: UTF-8"

# The game above in its first moves, player 2's square and the result, on a terminal that
# shows the fields as the signs $1 (player 1's dark), $2 (player 2's dark) and $3 (player 2's
# bright); $4 plays the moves.
check_signs() {
  local field
  $4 1 "5 5" "1 2"
  $4 1 "9 9"
  e2e_assert_eq "$1" "$(field_text 5 5)" "player 1's dark field"
  e2e_assert_eq "$2" "$(field_text 1 2)" "player 2's dark field"
  $4 2 "1 1" "9 7" "2 1" "7 9" "2 2"
  e2e_wait_row 10 "Sieger"
  for field in "1 1" "2 2"; do
    e2e_assert_eq "$3" "$(field_text $field)" "bright field $field of player 2's square"
  done
  e2e_assert_eq "$2" "$(field_text 3 3)" "the captured corner"
  e2e_assert_eq "$1" "$(field_text 9 9)" "player 1's field after the result"
}

start_game() {
  e2e_start "$@" --patterns
  e2e_wait_row 23 "Karomatik"
  e2e_keys Enter
  enter_names "Anna" "Bert"
  e2e_keys Enter
}

# --- The C locale with colours: the full block is '#', player 2's shade '%'.
E2E_ENV="LC_ALL=C LANG=C" start_game "$1"
await_turn_of 1
e2e_assert_eq "###" "$(field_text 1 1)" "the cursor in ASCII"
e2e_assert_eq 227 "$(field_colour 1 1)" "the cursor in yellow"
check_signs "###" "%%%" "%%%" play_moves
e2e_assert_eq 203 "$(field_colour 2 2)" "player 2's bright field in light red"
e2e_assert_eq 124 "$(field_colour 3 3)" "player 2's dark field in red"
echo "ok: C locale"

# --- No colours: player 1's fields as x, player 2's as o, bright ones in bold capitals, the
# cursor in reverse video, whether or not UTF-8 shows the shade.
for locale in C.UTF-8 C; do
  E2E_ENV="TERM=vt100 LC_ALL=$locale" start_game "$1"
  e2e_wait_for "player 1's turn" mono_turn_is 1
  e2e_assert_eq "   " "$(field_text 1 1)" "the cursor on an empty field"
  e2e_assert_contains "$(field_style 1 1)" "reverse" "the cursor in reverse video"
  e2e_assert_eq "fg=default bg=default" "$(field_style 5 5)" "an empty field"
  check_signs "xxx" "ooo" "OOO" play_mono_moves
  e2e_assert_contains "$(field_style 2 2)" "bold" "player 2's bright field in bold"
  [[ "$(field_style 3 3)" == *bold* ]] && e2e_fail "player 2's dark field in bold"
  echo "ok: vt100, $locale"
done
echo "PASS"
