#!/usr/bin/env python3
"""A friend's game in the browser: a terminal host (`karomatik --host --relay`) in tmux and
the page as his guest, through a relay started here on loopback that serves the page too.
The guest opens the link without the code and types it where the page asks; a game is
played to its result with player 1 at the terminal and player 2 in the browser, and at every
turn both screens are compared cell for cell; the guest claims by tapping each field twice,
as on a phone. Before it, a guest with a wrong code gets the
page's German message (and the host counts the guess); during it, a third comer at the link
is told the game has its second player; axe-core finds nothing wrong with the page asking
for the code nor with the guest's game, whose live region says what happened as in a local
game (the start, the claims, whose turn, the result) and whose text view
holds the board; after it, the relay is killed and the guest's page
says the connection is lost; with the relay back, the guest joins again with the fresh code
the host's notice shows, and both sides show the game again. Nothing on the relay's log
holds the code.

Usage: online_test.py KAROMATIK KAROMATIK_RELAY SITE AXE_JS
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import axe_violations, chromium, wait_for  # noqa: E402
from online_pages import (OnlinePage, OnlinePane, run_with_relay, same_screens,  # noqa: E402
                          turn_of)

BINARY, RELAY, SITE, AXE = sys.argv[1:5]
TIMEOUT = 30
CODE = re.compile(r"\b[a-z]+-[a-z]+-[a-z]+-[a-z]+-[0-9]+\b")


class HostPane(OnlinePane):
    def __init__(self, relay_url):
        super().__init__(f"LC_ALL=C.UTF-8 '{BINARY}' --host --relay '{relay_url}'; sleep 86400",
                         "host")


def play_move(host, guest, player, row, col):
    side = host if player == 1 else guest
    wait_for(f"player {player}'s turn", lambda: turn_of(guest, player))
    same_screens(host, guest)
    if "Extra jetzt einsetzen" in guest.row(23):
        side.keys("n")
        wait_for("the extra question to go", lambda: "Extra jetzt einsetzen" not in guest.row(23))
    if player == 2:
        # The guest claims by taps, as on a phone: the first walks his cursor there, the
        # second, given before the host's screen shows the walk, claims.
        guest.tap(row, col)
        guest.tap(row, col)
    else:
        side.keys(*(["Down"] * (row - 1) + ["Right"] * (col - 1) + ["Enter"]))


def code_field(guest):
    return wait_for("the code field", lambda: guest.js(
        "const f = document.getElementById('code-form');"
        "return !f.hidden && document.getElementById('code');"))


def rejoin(driver, base, channel, guest, code):
    """Types `code` where the page asks for it after the lost connection; while the host's
    channel is not open again at the relay (no game at the link), from the link anew."""
    field = code_field(guest)
    deadline = time.monotonic() + TIMEOUT
    while True:
        field.send_keys(code + "\n")
        # The lost game's last state stays until the new join says how it went.
        state = wait_for("the join's outcome", lambda: guest.js(
            "const o = window.karomatik.online();"
            "return o && (o.playing || (o.ended && !o.lost)) && o;"))
        if state.get("playing"):
            return
        assert ("kein Spiel" in state["ended"] or "Keine Verbindung" in state["ended"]) and \
            time.monotonic() < deadline, state
        time.sleep(0.2)  # the host's bridge opens the channel again once a second
        guest = open_guest(driver, base, channel)
        field = code_field(guest)


def open_guest(driver, base, fragment):
    # From another page: a link that differs only in its fragment would not load anew.
    driver.get("about:blank")
    driver.get(f"{base}/#{fragment}")
    return OnlinePage(driver)


def test_online_game(relay):
    base = relay.base
    host = HostPane(base + "/")
    try:
        link = wait_for("the host's link", lambda: re.search(
            r"karomatik --join (http://127\.0\.0\.1:\d+/#([0-9a-f]{32}))", host.text()))
        channel = link.group(2)
        code = wait_for("the code", lambda: CODE.search(host.text())).group(0)
        with chromium() as driver:
            # The page alone never loads the online part.
            driver.get(base + "/")
            driver.execute_script("return window.karomatik.ready")
            loaded = driver.execute_script(
                "return performance.getEntriesByType('resource').map((entry) => entry.name);")
            assert loaded and not [name for name in loaded if "online" in name], loaded
            # A guest with a wrong code is told so; the host counts the guess.
            wrong = open_guest(driver, base, channel + "-tanne-tanne-tanne-tanne-1")
            wait_for("the wrong code's message",
                     lambda: "Der Code ist falsch." in wrong.notice())
            wait_for("the host to count it", lambda: "falscher Code" in host.text())

            # The guest opens the link without the code and types it where he is asked.
            guest = open_guest(driver, base, channel)
            field = code_field(guest)
            violations = axe_violations(driver, AXE)
            assert violations == [], f"axe-core on the code's question: {violations}"
            # Every text of the live region, as a screen reader hears them one after another.
            guest.listen()
            field.send_keys(code.upper() + "\n")
            assert guest.js("return location.hash;") == "#" + channel, "the code left in the address"
            host_screen = lambda: host.row(23)  # noqa: E731
            wait_for("the title at both", lambda: "Karomatik" in host_screen() and
                     guest.screen() and "Karomatik" in guest.row(23))
            same_screens(host, guest)
            host.keys(" ")
            wait_for("player 1's name entry",
                     lambda: "Spieler 1, bitte geben Sie Ihren Namen ein !" in guest.row(5))
            host.keys("A", "n", "n", "a", "Enter")
            wait_for("player 2's name entry",
                     lambda: "Spieler 2, bitte geben Sie Ihren Namen ein !" in guest.row(10))
            same_screens(host, guest)
            guest.keys("B", "e", "r", "t", "Enter")
            wait_for("the target", lambda: "Bitte geben Sie die Anzahl der Quadrate an"
                     in guest.row(5))
            host.keys("Enter")

            # A third comer at the link finds the game full.
            with chromium() as other_driver:
                third = open_guest(other_driver, base, channel + "-" + code)
                wait_for("the full game's message", lambda: "schon ein zweiter Spieler"
                         in third.notice())

            player = 1
            for move in ((1, 1), (9, 9), (1, 2), (9, 8), (2, 1), (9, 7), (2, 2)):
                play_move(host, guest, player, *move)
                player = 3 - player
            wait_for("the result", lambda: "Spieler 1 : Sieger" in guest.row(5))
            same_screens(host, guest)
            assert "Anna" in guest.row(7), guest.row(7)
            # The guest hears what happened as a local game's player does, from the screens
            # alone, and the text view holds the board.
            guest.check_heard_the_game("guest")
            violations = axe_violations(driver, AXE)
            assert violations == [], f"axe-core on the guest's result: {violations}"
            errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
            assert not errors, f"errors in the browser's console: {errors}"

            # The relay goes: the guest's page says the connection is lost and asks for the
            # host's fresh code; once the relay is back, the guest joins again with it.
            relay.kill()
            wait_for("the lost connection's message",
                     lambda: "Die Verbindung zum Gastgeber ist abgebrochen." in guest.notice())
            fresh = wait_for("the host's fresh code", lambda: [
                found for found in CODE.findall(host.text()) if found != code])[-1]
            relay.restart()
            rejoin(driver, base, channel, guest, fresh)
            same_screens(host, guest)
    finally:
        host.close()
    assert not CODE.search(relay.log()), "the relay's log holds a code"


def main():
    return run_with_relay(RELAY, SITE, [test_online_game])


if __name__ == "__main__":
    sys.exit(main())
