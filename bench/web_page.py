#!/usr/bin/python3
"""Measures the page of the web build in headless Chromium: the bytes it transfers (as they
are and compressed with gzip -9), the time from the page's start to the first complete title
screen (over several fresh loads), how long the page takes to answer a key (from the key
sent to the game's thread to its answer drawn on the canvas, for every key of a scripted
game, twice),
the first key of a fresh load and a game's keys and taps as real input events (DevTools'
Input.dispatchKeyEvent and Input.dispatchTouchEvent, the sound on), from the event to the
frame that shows its answer, and, against the computer at levels 3 and 4, how long its turns
take and how long the page's own thread ever stands still meanwhile (the game runs in a
worker). The first load has nothing cached; the loads after it come from the service
worker's cache.

Usage: bench/web_page.py [SITE_DIR] [LOADS]    (SITE_DIR defaults to build-web/site)
Prints Markdown. Build the site first with scripts/build-web.sh. Needs a Python with selenium:
Debian's /usr/bin/python3 with python3-selenium, which another python3 hands the run to.
"""

import gzip
import os
import statistics
import sys
import time

try:
    import selenium  # noqa: F401
except ImportError:
    DEBIAN_PYTHON = "/usr/bin/python3"
    if os.path.realpath(sys.executable) != os.path.realpath(DEBIAN_PYTHON) and os.access(
        DEBIAN_PYTHON, os.X_OK
    ):
        os.execv(DEBIAN_PYTHON, [DEBIAN_PYTHON, *sys.argv])
    sys.exit("web_page.py: needs selenium: apt-get install python3-selenium, then run it with "
             "/usr/bin/python3")

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

SITE = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 20

# The keys of a game of target 1: title, two names, target, seven moves, result, Esc.
KEY_SCRIPT = """
const keys = ['Space', 'A', 'n', 'n', 'a', 'Enter', 'B', 'e', 'r', 't', 'Enter', 'Enter'];
const moves = [[1, 1], [9, 9], [1, 2], [9, 8], [2, 1], [9, 7], [2, 2]];
for (const [row, col] of moves) {
  keys.push('n');
  for (let i = 1; i < row; i++) keys.push('Down');
  for (let i = 1; i < col; i++) keys.push('Right');
  keys.push('Enter');
}
keys.push('x', 'Escape');
return (async () => {
  const times = [];
  for (const key of keys) {
    const start = performance.now();
    await window.karomatik.press(key);
    times.push(performance.now() - start);
  }
  return times;
})();
"""

# Watches the page's own thread while a person plays six moves against the computer: the
# longest gap between the callbacks of a 5 ms interval timer (how long the page stood still),
# and how long each of the computer's turns took, from our claim to its claim answered.
COMPUTER_WATCH = """
window.longestGap = 0;
let last = performance.now();
setInterval(() => {
  const now = performance.now();
  window.longestGap = Math.max(window.longestGap, now - last);
  last = now;
}, 5);
"""
COMPUTER_MOVES = [(5, 5), (4, 4), (6, 6), (3, 3), (7, 7), (2, 2)]


def computer_turns(driver, base, level):
    driver.get(f"{base}/index.html?clock=12:00:07&computer={level}")
    driver.execute_script("return window.karomatik.ready")
    press = ("for (const key of arguments[0]) window.karomatik.press(key);"
             "return window.karomatik.settled();")

    def settle():
        while driver.execute_script("return window.karomatik.computerThinking()"):
            time.sleep(0.005)

    driver.execute_script(press, ["Space", "A", "Enter"])
    settle()
    driver.execute_script(press, ["Enter"])
    driver.execute_script(COMPUTER_WATCH)
    turns = []
    for row, col in COMPUTER_MOVES:
        start = time.monotonic()
        driver.execute_script(press, ["n"] + ["Down"] * (row - 1) + ["Right"] * (col - 1)
                              + ["Enter"])
        settle()
        turns.append(time.monotonic() - start)
    return turns, driver.execute_script("return window.longestGap")


def real_key(driver, key, code, windows_code, text=None):
    for kind in ("keyDown", "keyUp"):
        event = {"type": kind if text or kind == "keyUp" else "rawKeyDown", "key": key,
                 "code": code, "windowsVirtualKeyCode": windows_code}
        if text and kind == "keyDown":
            event["text"] = text
        driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)


def frames_after(driver, count):
    """The page's key and tap frames once `count` of them are in."""
    while True:
        frames = driver.execute_script("return window.karomatik.keyFrames()")
        if len(frames) >= count:
            return frames
        time.sleep(0.005)


def real_input_frames(driver, base, loads, pause):
    """From a real event to its frame: the first key (Space on the title, which also starts
    the sound) of `loads` loads, `pause` seconds after the title, then in one game real cursor
    keys and taps on a phone."""
    first = []
    for load in range(loads):
        driver.get(f"{base}/index.html?clock=12:00:07&ton=1&first={load}")
        driver.execute_script("return window.karomatik.ready")
        time.sleep(pause)
        real_key(driver, " ", "Space", 32, " ")
        frame = frames_after(driver, 1)[0]
        first.append(frame["frame"] - frame["at"])
        while driver.execute_script("return window.karomatik.soundState()") != "running":
            time.sleep(0.005)
    driver.execute_script(
        "for (const key of ['Enter', 'Enter', 'Enter']) window.karomatik.press(key);"
        "return window.karomatik.settled();")
    keys = []
    for step in range(40):
        before = len(driver.execute_script("return window.karomatik.keyFrames()"))
        real_key(driver, *(("ArrowRight", "ArrowRight", 39) if step % 16 < 8
                           else ("ArrowLeft", "ArrowLeft", 37)))
        frame = frames_after(driver, before + 1)[-1]
        keys.append(frame["frame"] - frame["at"])
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
        "width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
    driver.get(f"{base}/index.html?clock=12:00:07&ton=1&touch=1")
    driver.execute_script("return window.karomatik.ready")
    driver.execute_script(
        "for (const key of ['Space', 'Enter', 'Enter', 'Enter']) window.karomatik.press(key);"
        "return window.karomatik.settled();")
    taps = []
    for step in range(40):
        row, col = 2 * (1 + step % 9) + 3, 4 * (1 + (step * 4) % 9)
        box = driver.execute_script("return window.karomatik.cellBox(arguments[0], arguments[1])",
                                    row, col)
        before = len(driver.execute_script("return window.karomatik.keyFrames()"))
        x, y = box["left"] + box["width"] / 2, box["top"] + box["height"] / 2
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchStart",
                                                            "touchPoints": [{"x": x, "y": y}]})
        driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": "touchEnd",
                                                            "touchPoints": []})
        frame = frames_after(driver, before + 1)[-1]
        taps.append(frame["frame"] - frame["at"])
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": False})
    return first, keys, taps


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * len(ordered)))]


def main():
    print("| file | bytes | gzip -9 |\n|---|---:|---:|")
    raw_total = packed_total = 0
    for name in sorted(os.listdir(SITE)):
        with open(os.path.join(SITE, name), "rb") as file:
            data = file.read()
        packed = len(gzip.compress(data, 9))
        raw_total += len(data)
        packed_total += packed
        print(f"| {name} | {len(data)} | {packed} |")
    print(f"| all | {raw_total} | {packed_total} |\n")

    with chromium.served_page(SITE) as (driver, base):
        titles = []
        for load in range(LOADS):
            # A query of its own for each load keeps the cache out of the page's start.
            driver.get(f"{base}/index.html?load={load}")
            driver.execute_script("return window.karomatik.ready")
            titles.append(driver.execute_script("return window.karomatik.titleShownAt"))
        at_once = real_input_frames(driver, base, 10, 0)[0]
        first, real_keys, taps = real_input_frames(driver, base, 10, 0.5)
        computer = {level: computer_turns(driver, base, level) for level in (3, 4)}
        keys = []
        for _ in range(2):
            driver.get(f"{base}/index.html?clock=12:00:07")
            driver.execute_script("return window.karomatik.ready")
            keys += driver.execute_script(KEY_SCRIPT)
    print(f"Title complete after the page's start: {titles[0]:.0f} ms on the first load (nothing "
          f"cached); the {LOADS - 1} loads after it (from the service worker's cache) median "
          f"{statistics.median(titles[1:]):.0f} ms, slowest {max(titles[1:]):.0f} ms.\n")
    print(f"The first key of a load as a real key event, the sound on, from the event to the "
          f"frame that shows its answer, {len(first)} loads each: half a second after the title "
          f"median {statistics.median(first):.1f} ms, slowest {max(first):.1f} ms; at once "
          f"with the title median {statistics.median(at_once):.1f} ms, slowest "
          f"{max(at_once):.1f} ms.\n")
    print(f"Real cursor keys in a game, event to frame, {len(real_keys)} keys: median "
          f"{statistics.median(real_keys):.1f} ms, slowest {max(real_keys):.1f} ms.\n")
    print(f"Real taps on a phone's board (390x844, three pixels to one), event to frame, "
          f"{len(taps)} taps: median {statistics.median(taps):.1f} ms, slowest "
          f"{max(taps):.1f} ms.\n")
    print(f"The first key of a load: {keys[0]:.2f} ms.\n")
    print(f"A key answered (sent to the answer drawn), {len(keys)} keys: median "
          f"{statistics.median(keys):.2f} ms, 99th percentile {percentile(keys, 0.99):.2f} ms, "
          f"slowest {max(keys):.2f} ms.\n")
    for level, (turns, gap) in computer.items():
        print(f"Against the computer at level {level}, six moves of ours: its longest turn "
              f"{max(turns):.2f} s (thought, walk and claim); the page's thread stood still "
              f"at most {gap:.1f} ms.\n")


if __name__ == "__main__":
    main()
