#!/usr/bin/env bash
# Builds the Release binary and starts the game.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh play
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKAROMATIK_TESTS=OFF \
  -DKAROMATIK_STATIC_RUNTIME=ON >/dev/null
cmake --build build-release --target karomatik >/dev/null
exec ./build-release/karomatik
