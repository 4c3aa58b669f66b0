#!/usr/bin/env bash
# Builds the page (scripts/build-web.sh, incremental) and the relay (build-release/), and serves
# build-web/site/ on this machine alone through the relay, http://127.0.0.1:PORT/ (port 8080
# unless given), so that "Mit einem Freund spielen" finds its relay at the page's own address.
# Usage: scripts/serve-web.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8080}"
if [[ ! "$port" =~ ^[0-9]+$ ]] || ((port < 1 || port > 65535)); then
  echo "serve-web.sh: not a port: $port" >&2
  exit 2
fi
scripts/build-web.sh
# The same build folder as ./play.sh's game: one build at a time.
mkdir -p build-release
exec 9>build-release/.lock
flock 9
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF \
  -DKAROMATIK_STATIC_RUNTIME=ON -DKAROMATIK_RELAY=ON >/dev/null
cmake --build build-release --target karomatik-relay >/dev/null
flock -u 9
exec 9>&-
# It prints the address once it listens; a port in use is one line of its own.
exec build-release/karomatik-relay --listen "127.0.0.1:$port" --site build-web/site
