#!/usr/bin/env python3
"""Makes docs/web.png from the real page: serves build-web/site on a loopback port, opens it
in headless Chromium, plays the game of scripts/screenshots.sh (the same clock, names,
target and moves, an offered extra declined) and takes a picture of the whole window. With
--phone the window is a phone's, 390x844 CSS pixels (--phone=landscape: 844x390) at two
device pixels to one, as docs/web-portrait.png and docs/web-landscape.png show it.

Usage: scripts/web-screenshot.py [--phone[=landscape]] [SITE_DIR] [OUT.png]   (build the site
first with scripts/build-web.sh)
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import chromium  # noqa: E402

PHONE = next((arg.partition("=")[2] or "portrait" for arg in sys.argv[1:]
              if arg.startswith("--phone")), None)
ARGS = [arg for arg in sys.argv[1:] if not arg.startswith("--phone")]
SITE = ARGS[0] if ARGS else "build-web/site"
OUT = ARGS[1] if len(ARGS) > 1 else f"docs/web-{PHONE}.png" if PHONE else "docs/web.png"
MOVES = [(3, 3), (5, 6), (3, 4), (5, 7), (4, 3), (6, 6), (4, 4), (6, 7), (7, 2), (2, 7),
         (8, 2), (2, 8), (7, 3), (1, 7), (8, 4), (1, 8)]
EXTRA_QUESTION = "Möchten Sie Ihr Extra jetzt einsetzen ?"


def main():
    with chromium.served_page(SITE, "1400,1000", ("--hide-scrollbars",
                                                  "--force-device-scale-factor=1")) as (driver,
                                                                                        base):
        driver.set_window_size(1400, 1000)
        if PHONE:
            width, height = (390, 844) if PHONE == "portrait" else (844, 390)
            driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 2, "mobile": True})
            driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True})
        driver.get(f"{base}/index.html?clock=14:30:17")
        driver.execute_script("return window.karomatik.ready")

        def press(*keys):
            driver.execute_script("for (const key of arguments[0]) window.karomatik.press(key);"
                                  "return window.karomatik.settled();", list(keys))

        def row(n):
            return driver.execute_script("return window.karomatik.screen().rows")[n - 1]

        press("Space", *"Anna", "Enter", *"Bernd", "Enter", "Right", "Right", "Right", "Right",
              "Enter")
        for field_row, field_col in MOVES:
            if EXTRA_QUESTION in row(23):
                press("n")
            press(*["Down"] * (field_row - 1), *["Right"] * (field_col - 1), "Enter")
        if EXTRA_QUESTION in row(23):
            press("n")
        if PHONE:
            driver.save_screenshot(OUT)
            print(OUT)
            return
        # A window where the page shows each of the screen's dots as 2x2 pixels: cells of
        # 16x32 pixels, and a border of one cell's width around them.
        bars = driver.execute_script(
            "return document.querySelector('header').offsetHeight +"
            " document.querySelector('footer').offsetHeight +"
            " document.getElementById('notice').offsetHeight;")
        extra = driver.execute_script("return [window.outerWidth - window.innerWidth,"
                                      " window.outerHeight - window.innerHeight];")
        driver.set_window_size(82 * 16 + 16 + extra[0], 52 * 16 + bars + 16 + extra[1])
        driver.execute_script("window.dispatchEvent(new Event('resize'))")
        width = driver.execute_script("return document.getElementById('screen').width")
        if width != 82 * 16:
            raise SystemExit(f"the page drew the screen {width} pixels wide, not {82 * 16}")
        driver.save_screenshot(OUT)
        print(OUT)


if __name__ == "__main__":
    main()
