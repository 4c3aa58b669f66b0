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
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import game_scripts  # noqa: E402
from terminal_looks import SGR, expected_looks, pane_looks  # noqa: E402
from tmux_pane import TmuxPane  # noqa: E402

BINARY, REFERENCE = sys.argv[1], sys.argv[2]
TIMEOUT = 10
# libfaketime, loaded directly: its wrapper keeps a semaphore named after its pid, which a
# killed wrapper leaves behind for the next one with that pid, which then fails to start.
FAKETIME_LIBS = [os.path.join(root, "libfaketime.so.1") for root in
                 sorted(glob.glob("/usr/lib/*/faketime"))]


class Pane(TmuxPane):
    def __init__(self, clock):
        self.work = tempfile.mkdtemp(prefix="karomatik-games-")
        # The clock stands still (monotonic time runs), so the seed never depends on how
        # long the start took.
        if not FAKETIME_LIBS:
            raise RuntimeError("libfaketime not found (Debian: faketime)")
        command = (f"LC_ALL=C.UTF-8 FAKETIME_DONT_FAKE_MONOTONIC=1 FAKETIME='2026-12-24 {clock}'"
                   f" LD_PRELOAD='{FAKETIME_LIBS[0]}' '{BINARY}';"
                   f" echo $? > '{self.work}/status'; sleep 86400")
        super().__init__(command)

    def close(self):
        super().close()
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
