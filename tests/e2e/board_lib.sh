# Helpers for end-to-end tests on the game board; source after lib.sh.

# Types both names ($1, $2) on the name entry; returns once the target screen shows.
enter_names() {
  e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
  e2e_type "$1"
  e2e_keys Enter
  e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
  e2e_type "$2"
  e2e_keys Enter
  e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
}

# Screen row and column of the field at board row $1, column $2.
field_cell() {
  echo "$((2 * $1 + 3)) $((4 * $2))"
}

# Moves the cursor from the top-left field, where every turn starts, to board row $1,
# column $2 and presses Enter there.
claim() {
  local i
  for ((i = 1; i < $1; i++)); do e2e_keys Down; done
  for ((i = 1; i < $2; i++)); do e2e_keys Right; done
  e2e_keys Enter
}

# Whether player $1 (1 or 2) holds an extra that picks a field in selection mode (1, 2 or 3).
holds_picking_extra() {
  local held extra
  held="$(e2e_row $((5 * $1 + 3)))"
  for extra in "-----1 helles Feld verdunkeln-----" "-----2 helle Felder verdunkeln----" \
    "--1 Feld anderer Farbe einfärben--"; do
    [[ "$held" == *"$extra"* ]] && return 0
  done
  return 1
}

extra_question_gone() {
  ! e2e_row_contains 23 "Möchten Sie Ihr Extra jetzt einsetzen ?"
}

# Whether the turn indicator shows the colour of player $1 (1 or 2).
turn_indicator_is() {
  local colour=34
  [[ "$1" == 2 ]] && colour=124
  [[ "$(e2e_cell_style 17 54)" == "fg=$colour bg=19" ]]
}

# Waits until player $1 is to move. The screen is shown only when the game waits for a key,
# so once the turn indicator has his colour the extra question, if any, is on the screen too.
await_turn_of() {
  e2e_wait_for "player $1's turn" turn_indicator_is "$1"
}

# Waits until player $1 is to move and declines the extra he may be offered, so that a
# scripted game plays the same whatever the random award gave.
await_turn() {
  await_turn_of "$1"
  if ! extra_question_gone; then
    e2e_type "n"
    e2e_wait_for "the extra question to be answered" extra_question_gone
  fi
}

# Plays the moves "row col" in turn, player $1 first, declining every offered extra.
play_moves() {
  local player="$1" move
  shift
  for move in "$@"; do
    await_turn "$player"
    claim $move
    player=$((3 - player))
  done
}
