"""The relay server for the page's tests: karomatik-relay on a loopback port, serving the
page's folder with its Content-Security-Policy, its log in a file."""

import re
import subprocess

from chromium import wait_for


def start_relay(binary, site, log_path, port=0, options=()):
    """Starts the relay on 127.0.0.1:`port` (0: any free port) with `options` beside, its log
    appended to `log_path`; returns the process and the port once it listens."""
    with open(log_path, "a") as log:
        relay = subprocess.Popen([binary, "--listen", f"127.0.0.1:{port}", "--site", site,
                                  *options], stderr=log, stdout=subprocess.DEVNULL)
    if port:
        return relay, port
    found = wait_for("the relay to listen", lambda: re.search(
        r"lauscht auf http://127\.0\.0\.1:(\d+)/", open(log_path).read()))
    return relay, int(found.group(1))
