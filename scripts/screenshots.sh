#!/usr/bin/env bash
# Makes docs/title.png and docs/game.png from the real binary: it plays the game in an 80x25
# tmux pane, captures the pane with its colours and renders each capture to a PNG.
# The clock is pinned with faketime, so the random draws, and thus the pictures, repeat.
# Usage: scripts/screenshots.sh [BINARY]   (default: a Release build in build-screenshots)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh screenshots

binary="${1:-}"
if [[ -z "$binary" ]]; then
  cmake -S . -B build-screenshots -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF \
    >/dev/null
  cmake --build build-screenshots --target karomatik >/dev/null
  binary=build-screenshots/karomatik
fi
binary=$(realpath "$binary")

server="karomatik-shots-$$"
work=$(mktemp -d)
trap 'tmux -L "$server" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT

# A 256-colour terminal type and a UTF-8 locale: the game then shows its own characters and
# colours, not the stand-ins it keeps for poorer terminals.
tmux -L "$server" -f /dev/null start-server \; set-option -g exit-empty off \
  \; set-option -g escape-time 0 \; set-option -g default-terminal tmux-256color \
  \; set-option -g status off \
  \; new-session -d -s shots -x 80 -y 25 \
  "LC_ALL=C.UTF-8 faketime '2026-12-22 14:30:17' '$binary'; sleep 60"

screen_text() { tmux -L "$server" capture-pane -t shots -p; }

# Waits until the pane shows `text`; fails after five seconds.
wait_for() {
  for _ in $(seq 100); do
    screen_text | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  echo "the screen never showed: $1" >&2
  screen_text >&2
  exit 1
}

# Waits until two captures a little apart agree, so a shot never catches half a redraw.
settle() {
  local before now
  before=$(tmux -L "$server" capture-pane -t shots -e -N -p)
  for _ in $(seq 40); do
    sleep 0.1
    now=$(tmux -L "$server" capture-pane -t shots -e -N -p)
    [[ "$now" == "$before" ]] && return 0
    before=$now
  done
}

shoot() {
  settle
  tmux -L "$server" capture-pane -t shots -e -N -p >"$work/$1.ans"
  python3 scripts/screenshot_render.py "$work/$1.ans" "docs/$1.png"
  echo "docs/$1.png"
}

keys() { tmux -L "$server" send-keys -t shots "$@"; }

# Claims the field at row $1, column $2: the cursor starts on the top-left field each turn.
# An offered extra is declined first, so the moves stay the ones written here.
move() {
  settle
  if screen_text | grep -qF 'Möchten Sie Ihr Extra jetzt einsetzen ?'; then
    keys n
    settle
  fi
  local i
  for ((i = 1; i < $1; i++)); do keys Down; done
  for ((i = 1; i < $2; i++)); do keys Right; done
  keys Enter
}

wait_for 'Karomatik - das Quadratspiel'
shoot title

keys Space
wait_for 'Spieler 1, bitte geben Sie Ihren Namen ein !'
keys -l 'Anna'
keys Enter
wait_for 'Spieler 2, bitte geben Sie Ihren Namen ein !'
keys -l 'Bernd'
keys Enter
wait_for 'Bitte geben Sie die Anzahl der Quadrate an'
for _ in 1 2 3 4; do keys Right; done
keys Enter
wait_for 'Zu erreichender Score :'

# Anna and Bernd build blocks side by side; Anna's first square captures a corner field
# of Bernd's, then Bernd completes one of his own.
for field in 3,3 5,6 3,4 5,7 4,3 6,6 4,4 6,7 7,2 2,7 8,2 2,8 7,3 1,7 8,4 1,8; do
  move "${field%,*}" "${field#*,}"
done
settle
if screen_text | grep -qF 'Möchten Sie Ihr Extra jetzt einsetzen ?'; then
  keys n
fi
shoot game
