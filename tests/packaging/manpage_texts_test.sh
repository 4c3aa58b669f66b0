#!/usr/bin/env bash
# Every screen text that a manual page quotes is one the game really shows: each text between
# \(lq and \(rq in the English page and between \(Bq and \(lq in the German one must stand,
# character for character, in the sources; and the German page quotes the same texts in the
# same order as the English one.
# Usage: manpage_texts_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
source_dir="$2"
export LC_ALL=C.UTF-8

# quoted PAGE OPEN CLOSE: the texts the page quotes, one a line. The pages write umlauts,
# sharp s, non-breaking spaces and hyphenation guards as escapes.
quoted() {
  grep -v '^\.\\"' "$1" | grep -oP "\\\\\\($2.*?\\\\\\($3" |
    sed -e "s/^\\\\($2//; s/\\\\($3\$//" -e 's/\\%//g; s/\\~/ /g; s/\\-/-/g' \
        -e 's/\\\[:a\]/ä/g; s/\\\[:o\]/ö/g; s/\\\[:u\]/ü/g; s/\\\[ss\]/ß/g' \
        -e 's/\\\[:A\]/Ä/g; s/\\\[:O\]/Ö/g; s/\\\[:U\]/Ü/g'
}
english=$(quoted "$source_dir/docs/karomatik.6" lq rq)
german=$(quoted "$source_dir/docs/karomatik.de.6" Bq lq)

status=0
for page in english german; do
  texts="${!page}"
  [[ -n "$texts" ]] || { echo "the $page page quotes no screen text" >&2; status=1; continue; }
  count=0
  while IFS= read -r text; do
    count=$((count + 1))
    if ! grep -rqF --include='*.cc' --include='*.h' -- "$text" "$source_dir/src"; then
      echo "quoted in the $page manual page but shown nowhere: «$text»" >&2
      status=1
    fi
  done <<<"$texts"
  echo "$count quoted screen texts of the $page page checked"
done

if [[ "$english" != "$german" ]]; then
  echo "the German page quotes other screen texts than the English page:" >&2
  diff <(echo "$english") <(echo "$german") >&2 || true
  status=1
fi
exit "$status"
