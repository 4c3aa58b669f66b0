"""Headless Chromium for the page's tests, benchmark and screenshot: Debian's chromium and
chromedriver through Selenium, and the page's folder served on a loopback port."""

import functools
import http.server
import os
import shutil
import tempfile
import threading
import time
import traceback
from contextlib import contextmanager

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


@contextmanager
def chromium(window="1280,900", extra_arguments=()):
    """A headless browser of its own profile; it ends with the block."""
    profile = tempfile.mkdtemp(prefix="karomatik-chromium-")
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for argument in ("--headless", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--window-size={window}", "--user-data-dir=" + profile,
                     *extra_arguments):
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    try:
        yield driver
    finally:
        driver.quit()
        shutil.rmtree(profile, ignore_errors=True)


@contextmanager
def served_page(site, window="1280,900", extra_arguments=()):
    """A browser and the address of `site` served on 127.0.0.1; both end with the block."""
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()

    def stop_server():
        server.shutdown()
        server.server_close()

    try:
        with chromium(window, extra_arguments) as driver:
            # The offline tests stop the server while the browser stays.
            driver.stop_server = stop_server
            yield driver, f"http://127.0.0.1:{server.server_port}"
    finally:
        server.shutdown()


def wait_for(what, check, timeout=30):
    """Waits until `check()` gives a true value and returns it."""
    deadline = time.monotonic() + timeout
    while True:
        value = check()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"waited in vain for {what}")
        time.sleep(0.05)


def axe_violations(driver, axe_js):
    """What axe-core (the script at `axe_js`) finds wrong on the page now, one line each."""
    if not driver.execute_script("return !!window.axe"):
        with open(axe_js, encoding="utf-8") as file:
            driver.execute_script(file.read())
    return driver.execute_async_script(
        "const done = arguments[arguments.length - 1];"
        "axe.run(document, {resultTypes: ['violations']})"
        ".then((r) => done(r.violations.map((v) => v.id + ': ' + v.nodes.map((n) => n.html)"
        ".join(' | '))), (e) => done(['axe failed: ' + e]));")


def run_tests(site, make_page, tests):
    """Runs each test on one page of one browser, printing PASS or FAIL; a test fails too when
    the browser's console logged an error meanwhile. Returns how many failed."""
    failures = 0
    with served_page(site) as (driver, base):
        page = make_page(driver, base)
        for test in tests:
            try:
                test(page)
                errors = [entry for entry in driver.get_log("browser")
                          if entry["level"] == "SEVERE"]
                if errors:
                    raise AssertionError(f"errors in the browser's console: {errors}")
                print(f"PASS {test.__name__}")
            except Exception:
                failures += 1
                print(f"FAIL {test.__name__}")
                traceback.print_exc()
    return failures
