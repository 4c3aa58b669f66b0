#!/usr/bin/env python3
"""Measures the page of the web build in headless Chromium: the bytes it transfers (as they
are and compressed with gzip -9), the time from the page's start to the first complete title
screen (over several fresh loads), and how long the page takes to answer a key (keydown
handler to the canvas drawn, for every key of a scripted game, twice).

Usage: bench/web_page.py [SITE_DIR] [LOADS]    (SITE_DIR defaults to build-web/site)
Prints Markdown. Build the site first with scripts/build-web.sh.
"""

import functools
import gzip
import http.server
import os
import shutil
import statistics
import sys
import tempfile
import threading

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = sys.argv[1] if len(sys.argv) > 1 else "build-web/site"
LOADS = int(sys.argv[2]) if len(sys.argv) > 2 else 20

# The keydown events of a game of target 1: title, two names, target, seven moves.
KEY_SCRIPT = """
const keys = [' ', 'A', 'n', 'n', 'a', 'Enter', 'B', 'e', 'r', 't', 'Enter', 'Enter'];
const moves = [[1, 1], [9, 9], [1, 2], [9, 8], [2, 1], [9, 7], [2, 2]];
for (const [row, col] of moves) {
  keys.push('n');
  for (let i = 1; i < row; i++) keys.push('ArrowDown');
  for (let i = 1; i < col; i++) keys.push('ArrowRight');
  keys.push('Enter');
}
keys.push('x', 'Escape');
const times = [];
for (const key of keys) {
  const start = performance.now();
  document.dispatchEvent(new KeyboardEvent('keydown', {key, bubbles: true}));
  times.push(performance.now() - start);
}
return times;
"""


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--window-size=1280,900", "--user-data-dir=" + profile):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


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

    handler = functools.partial(QuietHandler, directory=SITE)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="karomatik-bench-")
    driver = browser(profile)
    try:
        titles = []
        for load in range(LOADS):
            # A query of its own for each load keeps the cache out of the page's start.
            driver.get(f"http://127.0.0.1:{server.server_port}/index.html?load={load}")
            driver.execute_script("return window.karomatik.ready")
            titles.append(driver.execute_script("return window.karomatik.titleShownAt"))
        keys = []
        for _ in range(2):
            driver.get(f"http://127.0.0.1:{server.server_port}/index.html?clock=12:00:07")
            driver.execute_script("return window.karomatik.ready")
            keys += driver.execute_script(KEY_SCRIPT)
    finally:
        driver.quit()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"Title complete after the page's start: {titles[0]:.0f} ms on the first load (nothing "
          f"cached); the {LOADS - 1} loads after it (module cached) median "
          f"{statistics.median(titles[1:]):.0f} ms, slowest {max(titles[1:]):.0f} ms.\n")
    print(f"The first key of a load: {keys[0]:.2f} ms.\n")
    print(f"A key answered (keydown to canvas drawn), {len(keys)} keys: median "
          f"{statistics.median(keys):.2f} ms, 99th percentile {percentile(keys, 0.99):.2f} ms, "
          f"slowest {max(keys):.2f} ms.")


if __name__ == "__main__":
    main()
