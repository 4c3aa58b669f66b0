# Helpers for end-to-end tests of a network game: a host and guests, each in an 80x25 pane
# of its own in one private tmux server. Source after lib.sh.
#
#   net_start host "$1" --host=127.0.0.1:0   # a pane named "host" running the game
#   net_on host                               # the e2e_* helpers now act on that pane
#   address="$(net_join_address)"             # what the host printed for his guest to join
#   code="$(net_join_code)"                   # the code the host shows (printed or on his notice)
#   net_start_guest guest "$1" "$address" "$code"   # a guest given the code in KAROMATIK_CODE
#
# net_start_frozen freezes the wall clock (libfaketime, monotonic time left alone), so that
# the host's random draws repeat from run to run.

NET_ROOT="$E2E_DIR"
trap 'E2E_DIR="$NET_ROOT"; e2e_cleanup' EXIT
NET_CLOCK="2026-12-22 14:30:17"

# Starts `command args...` in a new pane `name`, recorded as e2e_start records its run;
# NET_EXPORTS may hold an export line for its environment.
net_start() {
  local name="$1" dir="$NET_ROOT/$1" quoted
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  quoted="$(printf '%q ' "$@")"
  cat >"$dir/run.sh" <<EOS
${NET_EXPORTS:-}
stty -g >"$dir/stty.before"
sh -c 'echo \$\$ >"$dir/pid"; exec env ${E2E_ENV:-} $quoted'
echo \$? >"$dir/status.tmp"
stty -g >"$dir/stty.after"
stty -a >"$dir/stty.after.long"
mv "$dir/status.tmp" "$dir/status"
exec sleep 86400
EOS
  if ! e2e_tmux has-session 2>/dev/null; then
    e2e_tmux start-server \; set-option -g exit-empty off \; set-option -g escape-time 0 \
      \; set-option -g default-terminal "$(e2e_term)" \; set-option -g remain-on-exit on \
      \; set-option -g status off \; set-option -g history-limit 0
  fi
  e2e_tmux new-session -d -s "$name" -x 80 -y 25 "bash --norc --noprofile $dir/run.sh"
  net_on "$name"
  e2e_wait_for "$name to start" test -s "$dir/pid"
}

NET_FAKETIME_LIB="$E2E_FAKETIME_LIB"
[[ -n "$NET_FAKETIME_LIB" ]] || { echo "libfaketime not found (Debian: faketime)" >&2; exit 1; }

# Starts `binary args...` in pane `name` with the host's frozen clock.
net_start_frozen() {
  local name="$1"
  shift
  NET_EXPORTS="export FAKETIME='$NET_CLOCK' FAKETIME_DONT_FAKE_MONOTONIC=1 LD_PRELOAD='$NET_FAKETIME_LIB'" \
    net_start "$name" "$@"
}

# Makes the e2e_* helpers act on pane `name`.
net_on() {
  E2E_TARGET="$1"
  E2E_DIR="$NET_ROOT/$1"
}

# The address in the join command the current pane's host printed.
net_join_address() {
  e2e_wait_text "Esc oder Strg+C bricht ab."
  e2e_capture | sed -n 's/^ *karomatik --join //p' | head -n 1
}

# The join code the current pane's host shows now: the last one on his screen. The lines the
# terminal wrapped are joined first: the browser's link, which ends with the code, is longer
# than a line and may wrap within the code's number.
net_join_code() {
  e2e_tmux capture-pane -p -J -t "$E2E_TARGET" | grep -oE '[a-z]+-[a-z]+-[a-z]+-[a-z]+-[0-9]+' |
    tail -n 1
}

# Starts `binary` in pane `name` as a guest joining `address` with `code`, which it takes
# from KAROMATIK_CODE. The variable is exported by the pane's script, so that the code stands
# on no command line on the way (a second user could read it there).
net_start_guest() {
  local name="$1" binary="$2" address="$3" code="$4"
  NET_EXPORTS="${NET_EXPORTS:-}
export KAROMATIK_CODE='$code'" net_start "$name" "$binary" --join "$address"
}

# From the title of the host's pane `host` to player 1's name "Anna" typed there.
net_name_first_player() {
  net_on "$1"
  e2e_wait_row 23 "Karomatik"
  e2e_type " "
  e2e_wait_row 5 "Spieler 1, bitte geben Sie Ihren Namen ein !"
  e2e_type "Anna"
  e2e_keys Enter
}

# From the title of the host's pane `host` to the first move of a game: player 1's name
# "Anna" typed there, player 2's ("Bert" unless given) in the guest's pane `guest`, the target
# taken at the host (one square, or what the further keys, such as Right, make of it). The
# host's pane is current after it.
net_start_game() {
  net_name_first_player "$1"
  net_on "$2"
  e2e_wait_row 10 "Spieler 2, bitte geben Sie Ihren Namen ein !"
  e2e_type "${3:-Bert}"
  e2e_keys Enter
  net_on "$1"
  e2e_wait_row 5 "Bitte geben Sie die Anzahl der Quadrate an"
  (($# <= 3)) || e2e_keys "${@:4}"
  e2e_keys Enter
  e2e_wait_text "Spieler 1 :  0"
}

# Pane `name` as it looks, one line per row, one "glyph fg bg attributes" entry per cell: a
# blank's foreground is left out and a full block counts as a blank of its colour, because
# each terminal draws a field either way depending on what it showed before.
net_visible_screen() {
  e2e_tmux capture-pane -p -e -N -t "$1" | LC_ALL=C awk "$E2E_SGR_AWK"'
    BEGIN {
      reset()
      block = sprintf("%c%c%c", 226, 150, 136)
    }
    {
      line = $0; out = ""
      while (next_char()) {
        attrs = (bold ? "b" : "") (blink ? "k" : "") (reverse ? "r" : "")
        if (ch == block) out = out " _" fg "_" attrs
        else if (ch == " ") out = out " _" bg "_" attrs
        else out = out " " ch fg "_" bg "_" attrs
      }
      print out
    }'
}

# Whether panes `a` and `b` look the same.
net_same_screens() {
  [[ "$(net_visible_screen "$1")" == "$(net_visible_screen "$2")" ]]
}

# Waits until panes `a` and `b` look the same.
net_wait_same() {
  e2e_wait_for "$1 and $2 to show the same screen" net_same_screens "$1" "$2"
}
