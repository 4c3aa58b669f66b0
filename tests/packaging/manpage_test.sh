#!/usr/bin/env bash
# The manual page renders without a single warning from groff or man, has every section
# a reader looks for, and fits an 80-column terminal.
# Usage: manpage_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
page="$2/docs/karomatik.6"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 MANWIDTH=80

groff -ww -man -Tutf8 "$page" >"$work/groff.txt" 2>"$work/groff.err"
if [[ -s "$work/groff.err" ]]; then
  echo "groff warns:" >&2
  cat "$work/groff.err" >&2
  exit 1
fi

man --warnings=all -l "$page" >"$work/man.txt" 2>"$work/man.err"
if [[ -s "$work/man.err" ]]; then
  echo "man warns:" >&2
  cat "$work/man.err" >&2
  exit 1
fi

status=0
for section in NAME SYNOPSIS DESCRIPTION EXTRAS KEYS OPTIONS "EXIT STATUS" FILES BUGS; do
  if ! grep -qx "$section" "$work/man.txt"; then
    echo "missing section: $section" >&2
    status=1
  fi
done
for option in --help --version; do
  grep -q -- "^ *$option" "$work/man.txt" || { echo "option not described: $option" >&2; status=1; }
done
width=$(wc -L <"$work/man.txt")
if ((width > 80)); then
  echo "a rendered line is $width columns wide:" >&2
  awk 'length > 80' "$work/man.txt" >&2
  status=1
fi
exit "$status"
