#!/usr/bin/env bash
# The command line: --help and --version, a wrong argument, and refusing to start without
# a usable terminal (one line on stderr, nothing drawn).
source "$(dirname "$0")/lib.sh"
binary="$1"
out="$E2E_DIR/out"
err="$E2E_DIR/err"

status=0
"$binary" --help >"$out" 2>"$err" || status=$?
e2e_assert_eq 0 "$status" "--help exit status"
e2e_assert_contains "$(cat "$out")" "Aufruf: karomatik [--help | --version]" "--help"
e2e_assert_eq "" "$(cat "$err")" "--help stderr"

status=0
"$binary" --version >"$out" 2>"$err" || status=$?
e2e_assert_eq 0 "$status" "--version exit status"
[[ "$(cat "$out")" =~ ^karomatik\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || e2e_fail "--version printed [$(cat "$out")]"

for args in "--bogus" "-h" "spiel" "--help extra"; do
  status=0
  # shellcheck disable=SC2086
  "$binary" $args >"$out" 2>"$err" || status=$?
  e2e_assert_eq 2 "$status" "exit status for [$args]"
  e2e_assert_eq "" "$(cat "$out")" "stdout for [$args]"
  e2e_assert_contains "$(head -n 1 "$err")" "karomatik: unbekanntes Argument" "error line for [$args]"
  e2e_assert_contains "$(sed -n 2p "$err")" "Aufruf: karomatik" "usage for [$args]"
done

# Input or output not a terminal.
for redirect in "stdin" "stdout"; do
  status=0
  if [[ "$redirect" == stdin ]]; then
    "$binary" </dev/null >"$out" 2>"$err" || status=$?
  else
    script -qec "\"$binary\" >\"$out\" 2>\"$err\"" /dev/null </dev/null >/dev/null || status=$?
  fi
  e2e_assert_eq 1 "$status" "exit status with $redirect not a terminal"
  e2e_assert_eq "" "$(cat "$out")" "output with $redirect not a terminal"
  e2e_assert_eq 1 "$(wc -l <"$err")" "lines on stderr with $redirect not a terminal"
  e2e_assert_contains "$(cat "$err")" "Terminal" "message with $redirect not a terminal"
done

# A terminal type that is unknown or cannot place the cursor: refused before drawing.
for term in "no-such-terminal" "dumb" ""; do
  E2E_ENV="TERM=$term" e2e_start "$binary"
  e2e_wait_exit
  e2e_assert_eq 1 "$(e2e_exit_status)" "exit status with TERM=[$term]"
  screen="$(e2e_capture | sed '/^$/d')"
  e2e_assert_eq 1 "$(wc -l <<<"$screen")" "lines shown with TERM=[$term]"
  e2e_assert_contains "$screen" "karomatik: " "message with TERM=[$term]"
  e2e_assert_terminal_restored
done
echo "PASS"
