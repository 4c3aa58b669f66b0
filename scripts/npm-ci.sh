#!/usr/bin/env bash
# Installs the npm packages that FROM's package-lock.json pins into DIR with `npm ci`, once for
# each version of the lock file; the registry's packages only, nothing else.
# Usage: scripts/npm-ci.sh FROM DIR
set -euo pipefail
from="$(cd "$1" && pwd)"
dir="$2"
mkdir -p "$dir"
exec 9>"$dir/.lock"
flock 9
if cmp -s "$from/package-lock.json" "$dir/package-lock.json" && [[ -d "$dir/node_modules" ]]; then
  exit 0
fi
cp "$from/package.json" "$from/package-lock.json" "$dir/"
cd "$dir"
npm ci --no-audit --no-fund --prefer-offline --loglevel=error >/dev/null
