#!/usr/bin/env python3
"""Plays the page as a phone's player would, in headless Chromium with the phone emulated
(390x844 and 844x390 CSS pixels, three device pixels to one, touch) and real touch events
(DevTools' Input.dispatchTouchEvent): a whole game by touch in portrait with names typed
through the text field, the buttons' fixed places, Esc's confirmation, the layout at desktop
and phone sizes, the settings kept, the keys around the computer, the words for screen
readers (axe-core from the npm registry, the live region, the text view, patterns), the
service worker's offline start and the installability, a reload that goes on with the game.

Usage: phone_test.py SITE_DIR SCREEN_REFERENCE AXE_JS [TEST_NAME...]
"""

import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import game_scripts  # noqa: E402

SITE, REFERENCE, AXE = sys.argv[1], sys.argv[2], sys.argv[3]
CLOCK = "12:00:07"
TIMEOUT = 15
PORTRAIT, LANDSCAPE = (390, 844), (844, 390)
EXTRA_QUESTION = "Möchten Sie Ihr Extra jetzt einsetzen ?"
# Player 1 makes a square of (1,1) to (2,2) while player 2 plays along the bottom row.
WINNING_MOVES = [(1, 1), (9, 9), (1, 2), (9, 8), (2, 1), (9, 7), (2, 2)]
CONTROLS = "button, summary, select, input"


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def wait_until(what, condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


def claim_keys(row, col):
    return ["Down"] * (row - 1) + ["Right"] * (col - 1) + ["Enter"]


class Page:
    def __init__(self, driver, base):
        self.driver, self.base = driver, base

    def cdp(self, command, arguments=None):
        return self.driver.execute_cdp_cmd(command, arguments or {})

    def size(self, width, height, ratio=1.0, phone=False):
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": phone})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": phone, "maxTouchPoints": 5})

    def open(self, query="", keep_settings=False):
        if not keep_settings:
            self.cdp("Storage.clearDataForOrigin", {"origin": self.base,
                                                     "storageTypes": "local_storage"})
        self.driver.get(f"{self.base}/index.html?clock={CLOCK}{query}")
        self.wait_ready()

    def wait_ready(self):
        wait_until("the page to start", lambda: self.js(
            "return document.documentElement.dataset.ready === '1'"))

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def rows(self):
        return self.js("return window.karomatik.screen().rows")

    def row(self, n):
        return self.rows()[n - 1]

    def press(self, *keys):
        return self.js("let last; for (const key of arguments[0]) last = window.karomatik.press(key);"
                       "return last;", list(keys))

    def settle(self):
        self.js("return window.karomatik.settled()")

    def touch(self, x, y):
        self.cdp("Input.dispatchTouchEvent", {"type": "touchStart",
                                              "touchPoints": [{"x": x, "y": y}]})
        self.cdp("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def box(self, css):
        return self.js("const b = document.querySelector(arguments[0]).getBoundingClientRect();"
                       "return {left: b.left, top: b.top, width: b.width, height: b.height,"
                       " right: b.right, bottom: b.bottom};", css)

    def touch_element(self, css):
        b = self.box(css)
        self.touch(b["left"] + b["width"] / 2, b["top"] + b["height"] / 2)

    def touch_cell(self, row, col):
        b = self.js("return window.karomatik.cellBox(arguments[0], arguments[1])", row, col)
        self.touch(b["left"] + b["width"] / 2, b["top"] + b["height"] / 2)

    def key(self, key, code, windows_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": key, "code": code,
                                                "windowsVirtualKeyCode": windows_code})

    def controls(self):
        """Every visible control's place (CSS pixels), by its text or label."""
        return self.js("""
            const places = {};
            for (const element of document.querySelectorAll(arguments[0])) {
              const b = element.getBoundingClientRect();
              if (!element.checkVisibility()) continue;
              const name = element.getAttribute('aria-label') || element.textContent.trim()
                           || element.id;
              places[name] = [b.left, b.top, b.width, b.height,
                              getComputedStyle(element).visibility];
            }
            return places;""", CONTROLS)

    def notice(self):
        return self.js("return document.getElementById('notice').textContent")

    def errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]


def field_on_screen(page, row, col):
    """The screen cells of field `row`, `col`, and their size on the page in CSS pixels."""
    box = page.js("return window.karomatik.cellBox(arguments[0], arguments[1])",
                  2 * row + 3, 4 * col)
    return 4 * box["width"], 2 * box["height"]


def start_by_touch(page):
    """From the title to the game by touch alone: names typed in the text field, target 1."""
    page.touch_cell(12, 40)
    wait_until("the name entry and its field", lambda: "Spieler 1, bitte" in page.row(5) and
               page.js("return !document.getElementById('name-form').hidden"))
    page.touch_cell(12, 40)
    wait_until("the name field to take the focus", lambda: page.js(
        "return document.activeElement.id") == "name")
    page.cdp("Input.insertText", {"text": "Anna"})
    wait_until("the name typed", lambda: page.row(7).strip() == "Anna-")
    page.cdp("Input.insertText", {"text": "ä"})
    wait_until("the refused character named", lambda: "„ä“" in page.notice())
    check(page.row(7).strip() == "Anna-", "the game refused the ä")
    check(page.js("return document.getElementById('name').value") == "Anna",
          "the field shows the name as the game took it")
    page.touch_element("#name-form button")
    wait_until("player 2's name", lambda: page.js(
        "return !document.getElementById('name-form').hidden") and "Spieler 2" in page.row(10))
    page.touch_element("#name")
    page.cdp("Input.insertText", {"text": "Bert"})
    wait_until("player 2's name typed", lambda: page.row(12).strip() == "Bert-")
    page.touch_element("#name-form button")
    wait_until("the target", lambda: "Anzahl der Quadrate" in page.row(5))
    page.touch_element("button[data-key='Enter']")
    wait_until("the game", lambda: "Zu erreichender Score :   1" in page.row(2))


def test_portrait_game_by_touch(page):
    """A whole game by touch in portrait: fields of 36 px at least, every control 48 px at
    least and in the same place with and without the extra question."""
    page.size(*PORTRAIT, 3, True)
    page.open()
    start_by_touch(page)
    page.settle()
    check(page.js("return window.karomatik.split()"), "the board and the panel stacked")
    width, height = field_on_screen(page, 5, 5)
    check(width >= 36 and height >= 36, f"a field is {width}x{height} CSS px")
    places = page.controls()
    for name, (left, top, w, h, _) in places.items():
        check(w >= 48 and h >= 48, f"the control {name!r} is {w}x{h} CSS px")
    asked = 0
    for move in WINNING_MOVES:
        now = page.controls()
        check({k: v[:4] for k, v in now.items()} == {k: v[:4] for k, v in places.items()},
              f"the controls moved: {now} against {places}")
        if EXTRA_QUESTION in page.row(23):
            asked += 1
            check(now["J"][4] == "visible" and now["N"][4] == "visible", "J and N shown")
            page.touch_element("button[data-key='n']")
            wait_until("the extra declined", lambda: EXTRA_QUESTION not in page.row(23))
        else:
            check(now["J"][4] == "hidden" and now["N"][4] == "hidden", "J and N hidden")
        row, col = 2 * move[0] + 3, 4 * move[1]
        page.touch_cell(row, col)
        page.touch_cell(row, col)
        wait_until(f"the field {move} to be claimed", lambda: page.row(row)[col - 1] == "█"
                   and page.js("return window.karomatik.screen().cells")[row - 1][col - 1]["fg"]
                   in (2, 4, 10, 12))
    check(asked > 0, "the extra question came at least once")
    wait_until("the result", lambda: "Spieler 1 : Sieger" in page.row(5))
    check("Anna" in page.row(7), "the winner's name under the result")


def test_esc_on_touch_needs_confirmation(page):
    page.size(*PORTRAIT, 3, True)
    page.open()
    page.press("Space", "A", "Enter", "B", "Enter", "Enter")
    page.settle()
    game = page.rows()
    page.touch_element("#escape")
    wait_until("Esc to ask for a second tap", lambda: page.js(
        "return document.getElementById('escape').classList.contains('confirming')"))
    page.settle()
    check(page.rows() == game, "one tap on Esc leaves the game as it was")
    wait_until("the question to lapse", lambda: not page.js(
        "return document.getElementById('escape').classList.contains('confirming')"), 8)
    page.touch_element("#escape")
    wait_until("Esc to ask again", lambda: page.js(
        "return document.getElementById('escape').classList.contains('confirming')"))
    page.touch_element("#escape")
    wait_until("Esc to lead to the names", lambda: "Spieler 1, bitte" in page.row(5))
    # The keyboard's Esc is the game's at once: on the name entry it ends the program.
    page.key("Escape", "Escape", 27)
    wait_until("the end", lambda: "beendet" in page.notice())


def test_layout_never_overlaps(page):
    """The notice, the screen and the bars never overlap; every dot is drawn at the device's
    size, so two cells of the same character look the same to the pixel."""
    for width, height, ratio, phone in ((1280, 800, 1.66, False), (800, 600, 1, False),
                                        (1366, 768, 1, False), (*LANDSCAPE, 3, True),
                                        (*PORTRAIT, 3, True)):
        page.size(width, height, ratio, phone)
        page.open()
        page.press("Space", "A", "Enter", "B", "Enter", "Enter")
        page.settle()
        boxes = {name: page.box(css) for name, css in (
            ("screen", "#screen"), ("notice", "#notice"), ("top", "#top"), ("keys", ".keys"),
            ("stage", "#stage"))}
        for a, b in (("screen", "notice"), ("screen", "top"), ("screen", "keys"),
                     ("notice", "keys"), ("notice", "top")):
            A, B = boxes[a], boxes[b]
            apart = (A["right"] <= B["left"] + 0.5 or B["right"] <= A["left"] + 0.5 or
                     A["bottom"] <= B["top"] + 0.5 or B["bottom"] <= A["top"] + 0.5)
            check(apart, f"{a} and {b} overlap at {width}x{height}: {A} {B}")
        s, stage = boxes["screen"], boxes["stage"]
        check(s["left"] >= stage["left"] - 0.5 and s["right"] <= stage["right"] + 0.5 and
              s["top"] >= stage["top"] - 0.5 and s["bottom"] <= stage["bottom"] + 0.5,
              f"the screen leaves its place at {width}x{height}")
        check(s["right"] <= width + 0.5 and s["bottom"] <= height + 0.5, "the screen in view")
        backing = page.js("const c = document.getElementById('screen');"
                          "return [c.width, c.height, c.getBoundingClientRect().width,"
                          " c.getBoundingClientRect().height];")
        check(abs(backing[0] - backing[2] * ratio) < 1 and abs(backing[1] - backing[3] * ratio) < 1,
              f"the canvas is drawn at the device's size at {width}x{height}: {backing}")
        same = page.js("""
            const c = document.getElementById('screen').getContext('2d');
            const look = (row, col) => {
              const r = window.karomatik.cellPixels(row, col);
              return Array.from(c.getImageData(r.x, r.y, r.width, r.height).data).join();
            };
            return [look(4, 4) === look(4, 32), look(5, 3) === look(21, 3),
                    look(6, 7) === look(20, 35)];""")
        check(same == [True, True, True], f"frame lines differ from cell to cell at "
                                          f"{width}x{height}: {same}")
        page.press("Escape", "Escape")
        wait_until("the end", lambda: "beendet" in page.notice())

        # The layout follows the frame that shows the notice.
        def notice_placed():
            n, keys = page.box("#notice"), page.box(".keys")
            return ((n["bottom"] <= keys["top"] + 0.5 or n["right"] <= keys["left"] + 0.5) and
                    n["top"] >= page.box("#screen")["bottom"] - 0.5)
        wait_until(f"the notice under the keys and below the screen at {width}x{height}",
                   notice_placed)


def test_settings_kept(page):
    """Opponent, sound and patterns in the address and in local storage; mid-game a new
    opponent asks first; the opponent list takes its cursor keys without a restart."""
    page.size(1280, 800)
    page.open()
    page.js("const s = document.getElementById('opponent'); s.value = '2';"
            "s.dispatchEvent(new Event('change'));")
    page.js("document.getElementById('sound').click()")
    wait_until("the address", lambda: "computer=2" in page.driver.current_url and
               "ton=0" in page.driver.current_url)
    page.driver.get(f"{page.base}/index.html")
    page.wait_ready()
    check(page.js("return [document.getElementById('opponent').value,"
                  " document.getElementById('sound').checked]") == ["2", False],
          "the settings came back from local storage")
    page.press("Space", "A")
    page.settle()
    names = page.rows()
    # Down in the focused list picks the next level and asks before it restarts.
    page.js("document.getElementById('settings').open = true;"
            "document.getElementById('opponent').focus()")
    page.key("ArrowDown", "ArrowDown", 40)
    wait_until("the question", lambda: page.js(
        "return !document.getElementById('restart').hidden"))
    check(page.js("return document.getElementById('opponent').value") == "3", "level 3 picked")
    page.settle()
    check(page.rows() == names, "the game goes on while the question stands")
    page.js("document.getElementById('restart-no').click()")
    check(page.js("return document.getElementById('opponent').value") == "2", "level 2 kept")
    page.settle()
    check(page.rows() == names, "kept playing")
    page.js("const s = document.getElementById('opponent'); s.value = '0';"
            "s.dispatchEvent(new Event('change'));")
    page.js("document.getElementById('restart-yes').click()")
    wait_until("the title anew", lambda: "Karomatik - das Quadratspiel" in page.row(23))
    check("computer=0" in page.driver.current_url, "the address follows")
    # A focused button keeps Enter and Space, and lets the cursor keys through to the game.
    page.press("Space", "Enter", "Enter", "Enter")
    page.settle()
    page.js("document.getElementById('help').focus()")
    page.key("ArrowRight", "ArrowRight", 39)
    page.settle()
    check(page.js("return window.karomatik.status().cursor") == [1, 2],
          "the cursor key at the focused button moved the cursor")


def test_keys_around_the_computer(page):
    """Keys for the target typed while the computer types its name are kept for the target;
    Esc during the computer's move leads to the names, as in the terminal."""
    page.size(1280, 800)
    page.open("&computer=1")
    page.press("Space", "A", "Enter")
    check(page.js("return window.karomatik.computerThinking()"), "the computer types its name")
    results = [page.js("return window.karomatik.press(arguments[0])", key)
               for key in ("Right", "Right", "Enter")]
    check(results == ["queued"] * 3, f"the keys wait for the person's turn: {results}")
    wait_until("the game", lambda: "Zu erreichender Score" in page.row(2), 20)
    check("Zu erreichender Score :   3" in page.row(2), f"the keys typed ahead: {page.row(2)!r}")
    page.press("n", *claim_keys(5, 5))
    # Its move, not its extra question (which takes J or N alone, from a person as well).
    wait_until("the computer's move", lambda: page.js(
        "return window.karomatik.computerThinking() && window.karomatik.status().topic === 3"))
    check(page.js("return window.karomatik.press('Escape')") is True, "Esc taken")
    wait_until("the names after Esc", lambda: "Spieler 1, bitte" in page.row(5))


def test_reload_goes_on(page):
    """A reload mid-game against the computer goes on with the same game, from the record of
    the game under way; a record that no longer holds starts anew and says so."""
    page.size(1280, 800)
    page.open("&computer=1")
    page.press("Space", "A", "Enter")
    wait_until("the target", lambda: "Anzahl der Quadrate" in page.row(5), 20)
    page.press("Right", "Enter")
    for move in ((5, 5), (3, 3)):
        page.press("n", *claim_keys(*move))
        page.settle()
        wait_until("the computer's claim", lambda: not page.js(
            "return window.karomatik.computerThinking()"), 20)
    page.settle()
    game = ("const s = window.karomatik.status();"
            "return [s.board, s.scores, s.target, s.currentPlayer, s.names, s.topic];")
    before = page.js(game)
    check(sum(value != 0 for value in before[0]) >= 4, "fields claimed before the reload")
    page.driver.refresh()
    page.wait_ready()
    page.settle()
    check(page.js(game) == before, f"the game goes on after the reload: {page.js(game)}")
    check("geht weiter" in page.notice(), f"the page says so: {page.notice()!r}")
    check("Computer" in page.row(12) and "Zu erreichender Score :   2" in page.row(2),
          "the game screen with its names and target")
    page.press("n", *claim_keys(7, 7))
    wait_until("the claim after the reload", lambda: page.row(17)[27] == "█")
    wait_until("the computer's answer", lambda: not page.js(
        "return window.karomatik.computerThinking()"), 20)
    page.settle()
    page.js("const run = JSON.parse(localStorage.getItem('karomatik.run'));"
            "run.record = run.record.replace(/zug \\d,\\d/, 'zug 0,0');"
            "localStorage.setItem('karomatik.run', JSON.stringify(run));")
    page.driver.refresh()
    page.wait_ready()
    wait_until("a new start", lambda: "Karomatik - das Quadratspiel" in page.row(23))
    check("nicht fortsetzen" in page.notice(), f"the page says so: {page.notice()!r}")


def run_axe(page, what):
    result = chromium.axe_violations(page.driver, AXE)
    check(result == [], f"axe-core on {what}: {result}")


def announced(page, text):
    wait_until(f"the live region to say {text!r}", lambda: text in page.js(
        "return window.karomatik.announced()"))


def test_accessible(page):
    """No violation axe-core finds on the title, the game and the result; the live region
    tells claims, squares and the score; the text view tells the fields apart."""
    page.size(1280, 800)
    page.open()
    page.settle()
    text = page.js("return document.getElementById('screen-text').textContent")
    check("Titelbild: Karomatik" in text and "▓" not in text, f"the title in words: {text!r}")
    run_axe(page, "the title")
    page.press("Space", *"Anna", "Enter", *"Bert", "Enter", "Enter")
    announced(page, "Anna ist am Zug")
    page.press("n", *claim_keys(1, 1))
    announced(page, "Anna besetzt Reihe 1, Spalte 1.")
    announced(page, "Bert ist am Zug")
    run_axe(page, "the game")
    for move in WINNING_MOVES[1:]:
        page.press("n", *claim_keys(*move))
        if move == (2, 2):
            break
    page.settle()
    announced(page, "Anna wertet ein Quadrat.")
    announced(page, "Stand: Anna 1, Bert 0.")
    announced(page, "Ergebnis: Spieler 1 : Sieger Anna")
    cells = page.js("return Array.from(document.querySelectorAll('#screen-text td:not(:first-child)'))"
                    ".map((td) => td.textContent)")
    check(len(cells) == 81, "a table of the 81 fields")
    check(cells[0] == "hell, Anna" and cells[80].startswith("dunkel, Bert") and
          cells[40].startswith("leer"), f"the fields told apart: {cells[0]!r} {cells[80]!r}")
    run_axe(page, "the result")
    page.js("document.getElementById('settings').open = true;"
            "const s = document.getElementById('opponent'); s.value = '3';"
            "s.dispatchEvent(new Event('change'));")
    run_axe(page, "the settings asking whether to start anew")
    page.js("document.getElementById('settings').open = false")
    wait_until("the question gone with the settings", lambda: page.js(
        "return document.getElementById('restart').hidden &&"
        " document.getElementById('opponent').value === '0'"))
    # Player 2's fields in a pattern, as the terminal's --patterns draws them.
    page.open("&muster=1")
    page.press("Space", "Enter", "Enter", "Enter", "n", *claim_keys(1, 1), "n",
               *claim_keys(1, 2))
    page.settle()
    check(page.row(5)[3:10] == "███│▓▓▓", f"player 2's field shaded: {page.row(5)!r}")


def test_offline_and_installable(page):
    """The manifest and the service worker make the page installable; once visited it starts
    with the server stopped. (Runs last: it stops the server.)"""
    page.size(1280, 800)
    page.open()
    wait_until("the service worker", lambda: page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "navigator.serviceWorker.ready.then(() => done(!!navigator.serviceWorker.controller"
        " || true));"))
    errors = page.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], f"installability errors: {errors}")
    icon = page.driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "fetch(document.querySelector('link[rel=icon]').href)"
        ".then((r) => r.text().then((t) => done([r.status, t.slice(0, 200)])));")
    check(icon[0] == 200 and "<svg" in icon[1], "a real favicon")
    page.driver.stop_server()
    page.driver.get(f"{page.base}/index.html?clock={CLOCK}")
    page.wait_ready()
    same = game_scripts.reference(REFERENCE, CLOCK, [], 0)["rows"]
    check(page.rows() == same, "the title from the cache, without the server")
    page.press("Space", "A")
    page.settle()
    check(page.row(7).strip() == "A-", "the game runs offline")
    page.driver.get("file://" + os.path.abspath(os.path.join(SITE, "index.html")))
    wait_until("the message for a file", lambda: "Webserver" in page.js(
        "return document.getElementById('loading').textContent"))
    # Chromium itself logs that a file may not load the manifest; nothing else may fail.
    others = [e for e in page.errors() if "webmanifest" not in e["message"]]
    check(others == [], f"errors on the file: {others}")


def test_new_version_takes_over(page):
    """A new build of a page the service worker keeps takes over at the next visit: the page
    the old cache served loads anew once, and a game under way goes on. (On a copy of the
    site, which the test changes.)"""
    page.size(1280, 800)
    page.open()
    page.driver.execute_async_script("const done = arguments[arguments.length - 1];"
                                     "navigator.serviceWorker.ready.then(() => done(1));")
    page.open(keep_settings=True)
    check(page.js("return !!navigator.serviceWorker.controller"), "served by the cache")
    page.press("Space", "A", "Enter", "B", "Enter", "Enter", "n", "Enter")
    page.settle()
    before = page.rows()
    for name, old, new in (("index.html", "<title>Karomatik</title>", "<title>Karomatik 2</title>"),
                           ("service-worker.js", 'const VERSION = "', 'const VERSION = "2')):
        path = os.path.join(page.site, name)
        with open(path, encoding="utf-8") as file:
            text = file.read()
        with open(path, "w", encoding="utf-8") as file:
            file.write(text.replace(old, new))
    page.driver.get(f"{page.base}/index.html?clock={CLOCK}")
    wait_until("the new version", lambda: page.js(
        "return document.title === 'Karomatik 2' &&"
        " document.documentElement.dataset.ready === '1'"), 30)
    page.settle()
    check(page.rows() == before, "the game goes on in the new version")


def main():
    tests = [test_portrait_game_by_touch, test_esc_on_touch_needs_confirmation,
             test_layout_never_overlaps, test_settings_kept, test_keys_around_the_computer,
             test_reload_goes_on, test_accessible, test_offline_and_installable]
    if len(sys.argv) > 4:
        tests = [test for test in tests if test.__name__ in sys.argv[4:]]
    failures = chromium.run_tests(SITE, Page, tests)
    if len(sys.argv) <= 4 or "test_new_version_takes_over" in sys.argv[4:]:
        with tempfile.TemporaryDirectory(prefix="karomatik-site-") as copy:
            site = os.path.join(copy, "site")
            shutil.copytree(SITE, site)

            def make_page(driver, base):
                made = Page(driver, base)
                made.site = site
                return made

            failures += chromium.run_tests(site, make_page, [test_new_version_takes_over])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
