#!/usr/bin/env bash
# The title banner on the real terminal: its rows, its colours, and a key leaving it.
source "$(dirname "$0")/lib.sh"

e2e_start "$1"
e2e_wait_row 23 "Karomatik"

e2e_assert_eq "$(e2e_repeat ▓ 79)" "$(e2e_row 1)" "row 1"
e2e_assert_eq "$(e2e_repeat ▓ 79)" "$(e2e_row 21)" "row 21"
e2e_assert_eq "$(e2e_repeat ▓ 18)▒▒Karomatik - das Quadratspiel für zwei Spieler▒▒░$(e2e_repeat ▓ 11)" \
  "$(e2e_row 23)" "row 23, the credit line"
e2e_assert_eq "$(e2e_repeat ▓ 19)$(e2e_repeat ░ 49)$(e2e_repeat ▓ 11)" "$(e2e_row 25)" "row 25"
# Light grey (xterm colour 248) on blue (19), column 80 left blank in the same colours.
for cell in "1 1" "5 12" "23 40" "25 20" "25 79" "1 80" "25 80"; do
  e2e_assert_eq "fg=248 bg=19" "$(e2e_cell_style $cell)" "colours of cell $cell"
done
e2e_assert_eq 0 "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{cursor_flag}')" \
  "cursor hidden"

title_left() {
  e2e_exited || ! e2e_row_contains 23 "Quadratspiel"
}
e2e_type "x"
e2e_wait_for "a key to leave the title" title_left

# Without a UTF-8 locale the shades fall back to ASCII and the umlaut is written "ue": the
# text takes one of the two shade cells after it, so the columns after those stay.
E2E_ENV="LC_ALL=C LANG=C" e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_assert_eq "$(e2e_repeat "#" 79)" "$(e2e_row 1)" "row 1 in ASCII"
e2e_assert_eq "$(e2e_repeat "#" 18)::Karomatik - das Quadratspiel fuer zwei Spieler:.$(e2e_repeat "#" 11)" \
  "$(e2e_row 23)" "row 23 in ASCII"

# An eight-colour terminal: light grey and blue as ANSI colours 7 and 4.
E2E_ENV="TERM=screen" e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_assert_eq "fg=7 bg=4" "$(e2e_cell_style 1 1)" "colours on an eight-colour terminal"
# The name entry's light red (12) is red (ANSI 1) in bold there.
e2e_type "x"
e2e_wait_row 5 "Spieler 1"
e2e_assert_eq "fg=1 bg=4 bold" "$(e2e_cell_style 5 20)" "light red on an eight-colour terminal"
echo "PASS"
