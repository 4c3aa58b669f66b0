#!/usr/bin/env bash
# Every screen text that the manual page quotes is one the game really shows: each text
# between \(lq and \(rq in the page must stand, character for character, in the sources.
# Usage: manpage_texts_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source_dir="$2"
page="$source_dir/docs/karomatik.6"
export LC_ALL=C.UTF-8

# The page writes umlauts, sharp s, non-breaking spaces and hyphenation guards as escapes.
quoted=$(grep -v '^\.\\"' "$page" | grep -oP '\\\(lq.*?\\\(rq' |
  sed -e 's/^\\(lq//; s/\\(rq$//' -e 's/\\%//g; s/\\~/ /g; s/\\-/-/g' \
      -e 's/\\\[:a\]/ä/g; s/\\\[:o\]/ö/g; s/\\\[:u\]/ü/g; s/\\\[ss\]/ß/g')
[[ -n "$quoted" ]] || { echo "the page quotes no screen text" >&2; exit 1; }

status=0
count=0
while IFS= read -r text; do
  count=$((count + 1))
  if ! grep -rqF --include='*.cc' --include='*.h' -- "$text" "$source_dir/src"; then
    echo "quoted in the manual page but shown nowhere: «$text»" >&2
    status=1
  fi
done <<<"$quoted"
echo "$count quoted screen texts checked"
exit "$status"
