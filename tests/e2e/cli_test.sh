#!/usr/bin/env bash
# The command line: --help (also -h) in the locale's character set, --version, a write of
# either that fails, a wrong argument, and refusing to start without a usable terminal (one
# line on stderr, nothing drawn).
source "$(dirname "$0")/lib.sh"
binary="$1"
out="$E2E_DIR/out"
err="$E2E_DIR/err"

# A refused command line: after its one error line, one line that points to --help, so that
# the error stays on the screen of an 80x25 terminal.
e2e_assert_refusal_hint() {
  e2e_assert_eq 2 "$(wc -l <"$err")" "lines on stderr for [$1]"
  e2e_assert_eq "Hilfe zum Aufruf: karomatik --help" "$(sed -n 2p "$err")" "hint for [$1]"
}

# In a UTF-8 locale the umlauts stay; without one they are written as German writes them in
# ASCII, and nothing outside ASCII is left.
for locale in C.UTF-8 C; do
  for option in --help -h; do
    status=0
    LC_ALL="$locale" "$binary" "$option" >"$out" 2>"$err" || status=$?
    e2e_assert_eq 0 "$status" "$option exit status in $locale"
    e2e_assert_eq "" "$(cat "$err")" "$option stderr in $locale"
    usage="$(cat "$out")"
    e2e_assert_contains "$usage" "Aufruf: karomatik [--patterns]" "$option in $locale"
    for text in "-h, --help" "--version" "--patterns" "F1" "Cursortasten" "Enter" "J, N" \
      "Backspace" "Esc" "Strg+C" "man karomatik"; do
      e2e_assert_contains "$usage" "$text" "$option in $locale"
    done
    width="$(LC_ALL=C.UTF-8 wc -L <"$out")"
    ((width <= 80)) || e2e_fail "$option in $locale: a line of $width columns"
  done
done
LC_ALL=C.UTF-8 "$binary" --help >"$out"
e2e_assert_contains "$(cat "$out")" "Quadratspiel für zwei Spieler" "--help in UTF-8"
e2e_assert_contains "$(cat "$out")" "Grün unterscheiden" "--help in UTF-8"
LC_ALL=C "$binary" --help >"$out"
e2e_assert_contains "$(cat "$out")" "Quadratspiel fuer zwei Spieler" "--help in ASCII"
e2e_assert_contains "$(cat "$out")" "Taste schliesst sie" "--help in ASCII"
e2e_assert_eq 0 "$(LC_ALL=C grep -c '[^[:print:]]' "$out" || true)" "bytes outside ASCII in ASCII"

# A failed write (a full disk, a closed stdout) ends with status 1 and says nothing more.
for option in --help -h --version; do
  status=0
  "$binary" "$option" >/dev/full 2>"$err" || status=$?
  e2e_assert_eq 1 "$status" "$option to /dev/full"
  e2e_assert_eq "" "$(cat "$err")" "stderr of $option to /dev/full"
  status=0
  "$binary" "$option" >&- 2>"$err" || status=$?
  e2e_assert_eq 1 "$status" "$option to a closed stdout"
  e2e_assert_eq "" "$(cat "$err")" "stderr of $option to a closed stdout"
done

status=0
"$binary" --version >"$out" 2>"$err" || status=$?
e2e_assert_eq 0 "$status" "--version exit status"
[[ "$(cat "$out")" =~ ^karomatik\ [0-9]+\.[0-9]+\.[0-9]+$ ]] || e2e_fail "--version printed [$(cat "$out")]"

for args in "--bogus" "-H" "spiel" "--help extra" "--pattern" "--patterns --help" "--patterns -x" \
  "--computers" "--computer-" "--demo3"; do
  status=0
  # shellcheck disable=SC2086
  "$binary" $args >"$out" 2>"$err" || status=$?
  e2e_assert_eq 2 "$status" "exit status for [$args]"
  e2e_assert_eq "" "$(cat "$out")" "stdout for [$args]"
  e2e_assert_contains "$(head -n 1 "$err")" "karomatik: unbekanntes Argument" "error line for [$args]"
  e2e_assert_refusal_hint "$args"
done
# A level of the computer other than 1 to 4: one German line, the usage, exit 2.
for args in "--computer=0" "--computer=5" "--computer-first=x" "--demo=" "--computer=33"; do
  status=0
  "$binary" $args >"$out" 2>"$err" || status=$?
  e2e_assert_eq 2 "$status" "exit status for [$args]"
  e2e_assert_eq "" "$(cat "$out")" "stdout for [$args]"
  e2e_assert_eq "karomatik: ungültige Stufe in \"$args\", erlaubt sind 1 bis 4" \
    "$(LC_ALL=C.UTF-8 head -n 1 "$err")" "error line for [$args]"
  e2e_assert_refusal_hint "$args"
done
# Options that exclude each other, in either order, and one given twice: one German line.
while IFS='|' read -r args line; do
  status=0
  # shellcheck disable=SC2086
  LC_ALL=C.UTF-8 "$binary" $args >"$out" 2>"$err" || status=$?
  e2e_assert_eq 2 "$status" "exit status for [$args]"
  e2e_assert_eq "" "$(cat "$out")" "stdout for [$args]"
  e2e_assert_eq "karomatik: $line" "$(head -n 1 "$err")" "error line for [$args]"
  e2e_assert_refusal_hint "$args"
done <<'EOF'
--computer=2 --computer-first|--computer und --computer-first schließen sich aus
--computer-first --computer=2|--computer-first und --computer schließen sich aus
--computer --demo|--computer und --demo schließen sich aus
--demo=1 --computer-first=4|--demo und --computer-first schließen sich aus
--computer --computer=2|--computer ist doppelt angegeben
--patterns --computer --host|im Spiel über das Netz spielt kein Computer mit
--host --join 127.0.0.1:7412|--host und --join schließen sich aus
--join|--join braucht ADRESSE:PORT
EOF
for text in "--computer[=STUFE]" "--computer-first[=STUFE]" "--demo[=STUFE]"; do
  e2e_assert_contains "$(LC_ALL=C.UTF-8 "$binary" --help)" "$text" "--help names $text"
done

# The message names the argument that is wrong, its control characters made harmless.
"$binary" --help extra 2>"$err" || true
e2e_assert_eq 'karomatik: unbekanntes Argument "extra"' "$(head -n 1 "$err")" "the wrong one named"
"$binary" $'--x\e[31m' 2>"$err" || true
e2e_assert_eq 'karomatik: unbekanntes Argument "--x?[31m"' "$(head -n 1 "$err")" "escape in an argument"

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
# A port in use at --host: the one message names the option that chooses another, exit 3.
port_file="$E2E_DIR/port"
python3 -c 'import socket, time
held = socket.create_server(("127.0.0.1", 0))
print(held.getsockname()[1], flush=True)
time.sleep(120)' >"$port_file" &
holder=$!
e2e_wait_for "a port held by another program" test -s "$port_file"
e2e_start "$binary" "--host=127.0.0.1:$(cat "$port_file")"
e2e_wait_exit
kill "$holder"
e2e_assert_eq 3 "$(e2e_exit_status)" "exit status at a port in use"
e2e_assert_contains "$(e2e_capture | tr -d '\n')" "einen anderen Port wählt --host=ADRESSE:PORT" \
  "the message at a port in use"
e2e_assert_terminal_restored
echo "PASS"
