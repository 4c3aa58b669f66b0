#!/usr/bin/env bash
# Extras on the real terminal: player 2, named Pralk, is offered an extra at his first turn
# and at every later one; the first time it is one that picks a field he activates it, and
# selection mode's prompt (row 23) and help line (row 25) appear and go again after Esc.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"

readonly kQuestion="Möchten Sie Ihr Extra jetzt einsetzen ?"
readonly kPrompt="Bitte geben Sie das gewünschte Feld an !"
readonly kSelectionHelp=" <ESC> betätigen, um Auswahlmodus zu verlassen."
readonly kMenuHelp=" <ESC> betätigen, um ins Menü zu gelangen."

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type "x"
enter_names "Anna" "Pralk"
e2e_keys Enter
await_turn_of 1
# The first turn has no draw before it, so no question.
e2e_assert_eq "" "$(e2e_row 23 | tr -d ' ')" "row 23 at the first turn"

# Player 1 fills rows 9 and 7, player 2 rows 1 and 3, so neither completes a square.
for ((turn = 1; turn <= 18; turn++)); do
  col=$(((turn - 1) % 9 + 1))
  await_turn 1
  claim $((turn <= 9 ? 9 : 7)) "$col"
  await_turn_start 2
  # Pralk gets an extra at every draw, so the question always stands at his turn.
  e2e_assert_contains "$(e2e_row 23)" "$kQuestion" "the question at Pralk's turn $turn"
  if holds_picking_extra 2; then
    e2e_type "j"
    e2e_wait_row 23 "$kPrompt"
    e2e_assert_eq "$kSelectionHelp" "$(e2e_row 25)" "row 25 in selection mode"
    e2e_assert_contains "$(e2e_row 13)" "-------kein Extra vorhanden-------" "held line after J"
    [[ "$(e2e_cell_style 23 2)" != "$(e2e_cell_style 25 2)" ]] ||
      e2e_fail "prompt and help line share a colour"
    e2e_keys Escape
    e2e_wait_row 25 "$kMenuHelp"
    e2e_assert_eq "$kMenuHelp" "$(e2e_row 25 | sed 's/ *$//')" "row 25 after selection mode"
    e2e_assert_eq "" "$(e2e_row 23 | tr -d ' ')" "row 23 after selection mode"
    e2e_assert_contains "$(e2e_row 22)" "--------kein Extra aktiviert------" "the extra is used up"
    # Esc left selection mode only: the move goes on, and Esc now leaves the game.
    e2e_keys Escape
    e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
    echo "PASS (selection mode at Pralk's turn $turn)"
    exit 0
  fi
  e2e_type "n"
  e2e_wait_for "the question to be answered" extra_question_gone
  claim $((turn <= 9 ? 1 : 3)) "$col"
done
e2e_fail "Pralk was never given an extra that picks a field"
