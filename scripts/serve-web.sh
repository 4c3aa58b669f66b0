#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh, incremental) and serves build-web/site/ on this machine
# alone, as a plain static server: http://127.0.0.1:PORT/ (port 8080 unless given).
# Usage: scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if [[ ! "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "serve-web.sh: not a port: $port" >&2
  exit 2
fi
scripts/build-web.sh
# Bound before the address is printed, so that a port in use is one line, not a traceback.
exec /usr/bin/python3 -c '
import errno, functools, http.server, sys
port, site = int(sys.argv[1]), sys.argv[2]
handler = functools.partial(http.server.SimpleHTTPRequestHandler, directory=site)
try:
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
except OSError as error:
    if error.errno == errno.EADDRINUSE:
        sys.exit(f"serve-web.sh: port {port} on 127.0.0.1 is taken; give another: "
                 "./play.sh --web PORT")
    sys.exit(f"serve-web.sh: cannot listen on 127.0.0.1:{port}: {error.strerror}")
print(f"Karomatik: http://127.0.0.1:{port}/ (Ctrl+C stops the server)", file=sys.stderr)
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
' "$port" build-web/site
