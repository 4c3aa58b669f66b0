"""An 80x25 terminal for the tests that play the game in tmux: a tmux server of its own (one
just killed may still hold its socket), keys sent by tmux's names or as characters, and the
pane captured with its colours."""

import os
import subprocess

import game_scripts


class TmuxPane:
    started = 0

    def __init__(self, command, session="games"):
        TmuxPane.started += 1
        self.socket = f"karomatik-{session}-{os.getpid()}-{TmuxPane.started}"
        self.session = session
        term = "tmux-256color"
        if subprocess.run(["infocmp", term], capture_output=True).returncode != 0:
            term = "screen-256color"
        self.tmux("start-server", ";", "set-option", "-g", "exit-empty", "off", ";",
                  "set-option", "-g", "escape-time", "0", ";",
                  "set-option", "-g", "default-terminal", term, ";",
                  "set-option", "-g", "status", "off", ";",
                  "set-option", "-g", "history-limit", "0", ";",
                  "new-session", "-d", "-s", session, "-x", "80", "-y", "25", command)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              check=True, capture_output=True, text=True).stdout

    def send(self, keys):
        """Sends the keys: names as tmux names, characters literally."""
        for key in keys:
            if key in game_scripts.NAMED_KEYS:
                self.tmux("send-keys", "-t", self.session, key)
            else:
                self.tmux("send-keys", "-t", self.session, "-l", key)

    def capture(self):
        return self.tmux("capture-pane", "-p", "-e", "-N", "-t", self.session)

    def text(self):
        return self.tmux("capture-pane", "-p", "-t", self.session)

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
