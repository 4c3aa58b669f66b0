#!/usr/bin/env python3
"""Plays the page in headless Chromium (Debian's chromium and chromedriver, with Selenium)
and checks it against the terminal game's screen model on the scripted console: the title,
the shared game scripts of tests/games (rows, colours per cell, the border, the tones), the
canvas drawing those colours, real key events, blinking, the scaling, the end and restart,
the computer answering, the transfer size, and no error in the browser's console (the
phone, touch, accessibility and offline tests are phone_test.py).

Usage: browser_test.py SITE_DIR SCREEN_REFERENCE
"""

import gzip
import os
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import chromium  # noqa: E402
import game_scripts  # noqa: E402
from selenium.webdriver.common.keys import Keys

SITE, REFERENCE = sys.argv[1], sys.argv[2]
CLOCK = "12:00:07"
SIZE_BUDGET = 300 * 1024
# The online part, loaded only when a player goes online (the QR encoder when a host shows
# his link), and its own budget.
ONLINE_FILES = {"karomatik_online.js", "karomatik_online.wasm", "qrcode.js"}
ONLINE_BUDGET = 150 * 1024
TIMEOUT = 15
PALETTE = game_scripts.PC_PALETTE
EXTRA_QUESTION = "Möchten Sie Ihr Extra jetzt einsetzen ?"
# Player 1 makes a square of (1,1) to (2,2) while player 2 plays along the bottom row.
WINNING_MOVES = [(1, 1), (9, 9), (1, 2), (9, 8), (2, 1), (9, 7), (2, 2)]


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


def reference(keys, level2=0):
    """The terminal game's screen after `keys`, from the scripted console, F2 giving a tip as
    at one terminal (and in the page)."""
    return game_scripts.reference(REFERENCE, CLOCK, keys, level2, hints=True)


def wait_until(what, condition):
    deadline = time.monotonic() + TIMEOUT
    while not condition():
        if time.monotonic() > deadline:
            raise Failure("timed out waiting for " + what)
        time.sleep(0.02)


class Page:
    def __init__(self, driver, base):
        self.driver, self.base = driver, base

    def open(self, query=""):
        self.open_at(CLOCK, query)

    def open_at(self, clock, query=""):
        # The settings a test chose stay out of the next (the page keeps them).
        self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
            "origin": self.base, "storageTypes": "local_storage"})
        self.driver.get(f"{self.base}/index.html?clock={clock}{query}")
        wait_until("the page to start", lambda: self.driver.execute_script(
            "return document.documentElement.dataset.ready === '1'"))

    def screen(self):
        return self.driver.execute_script("return window.karomatik.screen()")

    def press(self, *keys):
        """Presses the keys and waits until the game has answered them all."""
        self.driver.execute_script(
            "for (const key of arguments[0]) window.karomatik.press(key);"
            "return window.karomatik.settled();", list(keys))

    def settle(self):
        """Waits until the game has answered every key and tap sent so far."""
        self.driver.execute_script("return window.karomatik.settled()")

    def row(self, n):
        return self.screen()["rows"][n - 1]



def same_screen(page_screen, expected, what):
    for n, (got, want) in enumerate(zip(page_screen["rows"], expected["rows"]), 1):
        check(got == want, f"{what}: row {n} is {got!r}, the terminal shows {want!r}")
    for row in range(25):
        for col in range(80):
            cell = page_screen["cells"][row][col]
            got = [cell["fg"], cell["bg"], 1 if cell["blink"] else 0]
            want = expected["cells"][row][col]
            check(got == want, f"{what}: the colours of row {row + 1}, column {col + 1} are "
                               f"{got}, the terminal shows {want}")
    check(page_screen["border"] == expected["border"], f"{what}: the border colour")


def claim_keys(row, col, start=(1, 1)):
    """The keys that walk the cursor from `start` to the field and claim it (the cursor wraps
    round each edge)."""
    return ["Down"] * ((row - start[0]) % 9) + ["Right"] * ((col - start[1]) % 9) + ["Enter"]


def cursor_field(screen):
    """The field under the yellow cursor, if one shows it."""
    return next(((r, c) for r in range(1, 10) for c in range(1, 10)
                 if screen["cells"][2 * r + 2][4 * c - 1]["fg"] == 14), None)


def test_title(page):
    page.open()
    started = page.driver.execute_script("return window.karomatik.titleShownAt")
    check("Karomatik - das Quadratspiel für zwei Spieler" in page.row(23), "the title's banner")
    same_screen(page.screen(), reference([]), "the title")
    print(f"  title complete {started:.0f} ms after the page's start")


def test_sound(page):
    """A real key starts the sound; the switch above the screen stops it."""
    page.open()
    check(page.driver.execute_script("return window.karomatik.soundState()") == "off",
          "no sound before the first key")
    page.driver.find_element("css selector", "body").send_keys(" ")
    page.settle()
    wait_until("the sound to start", lambda: page.driver.execute_script(
        "return window.karomatik.soundState()") == "running")
    check("Spieler 1, bitte geben Sie Ihren Namen ein !" in page.row(5), "the key was taken")
    page.driver.find_element("css selector", "#settings summary").click()
    page.driver.find_element("id", "sound").click()
    wait_until("the sound to stop", lambda: page.driver.execute_script(
        "return window.karomatik.soundState()") == "off")
    # A letter at the focused switch goes to the game.
    page.driver.switch_to.active_element.send_keys("A")
    page.settle()
    check(page.row(7).strip() == "A-", f"the key after the switch: {page.row(7)!r}")


def test_shared_games(page):
    """The shared game scripts: at every check the page shows the scripted console's screen
    (every row, every cell's colours, the border) and has queued the same tones."""
    for script in game_scripts.scripts():
        page.open_at(script.clock)
        for number, (step, so_far) in enumerate(script.checks(), 1):
            page.press(*step)
            expected = game_scripts.reference(REFERENCE, script.clock, so_far, hints=True)
            same_screen(page.screen(), expected, f"{script.name}, check {number}")
            tones = page.driver.execute_script("return window.karomatik.tones()")
            got = [(tone["hz"], round(tone["ticks"], 3)) for tone in tones]
            want = [(hz, round(ticks, 3)) for hz, ticks in expected["tones"]]
            check(got == want, f"{script.name}, check {number}: the tones are {got}, "
                               f"the terminal queues {want}")
        check_canvas(page)
        if script.name == "win":
            check(len(want) > 0, "the won game sounds")
        print(f"  {script.name}: {number} screens")


def check_canvas(page):
    """Every blank and full-block cell shows its background or foreground on the canvas."""
    pixels = page.driver.execute_script("""
        const canvas = document.getElementById('screen');
        return Array.from(canvas.getContext('2d').getImageData(0, 0, canvas.width,
                                                                canvas.height).data);""")
    width = page.driver.execute_script("return document.getElementById('screen').width")
    places = page.driver.execute_script(
        "const places = [];"
        "for (let row = 1; row <= 25; row++) for (let col = 1; col <= 80; col++)"
        "  places.push(window.karomatik.cellPixels(row, col));"
        "return places;")
    screen = page.screen()
    checked = 0
    for row in range(25):
        for col in range(80):
            ch = screen["rows"][row][col]
            cell = screen["cells"][row][col]
            if ch == " ":
                colour = cell["bg"]
            elif ch == "█" and not cell["blink"]:
                colour = cell["fg"]
            else:
                continue
            place = places[row * 80 + col]
            x, y = place["x"] + place["width"] // 2, place["y"] + place["height"] // 2
            at = (y * width + x) * 4
            check(tuple(pixels[at:at + 3]) == PALETTE[colour],
                  f"the canvas at row {row + 1}, column {col + 1} shows "
                  f"{tuple(pixels[at:at + 3])}, not colour {colour}")
            checked += 1
    check(checked > 500, "enough cells drawn to compare")
    corner = tuple(pixels[0:3])
    check(corner == PALETTE[screen["border"]], "the border around the screen")


def canvas_colour(page, row, col):
    """The colour number the canvas shows in the middle of screen cell `row`, `col`."""
    rgb = tuple(page.driver.execute_script(
        "const r = window.karomatik.cellPixels(arguments[0], arguments[1]);"
        "return Array.from(document.getElementById('screen').getContext('2d')"
        ".getImageData(r.x + r.width / 2, r.y + r.height / 2, 1, 1).data.slice(0, 3));",
        row, col))
    return PALETTE.index(rgb) if rgb in PALETTE else rgb


def test_keyboard(page):
    """Real key events give the keys the terminal tests name; other keys stay the browser's."""
    page.open()
    body = page.driver.find_element("css selector", "body")
    body.send_keys(" ", "Anxn", Keys.BACKSPACE, Keys.BACKSPACE, "na", Keys.ENTER, "Bert",
                   Keys.ENTER, Keys.ARROW_RIGHT, Keys.ARROW_RIGHT, Keys.ARROW_LEFT, Keys.ENTER,
                   Keys.ARROW_DOWN, Keys.ARROW_RIGHT, Keys.ARROW_UP, Keys.ARROW_RIGHT, Keys.F1)
    page.settle()
    keys = ["Space", "A", "n", "x", "n", "BSpace", "BSpace", "n", "a", "Enter", "B", "e", "r",
            "t", "Enter", "Right", "Right", "Left", "Enter", "Down", "Right", "Up", "Right", "F1"]
    same_screen(page.screen(), reference(keys), "after typed keys and F1")
    body.send_keys(Keys.ESCAPE)
    page.settle()
    same_screen(page.screen(), reference(keys + ["Escape"]), "Esc closes the help")
    prevented = page.driver.execute_script("""
        const result = {};
        for (const [name, init] of [['ctrl+r', {key: 'r', ctrlKey: true}],
                                    ['alt+Left', {key: 'ArrowLeft', altKey: true}],
                                    ['Tab', {key: 'Tab'}], ['F5', {key: 'F5'}],
                                    ['Left', {key: 'ArrowLeft'}]]) {
          const event = new KeyboardEvent('keydown', Object.assign({cancelable: true,
                                                                    bubbles: true}, init));
          document.body.dispatchEvent(event);
          result[name] = event.defaultPrevented;
        }
        return result;""")
    check(prevented == {"ctrl+r": False, "alt+Left": False, "Tab": False, "F5": False,
                        "Left": True}, f"the keys the page takes from the browser: {prevented}")


def test_hint(page):
    """F2 in a claim, and the "Tipp" button: the cursor walks to the tip the terminal game
    gives at one keyboard (the field level 4 would claim), nothing is claimed, and the next
    key then acts as ever (Enter claims there)."""
    page.open()
    keys = ["Space", "Enter", "Enter", "Enter"]
    for move in WINNING_MOVES[:5]:
        keys += ["n", *claim_keys(*move)]  # "n" declines an extra, or is ignored
    keys.append("n")
    page.press(*keys)
    body = page.driver.find_element("css selector", "body")
    for how, give in (("F2", lambda: body.send_keys(Keys.F2)),
                      ("the Tipp button", lambda: page.driver.find_element(
                          "css selector", "button[data-key=F2]").click())):
        before = page.screen()
        board = page.driver.execute_script("return window.karomatik.status().board")
        give()
        expected = reference(keys + ["F2"])

        def shows_tip():
            try:
                same_screen(page.screen(), expected, f"the tip by {how}")
                return True
            except Failure:
                return False
        wait_until(f"the tip by {how}", shows_tip)
        check(cursor_field(page.screen()) != cursor_field(before), f"{how}: the cursor stayed")
        check(page.driver.execute_script("return window.karomatik.status().board") == board,
              f"{how}: a field was claimed")
        keys += ["F2", "Enter"]
        page.press("Enter")
        same_screen(page.screen(), reference(keys), f"Enter after the tip by {how}")
        keys.append("n")
        page.press("n")


def test_blink_and_scale(page):
    """Blinking cells alternate on the canvas (the target on the result screen); the screen
    fits the window in whole pixels."""
    page.open()
    page.press("Space", "Enter", "Enter", "Enter")
    for move in WINNING_MOVES:
        page.press("n", *claim_keys(*move))  # "n" declines an extra, or is ignored
    check("Spieler 1 : Sieger" in page.row(5), "the result screen")
    blinking = [(row + 1, col + 1) for row, cells in enumerate(page.screen()["cells"])
                for col, cell in enumerate(cells)
                if cell["blink"] and page.screen()["rows"][row][col] != " "]
    check(blinking, "the result blinks")
    row, col = blinking[0]
    cell = page.screen()["cells"][row - 1][col - 1]
    seen = set()
    deadline = time.monotonic() + 2
    while time.monotonic() < deadline and len(seen) < 2:
        seen.add(canvas_colour(page, row, col))
        time.sleep(0.05)
    check(seen == {cell["fg"], cell["bg"]}, f"a blinking cell shows {seen}")

    # Room for 2.3 dots a pixel, for less than one, and room limited by the height: the
    # screen fills the stage's width or height, drawn at the device's own pixels.
    for width, height in ((1600, 1200), (500, 420), (1900, 700)):
        page.driver.set_window_size(width, height)
        wait_until("the page to fit the window", lambda: page.driver.execute_script(
            "const c = document.getElementById('screen'), s = document.getElementById('stage');"
            "const ratio = window.devicePixelRatio;"
            "return c.clientWidth <= s.clientWidth && c.clientHeight <= s.clientHeight"
            " && Math.abs(c.width - c.clientWidth * ratio) < 1"
            " && (s.clientWidth - c.clientWidth < 0.1 * s.clientWidth"
            "     || s.clientHeight - c.clientHeight < 0.1 * s.clientHeight);"))
    page.driver.set_window_size(1280, 900)


def test_end_and_options(page):
    """Esc at the names ends the program, a key starts it anew; the opponent restarts it."""
    page.open()
    page.press("Space", "Escape")
    notice = page.driver.find_element("id", "notice")
    check("beendet" in notice.text, "the page says the program has ended")
    page.driver.find_element("css selector", "button[data-key='Escape']").click()
    page.settle()
    check("beendet" not in notice.text, "a key starts anew")
    same_screen(page.screen(), reference([]), "the title after the restart")
    page.driver.execute_script(
        "const select = document.getElementById('opponent'); select.value = '2';"
        "select.dispatchEvent(new Event('change'));")
    page.settle()
    same_screen(page.screen(), reference([], 2), "the title against the computer")
    page.press("Space", "A", "Enter")
    wait_until("the computer to type its name", lambda: "Computer" in " ".join(
        page.screen()["rows"]) or "Anzahl der Quadrate" in " ".join(page.screen()["rows"]))


def test_computer(page):
    """The computer answers in the page at every level, at levels 1 to 3 with the moves it
    makes in the terminal game for the same seed: its name, then its claims after two of
    ours. (Level 4 may reach its longest thought on a slow or busy machine and then choose
    otherwise, so only its answer to one claim is checked: its thoughts take whole seconds of
    the machine, which the other tests running beside this one need.)"""
    for level in range(1, 5):
        page.open(f"&computer={level}")
        keys = []
        claims = [(5, 5), (4, 4)] if level < 4 else [(5, 5)]
        # Against the computer a claim starts where the computer claimed: the keys to each
        # claim go from wherever the cursor stands once the extra question is declined.
        for step in (["Space", "A", "n", "n", "a", "Enter"], ["Enter"],
                     *(["n", claim] for claim in claims)):
            if isinstance(step[-1], tuple):
                page.press("n")
                step = ["n", *claim_keys(*step[-1], start=cursor_field(page.screen()))]
                page.press(*step[1:])
            else:
                page.press(*step)
            keys += step
            wait_until(f"the computer at level {level}", lambda: not page.driver.execute_script(
                "return window.karomatik.computerThinking()"))
            if level < 4:
                same_screen(page.screen(), reference(keys, level), f"level {level}, {keys[-3:]}")
        rows = page.screen()["rows"]
        check("Computer" in " ".join(rows), "the computer's name on the board")
        claimed = sum(page.screen()["cells"][2 * r + 2][4 * c - 1]["fg"] in (4, 12)
                      for r in range(1, 10) for c in range(1, 10))
        # Our next claim starts on the computer's last one, which the cursor covers.
        under_cursor = cursor_field(page.screen())
        claimed += under_cursor is not None and under_cursor not in claims
        check(claimed >= len(claims), f"the computer claimed {claimed} fields at level {level}")


def test_size():
    total = online = 0
    for name in sorted(os.listdir(SITE)):
        with open(os.path.join(SITE, name), "rb") as file:
            packed = len(gzip.compress(file.read(), 9))
        if name in ONLINE_FILES:
            online += packed
        else:
            total += packed
    print(f"  the page's files: {total} bytes compressed, its online part {online} more")
    check(total < SIZE_BUDGET, f"{total} bytes compressed, over {SIZE_BUDGET}")
    check(0 < online < ONLINE_BUDGET, f"the online part: {online} bytes, over {ONLINE_BUDGET}")


def main():
    tests = [test_title, test_sound, test_keyboard, test_shared_games, test_hint,
             test_blink_and_scale,
             test_end_and_options, test_computer]
    failures = chromium.run_tests(SITE, Page, tests)
    try:
        test_size()
        print("PASS test_size")
    except Failure:
        failures += 1
        print("FAIL test_size")
        traceback.print_exc()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
