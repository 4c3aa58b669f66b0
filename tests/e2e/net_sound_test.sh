#!/usr/bin/env bash
# Both terminals of a network game sound the game: the host without a sound card rings his
# terminal's bell for a refused field while the guest's recorded card plays the beep; the
# guest's own front end asks for a larger window, drops the keys typed meanwhile and shows the
# game again once it is large enough.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/net_lib.sh"
binary="$1"
recording="$NET_ROOT/guest.raw"

# A HOME for `name` whose default ALSA device is "$2".
home_with_device() {
  mkdir -p "$NET_ROOT/home-$1"
  printf 'pcm.!default { %s }\n' "$2" >"$NET_ROOT/home-$1/.asoundrc"
  echo "$NET_ROOT/home-$1"
}
bell_rang() {
  [[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{window_bell_flag}')" == 1 ]]
}
recorded_at_least() {
  (($(stat -c %s "$recording" 2>/dev/null || echo 0) >= $1))
}

if ! grep -qa 'libasound\.so\.2' "$binary"; then
  echo "built without ALSA: nothing to hear"
  echo "PASS"
  exit 0
fi

E2E_ENV="HOME=$(home_with_device host 'type hw card 31')" net_start host "$binary" --host=127.0.0.1:0
address="$(net_join_address)"
code="$(net_join_code)"
E2E_ENV="HOME=$(home_with_device guest "type file slave.pcm \"null\" format \"raw\" file \"$recording\"")" \
  net_start_guest guest "$binary" "$address" "$code"

# Player 1's name at the host; then the guest's window is too small while he names player 2:
# the notice, and his key is dropped, not sent. His keys reach the host in order, so once the
# host shows the name typed after the window fits, the dropped key would have come first.
net_name_first_player host
net_on guest
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_resize 60 20
e2e_wait_text "Bitte vergrößern Sie das Fenster"
e2e_type "X"
e2e_wait_keys_read
e2e_resize 80 25
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_type "Bert"
net_on host
e2e_wait_row 12 "Bert"
e2e_assert_eq "Bert-" "$(e2e_row 12 | tr -d ' ')" "player 2's name at the host"
net_wait_same host guest
net_on guest
e2e_keys Enter
net_on host
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
e2e_keys Enter
e2e_wait_text "Spieler 1 :  0"
# Player 1 takes the top-left field (an "n" first declines an extra, if one is offered).
e2e_type n
e2e_keys Enter
net_on guest
e2e_wait_for "player 2's turn" e2e_row_contains 25 "<ESC>"
# Player 2 chooses the same field and is refused: the guest's card plays the beep, and
# nothing before it.
e2e_type n
e2e_keys Enter
beep_bytes=$(awk 'BEGIN { printf "%d", 4.5 / 18.2 * 48000 * 2 }')
e2e_wait_for "the beep on the guest's card" recorded_at_least "$beep_bytes"
e2e_assert_eq "$beep_bytes" "$(stat -c %s "$recording")" "bytes on the guest's card"
net_on host
e2e_wait_for "the bell at the host" bell_rang
echo "PASS"
