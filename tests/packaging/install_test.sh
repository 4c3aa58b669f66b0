#!/usr/bin/env bash
# `cmake --install` into a staging DESTDIR puts exactly the binary, the manual page and the
# desktop entry under the chosen prefix, and nothing outside it.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
prefix=/opt/karomatik-test

if ! log=$(DESTDIR="$stage" cmake --install "$build" --prefix "$prefix" 2>&1); then
  echo "$log" >&2
  exit 1
fi

expected="$prefix/bin/karomatik
$prefix/share/applications/karomatik.desktop
$prefix/share/man/man6/karomatik.6"
actual=$(cd "$stage" && find . -type f -printf '/%P\n' | sort)
if [[ "$actual" != "$expected" ]]; then
  echo "installed files differ from the expected ones:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi

status=0
[[ -x "$stage$prefix/bin/karomatik" ]] || { echo "the binary is not executable" >&2; status=1; }
cmp -s "$stage$prefix/share/man/man6/karomatik.6" "$2/docs/karomatik.6" ||
  { echo "the installed manual page differs from docs/karomatik.6" >&2; status=1; }

desktop="$stage$prefix/share/applications/karomatik.desktop"
for line in Type=Application Exec=karomatik Terminal=true 'Categories=Game;BoardGame;'; do
  grep -qxF "$line" "$desktop" || { echo "desktop entry lacks: $line" >&2; status=1; }
done
if ! desktop-file-validate "$desktop"; then
  echo "desktop-file-validate rejects the desktop entry" >&2
  status=1
fi
exit "$status"
