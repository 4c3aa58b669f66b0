#!/usr/bin/env bash
# Extras on the real terminal: player 2, named Pralk, is offered an extra at his first turn
# and at every later one; the first time it is one that picks a field he activates it, and
# selection mode's prompt (row 23) and help line (row 25) appear and go again after Esc.
source "$(dirname "$0")/lib.sh"

readonly kQuestion="Möchten Sie Ihr Extra jetzt einsetzen ?"
readonly kPrompt="Bitte geben Sie das gewünschte Feld an !"
readonly kSelectionHelp=" <ESC> betätigen, um Auswahlmodus zu verlassen."
readonly kMenuHelp=" <ESC> betätigen, um ins Menü zu gelangen."
readonly kPickingExtras=("-----1 helles Feld verdunkeln-----" "-----2 helle Felder verdunkeln----"
  "--1 Feld anderer Farbe einfärben--")

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_type "x"
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "Anna"
e2e_keys Enter
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_type "Pralk"
e2e_keys Enter
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
e2e_keys Enter
e2e_wait_row 21 "Aktiviertes Extra :"

# The first turn is player 1's, with no draw before it and so no question.
green="$(e2e_cell_style 17 54)"
e2e_assert_eq "" "$(e2e_row 23 | tr -d ' ')" "row 23 at the first turn"

turn_is() {
  [[ "$(e2e_cell_style 17 54)" == "$1" ]]
}
turn_is_not() {
  ! turn_is "$1"
}
no_question() {
  ! e2e_row_contains 23 "Möchten"
}
# Moves from the top-left field, where every turn starts, to a field of `row` and claims it:
# player 1 fills rows 9 and 7, player 2 rows 1 and 3, so neither completes a square.
claim() {
  local row="$1" col="$2" keys=()
  case "$row" in
    9) keys=(Up) ;;
    7) keys=(Up Up Up) ;;
    3) keys=(Down Down) ;;
  esac
  for ((c = 1; c < col; c++)); do keys+=(Right); done
  e2e_keys "${keys[@]}" Enter
}
holds_picking_extra() {
  local held extra
  held="$(e2e_row 13)"
  for extra in "${kPickingExtras[@]}"; do
    [[ "$held" == *"$extra"* ]] && return 0
  done
  return 1
}

for ((move = 0; move < 18; move++)); do
  row=$((move < 9 ? 9 : 7))
  col=$((move % 9 + 1))
  # Player 1: decline whatever he was given, then move.
  if e2e_row_contains 23 "Möchten"; then
    e2e_type "n"
    e2e_wait_for "the question to go" no_question
  fi
  claim "$row" "$col"
  e2e_wait_for "player 2's turn" turn_is_not "$green"
  # Pralk gets an extra at every draw, so the question always stands at his turn.
  e2e_wait_row 23 "$kQuestion"
  if holds_picking_extra; then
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
    echo "PASS (selection mode at Pralk's turn $((move + 1)))"
    exit 0
  fi
  e2e_type "n"
  e2e_wait_for "the question to go" no_question
  claim $((move < 9 ? 1 : 3)) "$col"
  e2e_wait_for "player 1's turn" turn_is "$green"
done
e2e_fail "Pralk was never given an extra that picks a field"
