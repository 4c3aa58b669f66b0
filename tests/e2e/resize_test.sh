#!/usr/bin/env bash
# Resizing the terminal: a notice while it is too small, the screen centred in a larger one,
# and the game's screen back exactly as it was at 80x25.
source "$(dirname "$0")/lib.sh"

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
before="$(e2e_capture)"

e2e_resize 60 20
e2e_wait_text "Bitte vergrößern Sie das Fenster"
e2e_wait_text "Zeichen."
e2e_screen_contains "▓" && e2e_fail "the banner is still drawn in a 60x20 terminal"

e2e_resize 80 25
e2e_wait_screen "$before"

# 100x31: 3 rows above the banner, 10 columns left of it, all in the blue border colour.
e2e_resize 100 31
e2e_wait_row 26 "Karomatik"
e2e_assert_eq "$(e2e_repeat " " 10)$(e2e_repeat ▓ 79)" "$(e2e_row 4 | sed 's/ *$//')" \
  "banner row 1 drawn from column 11"
e2e_assert_eq "" "$(e2e_row 3 | sed 's/ *$//')" "row above the banner"
for cell in "1 1" "3 50" "4 10" "4 91" "31 100"; do
  e2e_assert_eq "fg=19 bg=19" "$(e2e_cell_style $cell)" "border colour at $cell"
done
e2e_assert_eq "fg=248 bg=19" "$(e2e_cell_style 4 11)" "banner colours at its first cell"

e2e_resize 80 25
e2e_wait_screen "$before"
echo "PASS"
