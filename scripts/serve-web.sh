#!/usr/bin/env bash
# Serves build-web/site/ (made by scripts/build-web.sh) on this machine alone, as a plain
# static server: http://127.0.0.1:PORT/ (port 8080 unless given).
# Usage: scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if [[ ! "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "serve-web.sh: not a port: $port" >&2
  exit 2
fi
[[ -f build-web/site/index.html ]] || { echo "serve-web.sh: run scripts/build-web.sh first" >&2; exit 1; }
echo "Karomatik: http://127.0.0.1:$port/" >&2
exec /usr/bin/python3 -m http.server --bind 127.0.0.1 --directory build-web/site "$port"
