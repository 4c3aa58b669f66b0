#!/usr/bin/env bash
# Builds everything and runs every test: unit tests and end-to-end tests in tmux.
set -euo pipefail
cd "$(dirname "$0")"
scripts/ensure-deps.sh test
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${KAROMATIK_CMAKE_ARGS:-} >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
