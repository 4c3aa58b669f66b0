#!/usr/bin/env bash
# Builds the game for the web browser with Debian's Emscripten: the static page lands in
# build-web/site/ (serve it with scripts/serve-web.sh). Incremental after the first run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/ensure-deps.sh web
# Debian's Emscripten optimises with node's acorn module, which Debian ships here.
export NODE_PATH=/usr/share/nodejs
# One build at a time: test runs of several build folders may start this together.
mkdir -p build-web
exec 9>build-web/.lock
flock 9
# The online part's libsodium, from Debian's source of it.
scripts/libsodium-source.sh build-web/libsodium-source
# The npm packages the page ships, as src/frontends/web/package-lock.json pins them.
scripts/npm-ci.sh src/frontends/web build-web/node
if [[ ! -f build-web/cmake/build.ninja ]] || ! grep -q KAROMATIK_NODE_MODULES build-web/cmake/CMakeCache.txt; then
  emcmake cmake -S src/frontends/web -B build-web/cmake -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKAROMATIK_SITE_DIR="$PWD/build-web/site" \
    -DKAROMATIK_LIBSODIUM_SOURCE="$PWD/build-web/libsodium-source" \
    -DKAROMATIK_NODE_MODULES="$PWD/build-web/node/node_modules" \
    ${KAROMATIK_WEB_CMAKE_ARGS:-} >/dev/null
fi
cmake --build build-web/cmake
