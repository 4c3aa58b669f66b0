#!/usr/bin/env python3
"""A friend's game hosted in the browser: "Mit einem Freund spielen" opens a channel at the
relay that serves the page and shows the link with the code. First a terminal guest
(`karomatik --join LINK`) and then a guest's page in a second headless Chromium join it, and
each plays a game to its result with player 1 at the host's page, both screens compared cell
for cell at every turn. Before the terminal guest, a peer at the link that sends garbage in
place of the handshake's reply is ended by the relay with the close code for a host done with
its guest (the page told the relay `drop`), and a guest with a wrong code is refused and
counted. After each game the guest goes; the host's page shows the notice with a fresh code
and a new link, and the guest joins again with it; with the relay killed and started again,
the host's page opens its channel there anew and the guest's page joins with the next link;
the host ending the program says goodbye to the guest's page. A relay that refuses a second
host from one address has his page say so.

axe-core finds nothing wrong with the host's page showing the link nor with its game.

Usage: host_test.py KAROMATIK KAROMATIK_RELAY SITE AXE_JS
"""

import os
import re
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import axe_violations, chromium, wait_for  # noqa: E402
from online_pages import (OnlinePage, OnlinePane, run_with_relay, same_screens,  # noqa: E402
                          turn_of)
from relay_process import start_relay  # noqa: E402

BINARY, RELAY, SITE, AXE = sys.argv[1:5]
LINK = re.compile(r"^(http://127\.0\.0\.1:\d+/#([0-9a-f]{32}))-"
                  r"([a-z]+-[a-z]+-[a-z]+-[a-z]+-[0-9]+)$")
AWAY = "Die Verbindung zu Spieler 2 ist abgebrochen."
MOVES = ((1, 1), (9, 9), (1, 2), (9, 8), (2, 1), (9, 7), (2, 2))
HOST_LEFT = 4001
TOO_MANY = "Der Relay-Server nimmt von hier keine weiteren Spiele an."


class Page(OnlinePage):
    def link(self, other_than=""):
        """The link the host's page shows once it differs from `other_than`."""
        def shown():
            online = self.online()
            found = online and online.get("link")
            panel = self.js("const t = document.querySelector('#friend-panel .friend-link-text');"
                            "return t && t.textContent;")
            return found and found != other_than and panel == found and LINK.match(found)
        return wait_for("the host's link", shown)


class TerminalGuest(OnlinePane):
    def __init__(self, link, code):
        super().__init__(f"KAROMATIK_CODE='{code}' LC_ALL=C.UTF-8 '{BINARY}' --join '{link}';"
                         " sleep 86400", "guest")


def play_game(host, guest, host_taps=False):
    """From the title to the result: the names, the target, the moves, each side its own;
    with `host_taps` the host claims by taps, as on a phone (the first walks his cursor there,
    the second, given before his screen shows the walk, claims)."""
    wait_for("the title at both", lambda: "Karomatik" in host.row(23) and
             "Karomatik" in guest.row(23))
    same_screens(host, guest)
    host.keys("Space")
    wait_for("player 1's name entry",
             lambda: "Spieler 1, bitte geben Sie Ihren Namen ein !" in guest.row(5))
    # The host's page offers its name field for player 1's name, as a local game does.
    name_form_shown = "return !document.getElementById('name-form').hidden;"
    wait_for("the host's name field", lambda: host.js(name_form_shown))
    # The guest's keys do not type player 1's name.
    guest.keys("x")
    host.keys("A", "n", "n", "a", "Enter")
    wait_for("player 2's name entry",
             lambda: "Spieler 2, bitte geben Sie Ihren Namen ein !" in host.row(10))
    same_screens(host, guest)
    assert "Annax" not in host.row(7) and "Anna" in host.row(7), host.row(7)
    wait_for("the name field gone for player 2's", lambda: not host.js(name_form_shown))
    host.keys("x")  # nor the host's player 2's
    guest.keys("B", "e", "r", "t", "Enter")
    wait_for("the target", lambda: "Bitte geben Sie die Anzahl der Quadrate an" in host.row(5))
    host.keys("Enter")
    player = 1
    for row, col in MOVES:
        wait_for(f"player {player}'s turn", lambda: turn_of(host, player))
        same_screens(host, guest)
        side = host if player == 1 else guest
        if "Extra jetzt einsetzen" in host.row(23):
            side.keys("n")
            wait_for("the extra question to go",
                     lambda: "Extra jetzt einsetzen" not in host.row(23))
        if host_taps and player == 1:
            host.tap(row, col)
            host.tap(row, col)
        else:
            side.keys(*(["Down"] * (row - 1) + ["Right"] * (col - 1) + ["Enter"]))
        player = 3 - player
    wait_for("the result", lambda: "Spieler 1 : Sieger" in host.row(5))
    same_screens(host, guest)
    assert "Bert" in host.row(12), host.row(12)


def open_host(driver, base):
    driver.get(base + "/")
    driver.execute_script("return window.karomatik.ready")
    wait_for("the page", lambda: driver.execute_script(
        "return document.documentElement.dataset.ready === '1';"))
    # The control sits with the settings, reached by the keyboard as they are.
    driver.find_element("css selector", "#settings summary").click()
    button = driver.find_element("id", "friend")
    size = button.size
    assert size["width"] >= 48 and size["height"] >= 48, size
    button.click()
    host = Page(driver)
    wait_for("the waiting screen", lambda: "Warte auf Spieler 2" in host.row(10))
    return host


def hostile_peer(driver, base, channel):
    """A peer at the link who sends garbage where the reply belongs: the close code the relay
    ends him with."""
    driver.get(base + "/regeln.html")
    driver.execute_script(
        "window.peerEnd = null;"
        "const ws = new WebSocket(arguments[0]); ws.binaryType = 'arraybuffer';"
        "ws.onmessage = () => ws.send(new Uint8Array([1, 2, 3, 4, 5]));"
        "ws.onclose = (event) => { window.peerEnd = event.code; };",
        base.replace("http://", "ws://") + "/ws/join/" + channel)
    return wait_for("the hostile peer's end", lambda: driver.execute_script(
        "return window.peerEnd;"))


def test_terminal_guest(relay):
    base = relay.base
    with chromium() as driver, chromium() as other:
        host = open_host(driver, base)
        link = host.link()
        address, channel, code = link.group(1), link.group(2), link.group(3)
        violations = axe_violations(driver, AXE)
        assert violations == [], f"axe-core on the host's link: {violations}"
        assert hostile_peer(other, base, channel) == HOST_LEFT
        wrong = TerminalGuest(address, "tanne-tanne-tanne-tanne-1")
        try:
            wait_for("the wrong code's refusal", lambda: "Code ist falsch" in wrong.text())
        finally:
            wrong.close()
        wait_for("the guess counted", lambda: host.online()["wrongCodes"] == 1)
        guest = TerminalGuest(address, code)
        try:
            play_game(host, guest)
            violations = axe_violations(driver, AXE)
            assert violations == [], f"axe-core on the host's result: {violations}"
            # The guest goes: a fresh code, a new link; he joins again with it.
            guest.close()
            wait_for("the notice", lambda: AWAY in host.row(9))
            fresh = host.link(other_than=link.group(0))
            assert fresh.group(3) != code and fresh.group(3) in host.row(14), host.row(14)
            assert f"karomatik --join {address}" in host.row(12), host.row(12)
            guest = TerminalGuest(address, fresh.group(3))
            wait_for("the notice to go", lambda: AWAY not in host.row(9))
            same_screens(host, guest)
        finally:
            guest.close()
        errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
        assert not errors, f"errors in the host's console: {errors}"


def test_page_guest(relay):
    base = relay.base
    with chromium() as driver, chromium() as other:
        host = open_host(driver, base)
        link = host.link()
        other.get(link.group(0))
        guest = Page(other)
        host.listen()
        play_game(host, guest, host_taps=True)
        # The host hears what happened as a local game's player does, from his session.
        host.check_heard_the_game("host")
        # The guest's page closes; with the new link he is back in the same game.
        other.get("about:blank")
        wait_for("the notice", lambda: AWAY in host.row(9))
        fresh = host.link(other_than=link.group(0))
        other.get(fresh.group(0))
        wait_for("the notice to go", lambda: AWAY not in host.row(9))
        same_screens(host, guest)
        assert "Spieler 1 : Sieger" in guest.row(5), guest.row(5)
        # The relay goes and comes back: the host's page opens its channel there again, and
        # the guest joins with the link of the next fresh code.
        relay.kill()
        wait_for("the relay's loss told", lambda: host.online()["relayLost"])
        relay.restart()
        again = host.link(other_than=fresh.group(0))
        assert again.group(2) == link.group(2), "the channel changed"
        other.get("about:blank")
        other.get(again.group(0))
        wait_for("the notice to go", lambda: AWAY not in host.row(9))
        same_screens(host, guest)
        # The host ends the program (Enter on the result, Esc on the next name entry): the
        # guest's page hears his goodbye.
        host.keys("Enter")
        wait_for("player 1's name entry",
                 lambda: "Spieler 1, bitte geben Sie Ihren Namen ein !" in host.row(5))
        host.keys("Escape")
        wait_for("the host's end", lambda: "Das Programm ist beendet." in host.notice())
        wait_for("the guest's word of it",
                 lambda: "Der Gastgeber hat das Spiel beendet." in guest.notice())


def test_host_refused(_relay):
    """A relay that takes one channel from an address refuses the second host: his page says
    why, tries no more, and a key leaves for a game in this browser."""
    work = tempfile.mkdtemp(prefix="karomatik-relay-")
    relay, port = start_relay(RELAY, SITE, os.path.join(work, "relay.log"),
                              options=("--channels-per-address", "1"))
    base = f"http://127.0.0.1:{port}"
    try:
        with chromium() as driver, chromium() as other:
            first = open_host(driver, base)
            first.link()
            second = open_host(other, base)
            wait_for("the refusal told", lambda: TOO_MANY in second.notice())
            assert "neu aufgebaut" not in second.notice(), second.notice()
            assert not second.online()["link"], second.online()
            second.keys("Enter")
            wait_for("a game in this browser", lambda: second.js(
                "return document.documentElement.dataset.ready === '1' && !!window.karomatik &&"
                " !window.karomatik.online() && !location.hash;"))
    finally:
        relay.kill()
        relay.wait()
        shutil.rmtree(work, ignore_errors=True)


def main():
    return run_with_relay(RELAY, SITE, [test_terminal_guest, test_page_guest, test_host_refused])


if __name__ == "__main__":
    sys.exit(main())
