#!/usr/bin/env bash
# Builds the Release binary (build-release/karomatik) and starts the game with the arguments
# given; `./play.sh --web [PORT]` builds the page instead and serves it on this machine
# through the relay.
set -euo pipefail
cd "$(dirname "$0")"
if [[ "${1:-}" == --web ]]; then
  shift
  exec scripts/serve-web.sh "$@"
fi
scripts/ensure-deps.sh play
# Two terminals may start a game at once: one build at a time.
mkdir -p build-release
exec 9>build-release/.lock
flock 9
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF \
  -DKAROMATIK_STATIC_RUNTIME=ON >/dev/null
cmake --build build-release --target karomatik >/dev/null
flock -u 9
exec 9>&-
exec ./build-release/karomatik "$@"
