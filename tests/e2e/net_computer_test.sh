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
# Two of player 1's moves, each answered by the computer at the host; the second on the first
# of some fields that the computer's answer left empty.
for moves in "1 1" "5 5|9 9|3 7"; do
  await_turn 1
  IFS='|' read -r -a choices <<<"$moves"
  move="$(first_empty_field "${choices[@]}")"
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
