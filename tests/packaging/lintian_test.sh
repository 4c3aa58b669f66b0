#!/usr/bin/env bash
# lintian finds no error and no warning in the package that `cpack -G DEB` builds, every
# override the package carries still matches, and in a hardened optimised build none of its
# hardening tags either (bind now, fortified calls, stack protector, read-only relocations).
# Usage: lintian_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

command -v lintian >/dev/null || { echo "lintian is not installed (scripts/ensure-deps.sh test)" >&2; exit 1; }
if ! log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" 2>&1); then
  echo "$log" >&2
  exit 1
fi
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "cpack made no single .deb" >&2; exit 1; }

# Every tag down to the pedantic and experimental ones is shown; only errors and warnings fail.
if ! tags=$(lintian --fail-on none --pedantic --display-info --display-experimental \
                    --tag-display-limit 0 "${debs[0]}" 2>"$work/lintian.err"); then
  cat "$work/lintian.err" >&2
  echo "lintian itself failed" >&2
  exit 1
fi
echo "${tags:-lintian: no tags}"

status=0
if grep -qE '^[EW]: ' <<<"$tags"; then
  echo "lintian reports errors or warnings:" >&2
  grep -E '^[EW]: ' <<<"$tags" >&2
  status=1
fi

# An override must match what lintian finds, or it hides nothing and goes stale.
if grep -qE '^.: karomatik: (unused|mismatched)-override' <<<"$tags"; then
  echo "a lintian override of the package no longer matches:" >&2
  grep -E '^.: karomatik: (unused|mismatched)-override' <<<"$tags" >&2
  status=1
fi

cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
hardened=$(cache KAROMATIK_HARDENING)
if [[ "$hardened" =~ ^(ON|1|TRUE|YES)$ && "$(cache CMAKE_BUILD_TYPE)" != Debug &&
      ! "$(cache KAROMATIK_SANITIZE)" =~ ^(ON|1|TRUE|YES)$ ]]; then
  if grep -qE '^.: karomatik: hardening-' <<<"$tags"; then
    echo "the build is hardened, but lintian finds the binary is not:" >&2
    grep -E '^.: karomatik: hardening-' <<<"$tags" >&2
    status=1
  fi
fi
exit "$status"
