#!/usr/bin/env bash
# The demo plays on by itself: two whole games, each to its result and back to the names,
# without a key; then Esc ends the program with the terminal restored. Esc in a move leaves
# the seats to people.
source "$(dirname "$0")/lib.sh"

result_shown() {
  e2e_screen_contains "Sieger" || e2e_row_contains 25 "unentschieden"
}

names_shown() {
  e2e_row_contains 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
}

# The clock's seconds seed the game, and with it the demo's targets: at 11 s they are 2 and 1,
# so the two games are short.
e2e_start faketime "2026-12-22 14:30:11" "$1" --demo=1
E2E_TIMEOUT=60
for game in 1 2; do
  e2e_wait_for "game $game of the demo to its result" result_shown
  e2e_wait_for "the names after game $game" names_shown
done
e2e_keys Escape
e2e_wait_exit
e2e_assert_eq 0 "$(e2e_exit_status)" "exit status of the demo"
e2e_assert_terminal_restored

# Esc in a move does what the game's help line says: back to the names, where people type
# both names from then on, and Esc there ends the program.
e2e_start "$1" --demo=1
E2E_TIMEOUT=30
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
