#!/usr/bin/env bash
# A player named "Computer" in a network game: the guest types it as his name, and the host
# seats the computer there and presses its keys, as at one keyboard. The guest's terminal
# shows its moves; the game goes on turn after turn on both panes.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"
source "$(dirname "$0")/net_lib.sh"
binary="$1"

net_start host "$binary" --host=127.0.0.1:0
address="$(net_join_address)"
net_start_guest guest "$binary" "$address" "$(net_join_code)"
# Three squares to win: the computer cannot win in the two turns played here, whatever extras
# it is given.
net_start_game host guest "Computer" Right Right
# Whether the computer has answered player 1's claim at board row $1, column $2: his turn
# again, his cursor on the computer's field. Seen twice 50 ms apart, since a screen that
# reaches the terminal in several writes may show the indicator before the cursor moves.
computer_answered() {
  local check
  for check in 1 2; do
    turn_indicator_is 1 && [[ "$(cursor_field)" != "$1 $2" ]] || return 1
    ((check == 2)) || sleep 0.05
  done
}

# Two of player 1's moves, each answered by the computer at the host; the second on the first
# of some fields that the computer's answer left empty.
for moves in "1 1" "5 5|9 9|3 7"; do
  await_turn 1
  IFS='|' read -r -a choices <<<"$moves"
  for move in "${choices[@]}"; do
    # shellcheck disable=SC2086  # row and column
    [[ "$(field_colour $move)" == 19 ]] && break
  done
  # Against the computer the person's cursor starts where the computer claimed.
  # shellcheck disable=SC2086  # row and column
  claim_from_cursor $move
  # shellcheck disable=SC2086  # row and column
  e2e_wait_for "the computer's answer to $move" computer_answered $move
done
net_wait_same host guest
e2e_keys C-c
e2e_wait_exit
e2e_assert_terminal_restored
net_on guest
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "the guest after the host's Ctrl+C"
e2e_assert_terminal_restored
echo "PASS"
