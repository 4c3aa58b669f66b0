# Helpers for end-to-end tests: the real binary in a private tmux server of its own.
# Source it from a *_test.sh script; the binary's path is the script's first argument.
#
#   source "$(dirname "$0")/lib.sh"
#   e2e_start "$1"                      # run the game in an 80x25 pane
#   e2e_wait_row 23 "Karomatik"         # wait until row 23 (1-based) shows the text
#   e2e_keys Enter                      # tmux key names; e2e_type types literal text
#   e2e_wait_exit; e2e_assert_eq 0 "$(e2e_exit_status)" "exit status"
#
# Every helper fails the test (exit 1, with the screen printed) when its wait times out.
# The server is killed on every way out of the script.

set -euo pipefail

E2E_SOCKET="karomatik-e2e-$$-${RANDOM}"
E2E_TARGET="e2e"
E2E_DIR="$(mktemp -d "${TMPDIR:-/tmp}/karomatik-e2e.XXXXXX")"
E2E_TIMEOUT="${E2E_TIMEOUT:-10}"  # seconds any wait may take

e2e_tmux() {
  tmux -L "$E2E_SOCKET" -f /dev/null "$@"
}

# A game that the end of its pane hangs up keeps itself, as for a player (karomatik --resume):
# in the test's own folder, never in the user's.
export XDG_STATE_HOME="$E2E_DIR/state"

# Ends the panes, waits (at most 5 s) until the programs started in them have ended, which
# may keep their game on the way out, then removes the test's folder.
e2e_cleanup() {
  local pids pid waits
  pids="$(cat "$E2E_DIR"/pid "$E2E_DIR"/*/pid 2>/dev/null || true)"
  e2e_tmux kill-server >/dev/null 2>&1 || true
  for pid in $pids; do
    for ((waits = 0; waits < 100; waits++)); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.05
    done
  done
  rm -rf "$E2E_DIR"
}
trap e2e_cleanup EXIT

# The terminal type inside the pane: 256 colours, the type tmux itself describes best.
e2e_term() {
  if infocmp tmux-256color >/dev/null 2>&1; then echo tmux-256color; else echo screen-256color; fi
}

# Starts `command args...` in a new 80x25 pane through a small wrapper that records the
# terminal's settings before and after (stty -g), the exit status, and the pid of the
# command itself (it execs in place of a subshell); then the pane stays open. Extra
# environment for the command: E2E_ENV="A=1 B=2".
e2e_start() {
  local wrapper="$E2E_DIR/run.sh" quoted
  # A script may start several runs, one after the other.
  e2e_tmux kill-server >/dev/null 2>&1 || true
  rm -f "$E2E_DIR"/pid "$E2E_DIR"/status "$E2E_DIR"/stty.*
  quoted="$(printf '%q ' "$@")"
  cat >"$wrapper" <<EOF
stty -g >"$E2E_DIR/stty.before"
sh -c 'echo \$\$ >"$E2E_DIR/pid"; exec env ${E2E_ENV:-} $quoted'
echo \$? >"$E2E_DIR/status.tmp"
stty -g >"$E2E_DIR/stty.after"
stty -a >"$E2E_DIR/stty.after.long"
mv "$E2E_DIR/status.tmp" "$E2E_DIR/status"
# The pane stays alive, so that its terminal state (the cursor, too) can still be read.
exec sleep 86400
EOF
  e2e_tmux start-server \; set-option -g exit-empty off \; set-option -g escape-time 0 \
    \; set-option -g default-terminal "$(e2e_term)" \; set-option -g remain-on-exit on \
    \; set-option -g status off \; set-option -g history-limit 0 \
    \; new-session -d -s "$E2E_TARGET" -x 80 -y 25 "bash --norc --noprofile $wrapper"
  e2e_wait_for "the game to start" test -s "$E2E_DIR/pid"
}

# A clock the test controls, for the game's waits on the screen: libfaketime, loaded directly
# (its wrapper keeps a semaphore named after its pid, which a killed wrapper leaves behind for
# the next one with that pid), reads the time from a file on every call. e2e_start_on_clock
# starts the program with both clocks, the time of day and the monotonic one, standing at
# `time`; e2e_clock_run lets them run on from that time `rate` times as fast, every sleep and
# timeout of the program as much shorter. The program's own pace is untouched.
E2E_FAKETIME_LIB="$(ls /usr/lib/*/faketime/libfaketime.so.1 2>/dev/null | head -n 1)"

# e2e_start_on_clock "YYYY-MM-DD hh:mm:ss" rate command args...
e2e_start_on_clock() {
  [[ -n "$E2E_FAKETIME_LIB" ]] || e2e_fail "libfaketime not found (Debian: faketime)"
  E2E_CLOCK_TIME="$1" E2E_CLOCK_RATE="$2"
  shift 2
  # While the clocks stand, the program's timeouts already pass at the rate, so that a wait
  # begun then ends soon after they run.
  printf '%s x%s\n' "$E2E_CLOCK_TIME" "$E2E_CLOCK_RATE" >"$E2E_DIR/clock"
  E2E_ENV="${E2E_ENV:-} LD_PRELOAD=$E2E_FAKETIME_LIB FAKETIME_TIMESTAMP_FILE=$E2E_DIR/clock FAKETIME_NO_CACHE=1" \
    e2e_start "$@"
}

# Lets the clocks of e2e_start_on_clock run from its time at its rate, or at `rate` (0.25: a
# quarter of their pace). Each call starts them from that time again, so a later one sets
# them back: make it only while the program waits for a key with no time of its own running.
e2e_clock_run() {
  E2E_CLOCK_RATE="${1:-$E2E_CLOCK_RATE}"
  printf '@%s x%s\n' "$E2E_CLOCK_TIME" "$E2E_CLOCK_RATE" >"$E2E_DIR/clock.new"
  mv "$E2E_DIR/clock.new" "$E2E_DIR/clock"
}

# The pid of the command started by e2e_start.
e2e_pid() {
  cat "$E2E_DIR/pid"
}

# Polls `command args...` every 50 ms until it succeeds; fails the test after E2E_TIMEOUT.
e2e_wait_for() {
  local what="$1"
  shift
  local deadline=$((SECONDS + E2E_TIMEOUT))
  until "$@"; do
    if ((SECONDS >= deadline)); then
      e2e_fail "timed out waiting for $what"
    fi
    sleep 0.05
  done
}

# The pane's text, one line per row, no colours.
e2e_capture() {
  e2e_tmux capture-pane -p -t "$E2E_TARGET"
}

# The pane's text with its colours and attributes as escape sequences.
e2e_capture_colour() {
  e2e_tmux capture-pane -p -e -t "$E2E_TARGET"
}

# Row `n` (1-based) of the pane, plain text.
e2e_row() {
  e2e_capture | sed -n "${1}p"
}

# Row `n` (1-based) with its escape sequences.
e2e_row_colour() {
  e2e_capture_colour | sed -n "${1}p"
}

# The awk functions that follow the colour sequences of a pane captured with -e: reset() and
# apply(parameters) keep fg and bg (colour numbers, or "default"), bold, blink and reverse.
E2E_SGR_AWK='
    function reset() { fg = "default"; bg = "default"; bold = 0; blink = 0; reverse = 0 }
    function apply(params,    n, p, i) {
      n = split(params, p, ";")
      if (n == 0) { reset(); return }
      for (i = 1; i <= n; i++) {
        c = p[i] + 0
        if (p[i] == "" || c == 0) reset()
        else if (c == 1) bold = 1
        else if (c == 5) blink = 1
        else if (c == 7) reverse = 1
        else if (c == 22) bold = 0
        else if (c == 25) blink = 0
        else if (c == 27) reverse = 0
        else if (c >= 30 && c <= 37) fg = c - 30
        else if (c >= 90 && c <= 97) fg = c - 90 + 8
        else if (c == 39) fg = "default"
        else if (c >= 40 && c <= 47) bg = c - 40
        else if (c >= 100 && c <= 107) bg = c - 100 + 8
        else if (c == 49) bg = "default"
        else if ((c == 38 || c == 48) && p[i + 1] == 5) {
          if (c == 38) fg = p[i + 2] + 0; else bg = p[i + 2] + 0
          i += 2
        }
      }
    }
    # Takes the colour sequences at the start of `line`, then its next character (a UTF-8
    # one with its continuation bytes) into `ch`; returns 0 once the line is used up.
    function next_char(    end, b) {
      if (continuation == "") for (b = 128; b < 192; b++) continuation = continuation sprintf("%c", b)
      while (substr(line, 1, 2) == "\033[") {
        end = match(line, /m/)
        apply(substr(line, 3, end - 3))
        line = substr(line, end + 1)
      }
      if (length(line) == 0) return 0
      ch = substr(line, 1, 1); line = substr(line, 2)
      while (length(line) > 0 && index(continuation, substr(line, 1, 1)) > 0) {
        ch = ch substr(line, 1, 1); line = substr(line, 2)
      }
      return 1
    }
'

# The colours and attributes of the cell at row `n`, column `c` (both 1-based) as
# "fg=F bg=B" plus " bold", " blink", " reverse" when set; F and B are colour numbers as the
# terminal got them (xterm-256 indexes in a 256-colour pane) or "default".
e2e_cell_style() {
  e2e_cell_styles "$1 $2"
}

# The styles, as e2e_cell_style gives them, of the cells "row col" given, one line each, all
# read from one capture of the pane.
e2e_cell_styles() {
  local cells="$*"
  e2e_tmux capture-pane -p -e -N -t "$E2E_TARGET" | LC_ALL=C awk -v cells="$cells" "$E2E_SGR_AWK"'
    BEGIN {
      reset()
      wanted = split(cells, numbers, " ") / 2
      for (i = 1; i <= wanted; i++) index_of[numbers[2 * i - 1] "," numbers[2 * i]] = i
    }
    {
      line = $0; column = 0
      while (next_char()) {
        # The shifts in and out of the line-drawing set take no column.
        if (ch == "\016" || ch == "\017") continue
        column++
        if ((NR "," column) in index_of) {
          out = "fg=" fg " bg=" bg
          if (bold) out = out " bold"
          if (blink) out = out " blink"
          if (reverse) out = out " reverse"
          style[index_of[NR "," column]] = out
        }
      }
    }
    END { for (i = 1; i <= wanted; i++) print style[i] }'
}

e2e_row_contains() {
  [[ "$(e2e_row "$1")" == *"$2"* ]]
}

e2e_screen_contains() {
  [[ "$(e2e_capture)" == *"$1"* ]]
}

# Waits until row `n` (1-based) contains `text`.
e2e_wait_row() {
  e2e_wait_for "\"$2\" on row $1" e2e_row_contains "$1" "$2"
}

# Waits until `text` appears anywhere on the screen.
e2e_wait_text() {
  e2e_wait_for "\"$1\" on the screen" e2e_screen_contains "$1"
}

e2e_screen_is() {
  [[ "$(e2e_capture)" == "$1" ]]
}

# Waits until the whole screen (as e2e_capture gives it) is `text`.
e2e_wait_screen() {
  e2e_wait_for "the expected screen" e2e_screen_is "$1"
}

# Sends tmux key names (Enter, Escape, Up, C-c, F1, ...).
e2e_keys() {
  e2e_tmux send-keys -t "$E2E_TARGET" "$@"
}

# Types `text` literally, character by character.
e2e_type() {
  e2e_tmux send-keys -t "$E2E_TARGET" -l "$1"
}

# The bytes typed into the pane's terminal that no program has read yet.
e2e_unread_input() {
  python3 -c 'import fcntl, os, struct, sys, termios
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_NOCTTY | os.O_NONBLOCK)
print(struct.unpack("i", fcntl.ioctl(fd, termios.FIONREAD, b"\0" * 4))[0])' "$1"
}

e2e_input_read() {
  [[ "$(e2e_unread_input "$1")" == 0 ]]
}

# Waits until the program has read every key sent to its pane so far. (Asking tmux for the
# pane's terminal comes after tmux has written the keys sent before.)
e2e_wait_keys_read() {
  local tty
  tty="$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{pane_tty}')"
  e2e_wait_for "the keys to be read" e2e_input_read "$tty"
}

# Sends a signal (TERM, HUP, ...) to the command started by e2e_start.
e2e_signal() {
  kill -s "$1" "$(e2e_pid)"
}

e2e_resize() {
  e2e_tmux resize-window -t "$E2E_TARGET" -x "$1" -y "$2"
}

e2e_exited() {
  [[ -s "$E2E_DIR/status" ]]
}

# Waits until the command has ended and the wrapper has recorded the terminal after it.
e2e_wait_exit() {
  e2e_wait_for "the game to end" e2e_exited
}

# The command's exit status; requires e2e_wait_exit.
e2e_exit_status() {
  cat "$E2E_DIR/status"
}

# Whether the program still runs.
e2e_running() {
  kill -0 "$(e2e_pid)" 2>/dev/null
}

# Fails unless the terminal settings after the command equal those before it and have
# echo and canonical line mode on; requires e2e_wait_exit.
e2e_assert_terminal_restored() {
  e2e_assert_eq "$(cat "$E2E_DIR/stty.before")" "$(cat "$E2E_DIR/stty.after")" \
    "terminal settings (stty -g) after the game"
  local long
  long="$(cat "$E2E_DIR/stty.after.long")"
  [[ "$long" =~ (^|[[:space:]])echo([[:space:]]|$) ]] || e2e_fail "echo is off after the game"
  [[ "$long" =~ (^|[[:space:]])icanon([[:space:]]|$) ]] || e2e_fail "line mode is off after the game"
  [[ "$(e2e_tmux display-message -p -t "$E2E_TARGET" '#{cursor_flag}')" == 1 ]] ||
    e2e_fail "the cursor is hidden after the game"
}

e2e_assert_eq() {
  if [[ "$1" != "$2" ]]; then
    e2e_fail "$3: expected [$1], got [$2]"
  fi
}

e2e_assert_contains() {
  if [[ "$1" != *"$2"* ]]; then
    e2e_fail "$3: [$2] not in [$1]"
  fi
}

# `text` written `count` times.
e2e_repeat() {
  local out="" i
  for ((i = 0; i < $2; i++)); do out+="$1"; done
  printf '%s' "$out"
}

# Prints the message and the screen, then ends the test with failure.
e2e_fail() {
  echo "FAIL: $1" >&2
  echo "--- screen ---" >&2
  e2e_capture >&2 2>/dev/null || true
  echo "--------------" >&2
  exit 1
}
