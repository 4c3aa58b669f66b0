#!/usr/bin/env bash
# Keys that a terminal's line discipline or a plain decoder would swallow: Ctrl+S and Ctrl+Q
# (no flow control while the game runs), Shift+Tab and Ctrl+Space as any key, and Alt with
# keys that are neither letters nor digits, which must not read as Esc.
source "$(dirname "$0")/lib.sh"

name_is() {
  [[ "$(e2e_row 7 | cut -c20-40 | sed 's/ *$//')" == "$1-" ]]
}

# Ctrl+S leaves the title at once: the terminal does not stop the game's output.
e2e_start "$1"
e2e_wait_row 23 "Karomatik"
e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_tty}' >"$E2E_DIR/tty"
stty -a -F "$(cat "$E2E_DIR/tty")" >"$E2E_DIR/modes"
e2e_assert_contains "$(cat "$E2E_DIR/modes")" "-ixon" "the terminal's modes during the game"
e2e_keys C-s
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "ab"
e2e_wait_for "the name \"ab\"" name_is "ab"
# Ctrl+Q and Ctrl+S are ignored on the name entry, like any control key.
e2e_keys C-q C-s
e2e_type "c"
e2e_wait_for "the name \"abc\"" name_is "abc"

# Alt with Backspace, Space, ".", Enter, Tab and an umlaut neither ends the program nor types.
e2e_keys M-BSpace M-Space M-. M-Enter M-Tab
e2e_type $'\eü'
e2e_type $'\e-'
e2e_type "d"
e2e_wait_for "the name \"abcd\"" name_is "abcd"
e2e_running || e2e_fail "an Alt key ended the program"
# Esc alone still ends it, and Ctrl+C ends it cleanly with flow control given back.
e2e_keys C-c
e2e_wait_exit
e2e_assert_eq 130 "$(e2e_exit_status)" "exit status after Ctrl+C"
e2e_assert_terminal_restored
e2e_assert_contains "$(cat "$E2E_DIR/stty.after.long")" " ixon" "flow control after the game"

# Shift+Tab and Ctrl+Space each leave the title; Alt+Backspace there too.
for key in BTab C-Space M-BSpace; do
  e2e_start "$1"
  e2e_wait_row 23 "Karomatik"
  e2e_keys "$key"
  e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
  e2e_keys Escape
  e2e_wait_exit
  e2e_assert_eq 0 "$(e2e_exit_status)" "exit status after $key and Esc"
done
echo "PASS"
