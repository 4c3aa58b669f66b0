#!/usr/bin/env bash
# A seeded game played over loopback from two panes, player 1 at the host and player 2 at
# the guest, against the same game played at one keyboard: at every step both panes show
# the screen the single game showed. Keys typed at the wrong side change nothing; a key from
# the guest leaves the result, Esc from the guest abandons the next game, and Esc at the
# host's names ends both programs with their terminals restored.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"
source "$(dirname "$0")/net_lib.sh"
binary="$1"

mode=""  # "single": everything in pane "one"; "net": host and guest
step=0

# Pane of player $1.
pane_of() {
  if [[ "$mode" == single ]]; then echo one; elif [[ "$1" == 1 ]]; then echo host; else echo guest; fi
}

# Keys (tmux names) from player $1; with -l literal text.
keys_of() {
  local player="$1"
  shift
  net_on "$(pane_of "$player")"
  e2e_keys "$@"
}

# Keys from the player who is not asked: only in the network game, where they must be dropped.
# They are sent just before the player asked types, so they may reach the host only after
# his keys: they are typed only where a late one changes nothing either (the extra question,
# which the asked player's answer leaves to him; the target, which player 1's move follows;
# player 2's name, which the target follows). During a move a late key would count for the
# next player; the seat rules' unit test covers the moves.
wrong_side() {
  [[ "$mode" == net ]] || return 0
  keys_of "$@"
}

screen_of() {
  net_visible_screen "$1"
}

both_show() {
  [[ "$(screen_of host)" == "$1" && "$(screen_of guest)" == "$1" ]]
}

# Records the single game's screen once `condition args...` holds (each condition holds only
# once the game has taken the last key sent and waits again, so the screen is complete), or
# waits until both panes of the network game show that screen.
checkpoint() {
  local what="$1"
  shift
  step=$((step + 1))
  if [[ "$mode" == single ]]; then
    net_on one
    e2e_wait_for "step $step ($what)" "$@"
    screen_of one >"$NET_ROOT/step.$step"
  else
    net_on host
    e2e_wait_for "step $step ($what) on both panes" both_show "$(cat "$NET_ROOT/step.$step")"
  fi
}

# Player $1 moves to board row $2, column $3 and claims it, declining an extra he is offered.
move() {
  local player="$1" i
  net_on "$(pane_of "$player")"
  await_turn_start "$player"
  if ! extra_question_gone; then
    wrong_side $((3 - player)) -l "j"
    keys_of "$player" -l "n"
    net_on "$(pane_of "$player")"
    e2e_wait_for "the extra question to be answered" extra_question_gone
  fi
  for ((i = 1; i < $2; i++)); do keys_of "$player" Down; done
  for ((i = 1; i < $3; i++)); do keys_of "$player" Right; done
  keys_of "$player" Enter
}

play_both_games() {
  step=0
  checkpoint "title" e2e_screen_contains "Karomatik - das Quadratspiel"
  keys_of 2 -l " "
  checkpoint "names" e2e_screen_contains "Spieler 1, bitte geben Sie Ihren Namen ein !"
  keys_of 1 -l "Anna"
  keys_of 1 Enter
  checkpoint "second name" e2e_screen_contains "Spieler 2, bitte geben Sie Ihren Namen ein !"
  wrong_side 1 -l "Q"
  keys_of 2 -l "Bert"
  keys_of 2 Enter
  checkpoint "target" e2e_screen_contains "Bitte geben Sie die Anzahl der Quadrate an"
  wrong_side 2 Up
  keys_of 1 Enter
  checkpoint "board" e2e_screen_contains "Zu erreichender Score :   1"
  local player=1 place
  for place in "1 1" "9 9" "1 2" "9 8" "2 1" "9 7" "2 2"; do
    move "$player" $place
    player=$((3 - player))
    [[ "$place" == "2 2" ]] || checkpoint "after the move to $place" turn_indicator_is "$player"
  done
  checkpoint "result" e2e_screen_contains "Spieler 1 : Sieger"
  keys_of 2 -l "x"
  checkpoint "names again" e2e_screen_contains "Spieler 1, bitte geben Sie Ihren Namen ein !"
  keys_of 1 -l "Cleo"
  keys_of 1 Enter
  keys_of 2 -l "Dirk"
  keys_of 2 Enter
  keys_of 1 Up
  keys_of 1 Enter
  checkpoint "second board" e2e_screen_contains "Cleo"
  # Esc from the player who is not to move abandons the game, as at one keyboard.
  keys_of 2 Escape
  checkpoint "abandoned" e2e_screen_contains "Spieler 1, bitte geben Sie Ihren Namen ein !"
}

# The game at one keyboard, with the host's frozen clock.
mode=single
net_start_frozen one "$binary"
play_both_games
e2e_keys Escape
e2e_wait_exit

mode=net
net_start_frozen host "$binary" --host=127.0.0.1:0
address="$(net_join_address)"
code="$(net_join_code)"
# The guest types the code at the question.
net_start guest "$binary" --join "$address"
e2e_wait_text "Code:"
e2e_type "$code"
e2e_keys Enter
play_both_games

net_on host
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "the host's exit status"
e2e_assert_terminal_restored
net_on guest
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "the guest's exit status"
e2e_assert_terminal_restored
e2e_assert_contains "$(e2e_capture)" "karomatik: der Gastgeber hat das Spiel beendet" "the guest's last line"
echo "PASS"
