#!/usr/bin/env bash
# Two terminals through the relay: a host with --relay (who shows his link for the command
# and for a browser) and a guest joining his link play a game to its result with both panes showing the same screens; everything that passed between
# them and the relay (recorded on the path) holds neither their names, nor the screens' text,
# nor the code. A relay killed mid-game leaves the host with the lost-guest notice and ends
# the guest with his terminal restored; once the relay is back, the host's channel is open
# again and the guest joins at the same link with the notice's fresh code, the game going on.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/board_lib.sh"
source "$(dirname "$0")/net_lib.sh"
binary="$1"
relay="$(dirname "$binary")/karomatik-relay"
[[ -x "$relay" ]] || e2e_fail "no relay beside the game: $relay"
capture="$NET_ROOT/capture"
: >"$capture"

"$relay" --listen 127.0.0.1:0 2>"$NET_ROOT/relay.log" &
relay_pid=$!
disown "$relay_pid"
trap 'kill "$relay_pid" "${recorder_pid:-}" 2>/dev/null; E2E_DIR="$NET_ROOT"; e2e_cleanup' EXIT
e2e_wait_for "the relay to listen" grep -qs "lauscht auf" "$NET_ROOT/relay.log"
relay_port="$(sed -n 's/.*127\.0\.0\.1:\([0-9]*\)\/.*/\1/p' "$NET_ROOT/relay.log")"
python3 "$(dirname "$0")/relay_recorder.py" "$relay_port" "$NET_ROOT/recorder.port" "$capture" &
recorder_pid=$!
disown "$recorder_pid"
e2e_wait_for "the recorder to listen" test -s "$NET_ROOT/recorder.port"
url="http://127.0.0.1:$(cat "$NET_ROOT/recorder.port")/"

net_start host "$binary" --host --relay "$url"
link="$(net_join_address)"
[[ "$link" =~ ^http://127\.0\.0\.1:[0-9]+/#[0-9a-f]{32}$ ]] || e2e_fail "the join line's link: '$link'"
code="$(net_join_code)"
# The link is longer than a line: the terminal wraps it, and a copy (-J) gives it whole.
page_link="$(e2e_tmux capture-pane -p -J -t "$E2E_TARGET" |
  grep -A2 '^Im Browser öffnet er diesen Link, mit dem Code darin:' | tail -n 1 | sed 's/ *$//')"
e2e_assert_eq "  $link-$code" "$page_link" "the link for a browser, with the code"
net_start_guest guest "$binary" "$link" "$code"
net_start_game host guest
net_wait_same host guest

# Player 1 at the host, player 2 at the guest; target 1: player 1's first square wins.
player=1
for move in "1 1" "9 9" "1 2" "9 8" "2 1" "9 7" "2 2"; do
  if [[ "$player" == 1 ]]; then net_on host; else net_on guest; fi
  await_turn "$player"
  claim $move
  player=$((3 - player))
done
net_on host
e2e_wait_row 5 "║Spieler 1 : Sieger          ║"
net_wait_same host guest
net_on guest
e2e_assert_contains "$(e2e_row 7)" "║Anna                        ║" "the winner's name at the guest"

# The path saw the channel's requests and sealed frames only.
[[ -s "$capture" ]] || e2e_fail "nothing recorded"
grep -q "GET /ws/join/" "$capture" || e2e_fail "the recording misses the guest's upgrade"
for secret in Anna Bert Sieger Spieler Karomatik Quadrate "$code" "${code%%-*}"; do
  if grep -qaF "$secret" "$capture"; then e2e_fail "the relay's traffic holds \"$secret\""; fi
done

# The next game; the relay dies in its first move: both sides see the other lost.
net_on host
e2e_keys Enter
e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
e2e_type "Anna"
e2e_keys Enter
net_on guest
e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
e2e_type "Bert"
e2e_keys Enter
net_on host
e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
e2e_keys Enter
await_turn 1
claim 5 5
net_on guest
await_turn 2
kill -KILL "$relay_pid"
net_on host
e2e_wait_text "Die Verbindung zu Spieler 2 ist abgebrochen."
net_on guest
e2e_wait_exit
e2e_assert_eq 5 "$(e2e_exit_status)" "the guest's exit status when the relay is gone"
e2e_assert_terminal_restored
e2e_assert_contains "$(e2e_capture)" "karomatik: die Verbindung zum Gastgeber ist abgebrochen" \
  "the guest's last line"

# The relay comes back at its address; the guest joins again with the fresh code.
"$relay" --listen "127.0.0.1:$relay_port" 2>"$NET_ROOT/relay2.log" &
relay_pid=$!
disown "$relay_pid"
net_on host
e2e_assert_contains "$(e2e_capture)" "karomatik --join $link" "the notice's command names the link"
fresh="$(net_join_code)"
[[ -n "$fresh" && "$fresh" != "$code" ]] || e2e_fail "the notice shows no fresh code: '$fresh'"
e2e_wait_for "the relay to listen again" grep -qs "lauscht auf" "$NET_ROOT/relay2.log"
# The host's bridge opens the channel again (its second upgrade on the recorded path).
host_opened_again() { [[ "$(grep -ac "GET /ws/host/" "$capture")" -ge 2 ]]; }
e2e_wait_for "the host's channel to open again" host_opened_again
net_start_guest guest2 "$binary" "$link" "$fresh"
net_wait_same host guest2
net_on host
e2e_assert_eq 34 "$(field_colour 5 5)" "player 1's field kept across the relay's restart"
echo "PASS"
