#!/usr/bin/env bash
# Keys through the real terminal: typed ahead they arrive whole and in order, umlauts and
# cursor keys do not reach a name, and a paste of 1000 characters loses nothing at its end.
source "$(dirname "$0")/lib.sh"

e2e_start "$1"
e2e_wait_row 23 "Karomatik"
# One burst: the key that leaves the title, a name with an umlaut, cursor keys and F1 in
# both modes of the terminal, Backspace and Enter. Typed before the name entry is drawn.
e2e_type $'xAnnä\e[A\eOB\eOP\e[1;5CBob\x7fb\r'
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_assert_eq "AnnBob" "$(e2e_row 7 | cut -c20-35 | sed 's/ *$//')" "name of player 1"
# Light red (12) as its closest xterm-256 colour, 203.
e2e_assert_eq "fg=203 bg=19" "$(e2e_cell_style 7 20)" "colours of the typed name"

# The name takes the first 16 characters; the Enter after the paste must still arrive.
e2e_type "$(e2e_repeat "Carla" 200)"
e2e_wait_row 12 "CarlaCarlaCarlaC-"
e2e_keys Enter
e2e_wait_text "Bitte geben Sie die Anzahl der Quadrate an"
echo "PASS"
