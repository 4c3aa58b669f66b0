#!/usr/bin/env bash
# Installs the page tests' npm packages (tests/web/package-lock.json) into DIR with `npm ci`,
# once for each version of the lock file; the registry's packages only, nothing else.
# Usage: tests/web/npm_ci.sh DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
dir="$1"
mkdir -p "$dir"
exec 9>"$dir/.lock"
flock 9
if cmp -s "$here/package-lock.json" "$dir/package-lock.json" && [[ -d "$dir/node_modules" ]]; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dir/"
cd "$dir"
npm ci --no-audit --no-fund --prefer-offline --loglevel=error >/dev/null
