#!/usr/bin/env bash
# The source package holds the tracked sources and none of the build folders or git data
# that lie beside them in a working tree.
# Usage: source_package_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! log=$(cpack --config "$build/CPackSourceConfig.cmake" -B "$work" 2>&1); then
  echo "$log" >&2
  exit 1
fi
tarballs=("$work"/*.tar.gz)
[[ -f "${tarballs[0]}" ]] || { echo "cpack made no source tarball" >&2; exit 1; }
# Paths inside the tarball's one top folder.
entries=$(tar tzf "${tarballs[0]}" | cut -d/ -f2- | grep -v '^$')

status=0
for file in CMakeLists.txt cmake/install.cmake cmake/hardening.cmake src/frontends/terminal/main.cc \
            docs/karomatik.6 docs/karomatik.de.6 docs/karomatik.svg packaging/copyright \
            packaging/changelog LICENSE test.sh; do
  grep -qxF "$file" <<<"$entries" || { echo "the source package lacks $file" >&2; status=1; }
done
stray=$(grep -E '^(build[^/]*|\.git|\.cache|CMakeFiles)(/|$)' <<<"$entries" || true)
if [[ -n "$stray" ]]; then
  echo "the source package holds what is no source:" >&2
  echo "$stray" | head -5 >&2
  status=1
fi
exit "$status"
