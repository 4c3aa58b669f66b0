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

# Columns $2 to $2 + $3 - 1 of screen row $1 as text (counted in characters, not bytes).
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

# The colours and attributes of the first cell of the field at board row $1, column $2.
field_style() {
  # shellcheck disable=SC2046 # "row col"
  e2e_cell_style $(field_cell "$1" "$2")
}

# The colour that the block at screen row $1, column $2 shows, with " bold", " blink" or
# " reverse" when set: a full or dark-shaded block's foreground (their ASCII stand-ins "#" and
# "%" too), or the background of the blank that a colour terminal gets in a full block's place.
# Anything else is printed as it is, to fail a comparison.
block_colour() {
  local glyph style
  glyph="$(row_text "$1" "$2" 1)"
  read -r -a style <<<"$(e2e_cell_style "$1" "$2")"
  case "$glyph" in
    "█" | "▓" | "#" | "%") printf '%s' "${style[0]#fg=}" ;;
    " ") printf '%s' "${style[1]#bg=}" ;;
    *) printf '[%s] %s %s' "$glyph" "${style[0]}" "${style[1]}" ;;
  esac
  ((${#style[@]} > 2)) && printf ' %s' "${style[@]:2}"
  echo
}

# The colour of the field at board row $1, column $2, as block_colour gives it.
field_colour() {
  # shellcheck disable=SC2046 # "row col"
  block_colour $(field_cell "$1" "$2")
}

# The field "row col" that the yellow cursor stands on, read from one capture of the pane.
cursor_field() {
  local cells=() row col style i=0
  for row in 1 2 3 4 5 6 7 8 9; do
    for col in 1 2 3 4 5 6 7 8 9; do cells+=("$(field_cell "$row" "$col")"); done
  done
  while IFS= read -r style; do
    if [[ "$style" == "fg=227 bg=19"* || "$style" == *"bg=227"* ]]; then
      echo "$((i / 9 + 1)) $((i % 9 + 1))"
      return
    fi
    i=$((i + 1))
  done < <(e2e_cell_styles "${cells[@]}")
}

# Walks the cursor from wherever it stands (against the computer a move starts on the field
# it claimed) to board row $1, column $2, each axis round its edge, and presses Enter there.
claim_from_cursor() {
  local at_row at_col i
  read -r at_row at_col <<<"$(cursor_field)"
  for ((i = 0; i < ($1 - at_row + 9) % 9; i++)); do e2e_keys Down; done
  for ((i = 0; i < ($2 - at_col + 9) % 9; i++)); do e2e_keys Right; done
  e2e_keys Enter
}

# Whether the computer has answered player 1's claim at board row $1, column $2: his turn
# again, his cursor on the computer's field (against the computer a move starts there). Seen
# twice 50 ms apart, since a screen that reaches the terminal in several writes may show the
# indicator before the cursor moves.
computer_answered() {
  local check
  for check in 1 2; do
    turn_indicator_is 1 && [[ "$(cursor_field)" != "$1 $2" ]] || return 1
    ((check == 2)) || sleep 0.05
  done
}

# The first of the fields "row col" given that is empty (the cursor on it aside), or the last.
first_empty_field() {
  local field
  for field in "$@"; do
    # shellcheck disable=SC2086  # row and column
    [[ "$(field_colour $field)" == 19 ]] && break
  done
  echo "$field"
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
  # Without UTF-8 the question begins "Moechten".
  ! e2e_row_contains 23 "chten Sie Ihr Extra jetzt einsetzen ?"
}

# Whether the turn indicator shows the colour of player $1 (1 or 2).
turn_indicator_is() {
  local colour=34
  [[ "$1" == 2 ]] && colour=124
  [[ "$(block_colour 17 54)" == "$colour" ]]
}

# Waits until player $1 is to move. The screen is shown only when the game waits for a key,
# so once the turn indicator has his colour the extra question, if any, is on the screen too.
await_turn_of() {
  e2e_wait_for "player $1's turn" turn_indicator_is "$1"
}

# Whether the first screen of player $1's turn is complete: he holds no extra, or the
# question offering it is up. A screen can reach the terminal in more than one write, so the
# turn indicator may show before the question below it does.
turn_start_shown() {
  e2e_row_contains $((5 * $1 + 3)) "-kein Extra vorhanden-" || ! extra_question_gone
}

# Waits until player $1's turn has begun and its first screen is complete (the extra
# question up if he holds an extra), so that the next key answers what the turn asks.
await_turn_start() {
  await_turn_of "$1"
  e2e_wait_for "player $1's turn to be shown" turn_start_shown "$1"
}

# Waits until player $1 is to move and declines the extra he may be offered, so that a
# scripted game plays the same whatever the random award gave.
await_turn() {
  await_turn_start "$1"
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

# On a terminal without colours: whether player $1 (1 or 2) is to move, which the turn
# indicator shows in his letters.
mono_turn_is() {
  local letters=xxxxxxxx
  [[ "$1" == 2 ]] && letters=oooooooo
  [[ "$(row_text 17 54 8)" == "$letters" ]]
}

# play_moves on a terminal without colours.
play_mono_moves() {
  local player="$1" move
  shift
  for move in "$@"; do
    e2e_wait_for "player $player's turn" mono_turn_is "$player"
    e2e_wait_for "player $player's turn to be shown" turn_start_shown "$player"
    if ! extra_question_gone; then
      e2e_type "n"
      e2e_wait_for "the extra question to be answered" extra_question_gone
    fi
    # shellcheck disable=SC2086 # "row col"
    claim $move
    player=$((3 - player))
  done
}
