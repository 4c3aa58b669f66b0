#!/usr/bin/env python3
"""Plays the shared game scripts (tests/games/*.keys) on the real terminal game in tmux and
compares the pane at every check with the scripted console's screen after the same keys:
every row's text and every cell's colours as the terminal shows them (the PC colours as
xterm-256 colours; a full block may go out as a blank in its colour, and a character in its
own background colour as a blank).

Usage: games_in_tmux.py KAROMATIK SCREEN_REFERENCE
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_scripts  # noqa: E402

BINARY, REFERENCE = sys.argv[1], sys.argv[2]
TIMEOUT = 10
# libfaketime, loaded directly: its wrapper keeps a semaphore named after its pid, which a
# killed wrapper leaves behind for the next one with that pid, which then fails to start.
FAKETIME_LIBS = [os.path.join(root, "libfaketime.so.1") for root in
                 sorted(glob.glob("/usr/lib/*/faketime"))]
SGR = re.compile(r"\x1b\[([0-9;]*)m")


def xterm_rgb(index):
    if index >= 232:
        grey = 8 + 10 * (index - 232)
        return (grey, grey, grey)
    levels = (0, 95, 135, 175, 215, 255)
    cube = index - 16
    return (levels[cube // 36], levels[cube // 6 % 6], levels[cube % 6])


def nearest_xterm(rgb):
    """The xterm-256 colour (16 to 255) nearest to `rgb`, the first of equals."""
    return min(range(16, 256),
               key=lambda i: sum((a - b) ** 2 for a, b in zip(xterm_rgb(i), rgb)))


XTERM = [nearest_xterm(rgb) for rgb in game_scripts.PC_PALETTE]


def expected_looks(screen):
    """What each cell of the scripted console's screen looks like in the terminal."""
    looks = []
    for row, cells in zip(screen["rows"], screen["cells"]):
        line = []
        for ch, (fg, bg, blink) in zip(row, cells):
            if ch == "█" and not blink:
                ch, bg = " ", fg
            if ch == " " or (fg == bg and not blink):
                line.append(("blank", XTERM[bg]))
            else:
                line.append((ch, XTERM[fg], XTERM[bg], bool(blink)))
        looks.append(line)
    return looks


def pane_looks(capture):
    """Each cell of a `capture-pane -e -N` dump, as expected_looks gives it."""
    looks = []
    # An attribute holds on from one row to the next until an escape changes it.
    fg = bg = "default"
    blink = False
    for text in capture.split("\n")[:25]:
        line = []
        at = 0
        while at < len(text):
            match = SGR.match(text, at)
            if match:
                codes = [int(c) if c else 0 for c in match.group(1).split(";")]
                i = 0
                while i < len(codes):
                    code = codes[i]
                    if code == 0:
                        fg = bg = "default"
                        blink = False
                    elif code == 5:
                        blink = True
                    elif code == 25:
                        blink = False
                    elif code in (38, 48) and i + 2 < len(codes) and codes[i + 1] == 5:
                        if code == 38:
                            fg = codes[i + 2]
                        else:
                            bg = codes[i + 2]
                        i += 2
                    elif code == 39:
                        fg = "default"
                    elif code == 49:
                        bg = "default"
                    i += 1
                at = match.end()
                continue
            ch = text[at]
            at += 1
            if ch == " " or (fg == bg and not blink):
                line.append(("blank", bg))
            else:
                line.append((ch, fg, bg, blink))
        line += [("blank", "default")] * (80 - len(line))
        looks.append(line)
    looks += [[("blank", "default")] * 80] * (25 - len(looks))
    return looks


class Pane:
    started = 0

    def __init__(self, clock):
        # A server of its own for every game: one just killed may still hold its socket.
        Pane.started += 1
        self.socket = f"karomatik-games-{os.getpid()}-{Pane.started}"
        self.work = tempfile.mkdtemp(prefix="karomatik-games-")
        term = "tmux-256color"
        if subprocess.run(["infocmp", term], capture_output=True).returncode != 0:
            term = "screen-256color"
        # The clock stands still (monotonic time runs), so the seed never depends on how
        # long the start took.
        if not FAKETIME_LIBS:
            raise RuntimeError("libfaketime not found (Debian: faketime)")
        command = (f"LC_ALL=C.UTF-8 FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME='2026-12-24 {clock}'"
                   f" LD_PRELOAD='{FAKETIME_LIBS[0]}' '{BINARY}';"
                   f" echo $? > '{self.work}/status'; sleep 86400")
        self.tmux("start-server", ";", "set-option", "-g", "exit-empty", "off", ";",
                  "set-option", "-g", "escape-time", "0", ";",
                  "set-option", "-g", "default-terminal", term, ";",
                  "set-option", "-g", "status", "off", ";",
                  "set-option", "-g", "history-limit", "0", ";",
                  "new-session", "-d", "-s", "games", "-x", "80", "-y", "25", command)

    def tmux(self, *args):
        return subprocess.run(["tmux", "-L", self.socket, "-f", "/dev/null", *args],
                              check=True, capture_output=True, text=True).stdout

    def send(self, keys):
        """Sends the keys: names as tmux names, characters literally."""
        for key in keys:
            if key in game_scripts.NAMED_KEYS:
                self.tmux("send-keys", "-t", "games", key)
            else:
                self.tmux("send-keys", "-t", "games", "-l", key)

    def capture(self):
        return self.tmux("capture-pane", "-p", "-e", "-N", "-t", "games")

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], capture_output=True)
        shutil.rmtree(self.work, ignore_errors=True)


def first_difference(got, want):
    for row in range(25):
        for col in range(80):
            if got[row][col] != want[row][col]:
                return (f"row {row + 1}, column {col + 1}: the terminal shows {got[row][col]}, "
                        f"the scripted console {want[row][col]}")
    return None


def await_screen(pane, script, keys, what):
    """Waits until the pane shows the scripted console's screen after `keys`; False (with
    both screens printed) when it does not within the timeout."""
    expected = game_scripts.reference(REFERENCE, script.clock, keys, hints=True)
    want = expected_looks(expected)
    deadline = time.monotonic() + TIMEOUT
    while True:
        capture = pane.capture()
        difference = first_difference(pane_looks(capture), want)
        if difference is None:
            return True
        if time.monotonic() > deadline:
            print(f"FAIL {script.name}, {what}: {difference}")
            print("--- the terminal ---\n" + re.sub(SGR, "", capture))
            print("--- the scripted console ---\n" + "\n".join(expected["rows"]))
            return False
        time.sleep(0.05)


def play(script):
    pane = Pane(script.clock)
    try:
        checks = [([], [])] + list(script.checks())
        for number, (step, so_far) in enumerate(checks):
            sent = so_far[:len(so_far) - len(step)]
            for key in step:
                pane.send([key])
                sent = sent + [key]
                # Esc waits for its answer before the next key goes: the game would take Esc
                # and a key that follows within its escape time for an Alt key.
                if key == "Escape" and not await_screen(pane, script, sent,
                                                        f"the Esc before check {number}"):
                    return False
            if not await_screen(pane, script, so_far, f"check {number}"):
                return False
        print(f"PASS {script.name} ({len(checks)} screens)")
        return True
    finally:
        pane.close()


def main():
    results = [play(script) for script in game_scripts.scripts()]
    return 0 if results and all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
