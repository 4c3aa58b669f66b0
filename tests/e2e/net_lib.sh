# Helpers for end-to-end tests of a network game: a host and guests, each in an 80x25 pane
# of its own in one private tmux server. Source after lib.sh.
#
#   net_start host "$1" --host=127.0.0.1:0   # a pane named "host" running the game
#   net_on host                               # the e2e_* helpers now act on that pane
#   join_line="$(net_join_line)"              # the command the host printed for his guest
#
# The clock of the host is frozen (faketime -f, monotonic time left alone), so that its random
# draws repeat from run to run.

NET_ROOT="$E2E_DIR"
trap 'E2E_DIR="$NET_ROOT"; e2e_cleanup' EXIT
NET_CLOCK="2026-12-22 14:30:17"

# Starts `command args...` in a new pane `name`, recorded as e2e_start records its run.
net_start() {
  local name="$1" dir="$NET_ROOT/$1" quoted
  shift
  rm -rf "$dir"
  mkdir -p "$dir"
  quoted="$(printf '%q ' "$@")"
  cat >"$dir/run.sh" <<EOS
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

# The host's game with its clock pinned.
net_start_host() {
  local name="$1" binary="$2"
  shift 2
  E2E_ENV="FAKETIME_DONT_FAKE_MONOTONIC=1 ${E2E_ENV:-}" \
    net_start "$name" faketime -f "$NET_CLOCK" "$binary" "$@"
}

# Makes the e2e_* helpers act on pane `name`.
net_on() {
  E2E_TARGET="$1"
  E2E_DIR="$NET_ROOT/$1"
}

# The join command the current pane's host printed, without "karomatik".
net_join_args() {
  e2e_wait_text "karomatik --join "
  e2e_capture | sed -n 's/^ *karomatik --join //p' | head -n 1
}

# Whether panes `a` and `b` show the same text. A field's block in its background colour
# looks like a blank, and each terminal draws it as the one or the other depending on what it
# showed before, so blocks count as blanks here; colours are checked cell by cell.
net_same_screens() {
  [[ "$(e2e_tmux capture-pane -p -t "$1" | sed 's/█/ /g')" == \
     "$(e2e_tmux capture-pane -p -t "$2" | sed 's/█/ /g')" ]]
}

# Waits until panes `a` and `b` show the same screen.
net_wait_same() {
  e2e_wait_for "$1 and $2 to show the same screen" net_same_screens "$1" "$2"
}
