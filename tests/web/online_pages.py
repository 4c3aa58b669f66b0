"""What the tests of a friend's game share: a relay on loopback that serves the page (killed
and started again at its port when a test wants), the terminal in tmux and the page of either
side, the turn shown on a page, and the wait for both sides' screens to match."""

import os
import re
import shutil
import tempfile
import traceback

from chromium import wait_for
from relay_process import start_relay
from terminal_looks import SGR, expected_looks, pane_looks
from tmux_pane import TmuxPane


class RelayUnderTest:
    def __init__(self, binary, site, log_path):
        self.binary, self.site, self.log_path = binary, site, log_path
        self.process, self.port = start_relay(binary, site, log_path)
        self.base = f"http://127.0.0.1:{self.port}"

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()

    def restart(self):
        self.process, _ = start_relay(self.binary, self.site, self.log_path, self.port)

    def log(self):
        with open(self.log_path) as log:
            return log.read()


def run_with_relay(binary, site, tests):
    """Runs each test(relay) against one relay; the exit code: 0 when all passed."""
    work = tempfile.mkdtemp(prefix="karomatik-relay-")
    relay = None
    try:
        relay = RelayUnderTest(binary, site, os.path.join(work, "relay.log"))
        for test in tests:
            test(relay)
            print(f"PASS {test.__name__}")
        return 0
    except Exception:
        traceback.print_exc()
        print("FAIL")
        if relay:
            print("--- the relay's log ---\n" + relay.log())
        return 1
    finally:
        if relay:
            relay.kill()
        shutil.rmtree(work, ignore_errors=True)


class OnlinePane(TmuxPane):
    """A terminal in tmux playing a friend's game, the host's or a guest's."""

    def row(self, number):
        lines = self.text().split("\n")
        return lines[number - 1] if number <= len(lines) else ""

    def looks(self):
        return pane_looks(self.capture())

    def keys(self, *names):
        self.send(names)


class OnlinePage:
    """A page in Chromium playing a friend's game, the host's or a guest's."""

    def __init__(self, driver):
        self.driver = driver

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def screen(self):
        return self.js("return window.karomatik && window.karomatik.online() && "
                       "window.karomatik.screen();")

    def online(self):
        return self.js("return window.karomatik && window.karomatik.online();")

    def row(self, number):
        screen = self.screen()
        return screen["rows"][number - 1] if screen else ""

    def text(self):
        screen = self.screen()
        return "\n".join(screen["rows"]) if screen else "(none)"

    def notice(self):
        return self.js("return document.getElementById('notice').textContent;")

    def looks(self):
        screen = self.screen()
        return expected_looks({"rows": screen["rows"],
                               "cells": [[(c["fg"], c["bg"], c["blink"]) for c in row]
                                         for row in screen["cells"]]}) if screen else None

    def keys(self, *names):
        for name in names:
            self.js("return window.karomatik.press(arguments[0]);", name)

    def tap(self, row, col):
        """A tap on field `row`, `col` of the board, on its first screen cell."""
        self.js("return window.karomatik.tap(arguments[0], arguments[1]);", 2 * row + 3, 4 * col)

    def listen(self):
        """From now on window.said keeps every text of the page's live region."""
        self.js("window.said = []; const region = document.getElementById('announce');"
                "new MutationObserver(() => window.said.push(region.textContent))"
                ".observe(region, { childList: true, characterData: true, subtree: true });")

    def said(self):
        return " ".join(self.js("return window.said;"))

    def check_heard_the_game(self, who):
        """That the live region told the game the online tests play (Anna, first, wins with
        a square; Bert plays the bottom row) and the text view holds its board."""
        said = self.said()
        for words in ("Das Spiel beginnt. Ziel: 1 Quadrate.", "Anna ist am Zug.",
                      "Anna besetzt Reihe 1, Spalte 1.", "Bert besetzt Reihe 9, Spalte 9.",
                      "Bert ist am Zug.", "Ergebnis: Spieler 1 : Sieger Anna."):
            assert words in said, f"the {who} never heard {words!r}: {said}"
        board = self.js("const t = document.querySelector('#screen-text table');"
                        "return t ? t.textContent : '';")
        assert "dunkel, Bert" in board and "Reihe 9" in board, board


def same_screens(one, other):
    """Waits until both sides (pages or tmux panes) show the same cells."""
    try:
        wait_for("both sides to show the same screen",
                 lambda: one.looks() is not None and one.looks() == other.looks())
    except AssertionError:
        print("--- one side ---\n" + re.sub(SGR, "", one.text()))
        print("--- the other ---\n" + re.sub(SGR, "", other.text()))
        raise


def turn_of(page, player):
    """Whether `page` shows player `player`'s turn: the indicator in his colour (2 green for
    player 1, 4 red for player 2) and, when he holds an extra, the question up."""
    screen = page.screen()
    if screen is None:
        return False
    indicator = screen["cells"][16][53]
    if screen["rows"][16][53] != "█" or indicator["fg"] != (2 if player == 1 else 4):
        return False
    rows = screen["rows"]
    return "-kein Extra vorhanden-" in rows[5 * player + 2] or "Extra jetzt einsetzen" in rows[22]
