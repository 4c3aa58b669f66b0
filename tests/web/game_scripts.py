"""The shared whole-game key scripts of tests/games/*.keys, which the terminal in tmux and
the page in Chromium both play and compare with the scripted console's screens.

A script holds "# comments", one "clock hh:mm:ss" line (the time the game seeds from), key
names as the terminal tests name them (tmux's names: Enter, Escape, BSpace, Up, Down, Left,
Right, F1, Space; any other word is typed character by character) and "check" lines, where
the screen is compared.
"""

import glob
import json
import os
import subprocess

NAMED_KEYS = {"Enter", "Escape", "BSpace", "Up", "Down", "Left", "Right", "F1", "Space"}
# The PC's sixteen colours by colour number, as the page draws them.
PC_PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]

GAMES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "games")


class Script:
    def __init__(self, path):
        self.name = os.path.splitext(os.path.basename(path))[0]
        self.clock = None
        self.steps = [[]]  # the keys before each check; the last list follows the last check
        with open(path, encoding="utf-8") as file:
            for line in file:
                words = line.split("#", 1)[0].split()
                if not words:
                    continue
                if words[0] == "clock":
                    self.clock = words[1]
                    continue
                for word in words:
                    if word == "check":
                        self.steps.append([])
                    elif word in NAMED_KEYS:
                        self.steps[-1].append(word)
                    else:
                        self.steps[-1].extend(word)
        if self.clock is None:
            raise ValueError(f"{path}: no clock line")

    def checks(self):
        """(keys of this step, all keys so far) for every check, in order."""
        so_far = []
        for step in self.steps[:-1]:
            so_far = so_far + step
            yield step, so_far


def scripts():
    return [Script(path) for path in sorted(glob.glob(os.path.join(GAMES, "*.keys")))]


def reference(program, clock, keys, level2=0, hints=False):
    """The scripted console's screen after `keys`: rows, cells [fg, bg, blink], border, tones;
    with `hints`, F2 gives a tip as in the terminal game at one keyboard and in the page."""
    options = ["--hints"] if hints else []
    output = subprocess.run([program, *options, clock, str(level2), *keys], check=True,
                            capture_output=True, text=True).stdout
    return json.loads(output)
