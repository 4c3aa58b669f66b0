#!/usr/bin/env bash
# The demo plays on by itself: two whole games, each to its result and back to the names,
# without a key; then Esc ends the program with the terminal restored. Esc in a move leaves
# the seats to people.
source "$(dirname "$0")/lib.sh"

# The screen of the result, kept in $result_screen: it shows only for a moment.
result_shown() {
  result_screen="$(e2e_capture)"
  [[ "$result_screen" == *Sieger* || "$(sed -n 25p <<<"$result_screen")" == *unentschieden* ]]
}

names_shown() {
  e2e_row_contains 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
}

# The clock's seconds seed the game, and with it the demo's targets: at 11 s they are 2 and 1,
# so the two games are short. The clock stands until the seed is drawn (the title shows), then
# runs ten times as fast, so that every run plays the same games in a tenth of their time.
e2e_start_on_clock "2026-12-22 14:30:11" 10 "$1" --demo=1
e2e_wait_row 23 "Karomatik"
e2e_clock_run
E2E_TIMEOUT=30
for game in 1 2; do
  e2e_wait_for "game $game of the demo to its result" result_shown
  e2e_assert_contains "$(sed -n 2p <<<"$result_screen")" "Zu erreichender Score :   $((3 - game))" \
    "the target of game $game"
  e2e_wait_for "the names after game $game" names_shown
done
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status of the demo"
e2e_assert_terminal_restored

# Esc in a move does what the game's help line says: back to the names, where people type
# both names from then on, and Esc there ends the program.
e2e_start_on_clock "2026-12-22 14:30:11" 10 "$1" --demo=1
e2e_wait_row 23 "Karomatik"
e2e_clock_run
e2e_wait_row 25 "<ESC> betätigen, um ins Menü zu gelangen."
e2e_keys Escape
names_or_question() { names_shown || e2e_screen_contains "Möchten Sie Ihr Extra"; }
e2e_wait_for "the names after Esc" names_or_question
# Were the game's turn already at an extra's question, Esc there means nothing: a person
# answers it now, and Esc abandons his move.
names_shown || e2e_keys N Escape
e2e_wait_for "the names after Esc" names_shown
e2e_type "Anna"
e2e_keys Enter
e2e_wait_row 10 "Spieler 2"
e2e_type "Bert"
e2e_wait_row 12 "Bert"
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status after the demo's Esc"
e2e_assert_terminal_restored
