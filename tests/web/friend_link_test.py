#!/usr/bin/env python3
"""The panel with a friend's link (friend_link.js) as a host sees it, on the page as the relay
serves it (its Content-Security-Policy in force): the link as text, "Link kopieren" putting
it on the clipboard by mouse and by keyboard, the QR code read back from a screenshot by a
real decoder (zbarimg) for a link as the relay makes it and a long one, the button at least
48x48 CSS pixels, nothing axe-core finds wrong, and the panel gone when hidden.

Usage: friend_link_test.py KAROMATIK_RELAY SITE AXE_JS
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from chromium import axe_violations, chromium, wait_for  # noqa: E402
from relay_process import start_relay  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

RELAY, SITE, AXE = sys.argv[1:4]
# A link as the relay hands it out (channel and code in the fragment), and one far longer: a
# relay behind a long address, which needs a QR code of a high version.
LINKS = [
    "http://127.0.0.1:8443/#0f3c5a7e9b1d2f4a6c8e0b2d4f6a8c0e-amsel-birke-dachs-ecke-42",
    "https://spiele.ein-sehr-langer-name-fuer-einen-relay-server.example.org:44321/karomatik/"
    "freunde/abend/#" + "9a" * 16 + "-kranich-lerche-meise-nachtigall-rotkehlchen-917",
]


def show(driver, url):
    """Shows the panel for `url` in a container of the test's own, once the QR is drawn."""
    driver.execute_async_script(
        "const [url, done] = arguments;"
        "let box = document.getElementById('test-link-box');"
        "if (!box) {"
        "  box = document.createElement('div'); box.id = 'test-link-box';"
        "  Object.assign(box.style, {position: 'fixed', top: '0', left: '0', zIndex: '5'});"
        "  document.body.appendChild(box);"
        "}"
        "showFriendLink(box, url).then(() => done(), (e) => done(String(e)));", url)
    return driver.find_element(By.CSS_SELECTOR, "#test-link-box .friend-link")


def decoded(panel, work):
    """What zbarimg reads in a screenshot of the panel's QR code."""
    path = os.path.join(work, "qr.png")
    panel.find_element(By.CSS_SELECTOR, "canvas").screenshot(path)
    result = subprocess.run(["zbarimg", "--quiet", "--raw", path], capture_output=True,
                            text=True, check=False)
    assert result.returncode == 0, f"zbarimg read no QR code: {result.stderr}"
    return result.stdout.rstrip("\n")


def clipboard(driver):
    return driver.execute_async_script(
        "const done = arguments[0];"
        "navigator.clipboard.readText().then(done, (e) => done('refused: ' + e));")


def test_panel(driver, base, work):
    driver.get(base + "/")
    driver.execute_async_script("window.karomatik.ready.then(arguments[0]);")
    origin = re.match(r"https?://[^/]+", base).group(0)
    driver.execute_cdp_cmd("Browser.grantPermissions", {
        "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
    for url in LINKS:
        panel = show(driver, url)
        assert panel.find_element(By.CSS_SELECTOR, ".friend-link-text").text == url
        assert decoded(panel, work) == url, f"the QR code does not hold {url}"
        assert len(driver.find_elements(By.CSS_SELECTOR, "#test-link-box .friend-link")) == 1
    version = int(panel.find_element(By.CSS_SELECTOR, "canvas").get_attribute("data-version"))
    assert version >= 10, f"the long link needed only version {version}"

    copy = panel.find_element(By.XPATH, ".//button[text()='Link kopieren']")
    size = copy.size
    assert size["width"] >= 48 and size["height"] >= 48, f"the copy button is {size}"
    said = panel.find_element(By.CSS_SELECTOR, "[role=status]")
    driver.execute_script("navigator.clipboard.writeText('');")
    copy.click()
    wait_for("the copy by click", lambda: clipboard(driver) == LINKS[-1])
    assert said.text == "Der Link ist kopiert."
    # By keyboard: Tab reaches the button, Enter presses it.
    driver.execute_script("navigator.clipboard.writeText(''); arguments[0].textContent = '';"
                          "arguments[1].focus();", said,
                          panel.find_element(By.CSS_SELECTOR, ".friend-link-text"))
    for _ in range(10):
        if driver.switch_to.active_element == copy:
            break
        driver.switch_to.active_element.send_keys(Keys.TAB)
    assert driver.switch_to.active_element == copy, "Tab does not reach the copy button"
    copy.send_keys(Keys.ENTER)
    wait_for("the copy by keyboard", lambda: clipboard(driver) == LINKS[-1])

    violations = axe_violations(driver, AXE)
    assert not violations, f"axe-core: {violations}"
    label = panel.find_element(By.CSS_SELECTOR, "canvas").get_attribute("aria-label")
    assert label, "the QR code has no text for screen readers"

    driver.execute_script("hideFriendLink(document.getElementById('test-link-box'));")
    assert not driver.find_elements(By.CSS_SELECTOR, ".friend-link")
    errors = [entry for entry in driver.get_log("browser") if entry["level"] == "SEVERE"]
    assert not errors, f"errors in the browser's console: {errors}"


def main():
    work = tempfile.mkdtemp(prefix="karomatik-link-")
    relay = None
    try:
        relay, port = start_relay(RELAY, SITE, os.path.join(work, "relay.log"))
        with chromium() as driver:
            test_panel(driver, f"http://127.0.0.1:{port}", work)
        print("PASS friend_link")
        return 0
    except Exception:
        traceback.print_exc()
        print("FAIL friend_link")
        return 1
    finally:
        if relay:
            relay.kill()
            relay.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
