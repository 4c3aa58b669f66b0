#!/usr/bin/env bash
# Terminals that lack what the game's screen is made for: no colours (vt100), eight colours
# only, no UTF-8 (the C locale), no alternate screen (the Linux console).
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

# --- vt100: the fields are told apart by their characters and attributes.
E2E_ENV="TERM=vt100" e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type " "
enter_names "Anna" "Bert"
e2e_keys Enter
play_mono_moves 1 "1 1" "9 9" "1 2" "9 8" "2 1"
e2e_wait_for "player 2's turn" mono_turn_is 2
extra_question_gone || e2e_type "n"
e2e_wait_for "the extra question to be answered" extra_question_gone
# The cursor stands on the top-left field (player 1's) at the start of the turn.
e2e_assert_eq "   " "$(field_text 1 1)" "the cursor's cells"
e2e_assert_contains "$(field_style 1 1)" "reverse" "the cursor in reverse video"
e2e_assert_eq "xxx" "$(field_text 1 2)" "player 1's field"
e2e_assert_eq "ooo" "$(field_text 9 9)" "player 2's field"
e2e_assert_eq "   " "$(field_text 5 5)" "an empty field"
for field in "1 2" "9 9" "5 5"; do
  read -r -a at <<<"$field"
  [[ "$(field_style "${at[0]}" "${at[1]}")" == *reverse* ]] &&
    e2e_fail "field $field in reverse video like the cursor"
done
# Player 1's square: bright fields in bold capitals, the captured corner dark.
claim 9 7
play_mono_moves 1 "2 2"
e2e_wait_row 5 "Spieler 1 : Sieger"
e2e_assert_eq "XXX" "$(field_text 2 2)" "a bright field of the square"
e2e_assert_contains "$(field_style 2 2)" "bold" "the bright field in bold"
e2e_assert_eq "xxx" "$(field_text 3 3)" "the captured corner"
[[ "$(field_style 3 3)" == *bold* ]] && e2e_fail "a dark field in bold"
echo "ok: vt100"

# --- Eight colours have no bright backgrounds: a dark block is sent as a blank in its colour,
# a bright one (the yellow cursor) stays a full block in bold.
E2E_ENV="TERM=screen" e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type " "
enter_names "Anna" "Bert"
e2e_keys Enter
e2e_wait_row 2 "Zu erreichender Score"
e2e_wait_for "the yellow cursor" test "$(field_colour 1 1)" = "3 bold"
e2e_assert_eq "███" "$(field_text 1 1)" "the cursor as blocks"
e2e_assert_eq "   " "$(field_text 1 2)" "an empty field as blanks"
e2e_assert_eq 4 "$(field_colour 1 2)" "an empty field in blue"
echo "ok: eight colours"

# --- The C locale: umlauts as two letters, the text after them in its columns.
E2E_ENV="LC_ALL=C LANG=C" e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type " "
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_assert_eq "$(e2e_repeat " " 19)<ESC> druecken um Spiel zu verlassen." \
  "$(e2e_row 20 | sed 's/ *$//')" "the name entry's help in ASCII"
echo "ok: C locale"

# --- The Linux console has no alternate screen: the game clears the screen as it ends.
E2E_ENV="TERM=linux" e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_keys C-c
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "exit status after Ctrl+C"
e2e_assert_eq "" "$(e2e_capture | tr -d ' \n')" "the screen after the game"
e2e_assert_terminal_restored
echo "ok: Linux console"
echo "PASS"
