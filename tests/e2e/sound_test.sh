#!/usr/bin/env bash
# The tones on a sound card and without one. Each run gets a HOME whose .asoundrc sets the
# default ALSA device: a card that does not exist, a card that fails while it plays (the file
# plugin writing into /dev/full), or a card recorded into a file (the file plugin onto the
# null device), and a run where the only libasound.so.2 to be found lacks ALSA's functions.
source "$(dirname "$0")/lib.sh"

binary="$1"
fanfare_seconds=$(awk 'BEGIN { print 40 / 18.2 }')

# Starts the game with the default device given by the ALSA definition "$1".
start_with_device() {
  local home="$E2E_DIR/home"
  mkdir -p "$home"
  printf 'pcm.!default { %s }\n' "$1" >"$home/.asoundrc"
  E2E_ENV="HOME=$home" e2e_start "$binary"
  e2e_wait_row 23 "Karomatik"
}

# From the title to the first move of a game to one square.
start_game() {
  e2e_type x
  e2e_wait_text "Spieler 1, bitte"
  e2e_type Anna
  e2e_keys Enter
  e2e_wait_text "Spieler 2, bitte"
  e2e_type Bert
  e2e_keys Enter
  e2e_wait_text "Anzahl der Quadrate"
  e2e_keys Enter
  e2e_wait_text "Spieler 1 :  0"
}

# One move: the cursor keys from the top-left field, then Enter. A leading "n" declines an
# extra when one is offered and is ignored on the board otherwise.
move() {
  e2e_type n
  (($# == 0)) || e2e_keys "$@"
  e2e_keys Enter
}

# Player 1 completes the block at the top left; player 2 plays along the bottom row. Starts
# with player 1 on the top-left field and player 2 to move, the cursor still there.
win_after_first_move() {
  move Up
  move Right
  move Up Right
  move Down
  move Up Right Right
  move Down Right
  e2e_wait_text "Sieger"
}

play_to_win() {
  move
  win_after_first_move
}

bell_flag() {
  e2e_tmux display-message -p -t "$E2E_TARGET" '#{window_bell_flag}'
}

bell_rang() {
  [[ "$(bell_flag)" == 1 ]]
}

# Player 1 claims the top-left field; player 2 chooses it too and is refused.
refused_field() {
  move
  e2e_wait_for "player 2's turn" e2e_row_contains 25 "<ESC>"
  move
}

file_size() {
  stat -c %s "$1" 2>/dev/null || echo 0
}

# Whether the recording holds at least $1 bytes.
recorded_at_least() {
  (($(file_size "$recording") >= $1))
}

# --- No card: the game runs silently and the beep rings the terminal's bell.
start_with_device "type hw card 31"
start_game
e2e_assert_eq 0 "$(bell_flag)" "bell before the refused field"
refused_field
e2e_wait_for "the bell of the refused field" bell_rang
e2e_assert_contains "$(e2e_row 25)" "<ESC> betätigen, um ins Menü zu gelangen." "row 25"
echo "ok: no card, the bell rings"

# A build with ALSA names the library it opens when the speaker first needs it.
if ! grep -qa 'libasound\.so\.2' "$binary"; then
  echo "ok: built without ALSA, so no card is tried"
  echo "PASS"
  exit 0
fi

# Player 2 chooses the occupied top-left field again, and is refused with a beep.
refused_again() {
  e2e_keys Enter
  e2e_wait_keys_read
  bell_rang
}

# --- A card that fails during the fanfare: nothing on the screen, then the bell. A beep
# asked for before the speaker found the card failing still goes to the card, so player 2
# is refused until one rings the bell.
start_with_device 'type file slave.pcm "null" format "raw" file "/dev/full"'
start_game
play_to_win
e2e_assert_contains "$(e2e_row 5)" "Sieger" "the winner frame"
e2e_assert_eq 0 "$(bell_flag)" "bell while the card still seemed to work"
start_game
refused_field
e2e_wait_for "the bell after the card failed" refused_again
[[ "$(e2e_capture)" != *ALSA* ]] || e2e_fail "ALSA wrote over the screen"
echo "ok: a failing card falls silent, the bell takes over"

recording="$E2E_DIR/default.raw"

# --- A recorded card: the beep is a tone, not the bell; a key during the fanfare goes on to
# the names at once while the fanfare plays to its end.
start_with_device "type file slave.pcm \"null\" format \"raw\" file \"$recording\""
start_game
refused_field
beep_bytes=$(awk 'BEGIN { printf "%d", 4.5 / 18.2 * 48000 * 2 }')
e2e_wait_for "the beep on the card" recorded_at_least "$beep_bytes"
e2e_assert_eq 0 "$(bell_flag)" "bell with a working card"
# The card is released after a quiet while; the fanfare opens it (and the file) anew.
holds_recording() {
  local fd
  for fd in /proc/"$(e2e_pid)"/fd/*; do
    [[ "$(readlink "$fd" 2>/dev/null)" == "$recording" ]] && return 0
  done
  return 1
}
e2e_wait_for "the card to be released" eval '! holds_recording'
win_after_first_move
e2e_type x
e2e_wait_text "Spieler 1, bitte"
fanfare_bytes=$(awk -v s="$fanfare_seconds" 'BEGIN { printf "%d", s * 48000 * 2 }')
at_names=$(file_size "$recording")
((at_names < fanfare_bytes * 3 / 4)) ||
  e2e_fail "the names came only after the fanfare ($at_names of $fanfare_bytes bytes)"
# Once the fanfare is nearly recorded, Esc ends the program, which closes the card.
e2e_wait_for "the fanfare on the card" recorded_at_least $((fanfare_bytes * 95 / 100))
e2e_keys Escape
e2e_wait_exit
size=$(file_size "$recording")
((size >= fanfare_bytes * 95 / 100 && size <= fanfare_bytes * 105 / 100)) ||
  e2e_fail "recorded $size bytes, the fanfare has $fanfare_bytes"
echo "ok: a recorded card: $at_names bytes when the names came, $size in the end"

# --- A libasound.so.2 without ALSA's functions on the library path: the game cannot use it
# and is silent, the bell rings, although the recorded card is still the default.
stub="$E2E_DIR/stub"
mkdir -p "$stub"
echo 'int karomatik_not_alsa;' | ${CC:-cc} -shared -fPIC -x c -o "$stub/libasound.so.2" -
rm -f "$recording"
E2E_ENV="HOME=$E2E_DIR/home LD_LIBRARY_PATH=$stub" e2e_start "$binary"
e2e_wait_row 23 "Karomatik"
start_game
refused_field
e2e_wait_for "the bell without a usable library" bell_rang
[[ ! -e "$recording" ]] || e2e_fail "the card was played without the library"
echo "ok: no usable sound library, the bell rings"
echo "PASS"
