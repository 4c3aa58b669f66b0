#!/usr/bin/env python3
"""Makes docs/web.png from the real page: serves build-web/site on a loopback port, opens it
in headless Chromium, plays the game of scripts/screenshots.sh (the same clock, names,
target and moves, an offered extra declined) and takes a picture of the whole window.

Usage: scripts/web-screenshot.py [SITE_DIR] [OUT.png]   (build the site first with
scripts/build-web.sh)
"""

import functools
import http.server
import os
import shutil
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
OUT = sys.argv[2] if len(sys.argv) > 2 else "docs/web.png"
MOVES = [(3, 3), (5, 6), (3, 4), (5, 7), (4, 3), (6, 6), (4, 4), (6, 7), (7, 2), (2, 7),
         (8, 2), (2, 8), (7, 3), (1, 7), (8, 4), (1, 8)]
EXTRA_QUESTION = "Möchten Sie Ihr Extra jetzt einsetzen ?"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def main():
    handler = functools.partial(QuietHandler, directory=SITE)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="karomatik-shot-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--hide-scrollbars", "--force-device-scale-factor=1",
                     "--user-data-dir=" + profile):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        driver.set_window_size(1400, 1000)
        driver.get(f"http://127.0.0.1:{server.server_port}/index.html?clock=14:30:17")
        driver.execute_script("return window.karomatik.ready")

        def press(*keys):
            for key in keys:
                driver.execute_script("window.karomatik.press(arguments[0])", key)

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
        # A window where the page shows each of the screen's dots as 2x2 pixels.
        bars = driver.execute_script(
            "return document.querySelector('header').offsetHeight +"
            " document.querySelector('footer').offsetHeight;")
        extra = driver.execute_script(
            "return [window.outerWidth - window.innerWidth, window.outerHeight - window.innerHeight];")
        driver.set_window_size(2 * 672 + 16 + extra[0], 2 * 432 + bars + 16 + extra[1])
        driver.execute_script("window.dispatchEvent(new Event('resize'))")
        scale = driver.execute_script(
            "const c = document.getElementById('screen'); return c.clientWidth / c.width;")
        if scale != 2:
            raise SystemExit(f"the page drew the screen at {scale} pixels a dot, not 2")
        driver.save_screenshot(OUT)
        print(OUT)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    main()
