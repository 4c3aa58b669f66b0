#!/usr/bin/env bash
# `cmake --install` into a staging DESTDIR puts exactly the binary (in bin/), the compressed
# manual pages, the desktop entry, the icon, the copyright file and the changelog under the
# chosen prefix, and nothing outside it; the pages are packed the same way every time.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=/opt/karomatik-test

# Installs into the staging folder $1.
install_into() {
  local log
  if ! log=$(DESTDIR="$1" cmake --install "$build" --prefix "$prefix" 2>&1); then
    echo "$log" >&2
    exit 1
  fi
}
install_into "$work/first"
stage="$work/first$prefix"

expected="$prefix/bin/karomatik
$prefix/share/applications/karomatik.desktop
$prefix/share/doc/karomatik/changelog.gz
$prefix/share/doc/karomatik/copyright
$prefix/share/icons/hicolor/scalable/apps/karomatik.svg
$prefix/share/man/de/man6/karomatik.6.gz
$prefix/share/man/man6/karomatik.6.gz"
actual=$(cd "$work/first" && find . -type f -printf '/%P\n' | sort)
if [[ "$actual" != "$expected" ]]; then
  echo "installed files differ from the expected ones:" >&2
  diff <(echo "$expected") <(echo "$actual") >&2 || true
  exit 1
fi

status=0
fail() {
  echo "$*" >&2
  status=1
}
[[ -x "$stage/bin/karomatik" ]] || fail "the binary is not executable"

# Each packed file unpacks to its source, and its gzip header holds neither a file name
# (flag bit 3) nor a time stamp (bytes 4 to 7): gzip -9n, as Debian wants.
while read -r packed source; do
  gzip -t "$stage/$packed" 2>/dev/null || { fail "$packed is no gzip file"; continue; }
  cmp -s <(gzip -dc "$stage/$packed") "$source_dir/$source" ||
    fail "$packed does not unpack to $source"
  header=$(od -An -tu1 -N8 "$stage/$packed" | xargs)
  read -r _ _ _ flags t1 t2 t3 t4 <<<"$header"
  if ((flags & 8)); then fail "$packed names its file in the gzip header"; fi
  if ((t1 + t2 + t3 + t4)); then fail "$packed has a time stamp in the gzip header"; fi
done <<EOF
share/man/man6/karomatik.6.gz docs/karomatik.6
share/man/de/man6/karomatik.6.gz docs/karomatik.de.6
share/doc/karomatik/changelog.gz packaging/changelog
EOF

# A second install gives the same bytes: nothing of the moment goes into the pages.
sleep 1
install_into "$work/second"
for packed in share/man/man6/karomatik.6.gz share/man/de/man6/karomatik.6.gz \
              share/doc/karomatik/changelog.gz; do
  cmp -s "$stage/$packed" "$work/second$prefix/$packed" || fail "$packed differs between installs"
done

cmp -s "$stage/share/icons/hicolor/scalable/apps/karomatik.svg" "$source_dir/docs/karomatik.svg" ||
  fail "the installed icon differs from docs/karomatik.svg"
xmllint --noout "$stage/share/icons/hicolor/scalable/apps/karomatik.svg" ||
  fail "the icon is no well-formed SVG"

desktop="$stage/share/applications/karomatik.desktop"
for line in Type=Application Exec=karomatik Terminal=true Icon=karomatik \
            'Categories=Game;BoardGame;'; do
  grep -qxF "$line" "$desktop" || fail "desktop entry lacks: $line"
done
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the desktop entry"

# The copyright file is machine-readable and carries the licence of LICENSE word for word,
# each line indented by one space and empty lines written as " .".
copyright="$stage/share/doc/karomatik/copyright"
cmp -s "$copyright" "$source_dir/packaging/copyright" ||
  fail "the installed copyright file differs from packaging/copyright"
head -1 "$copyright" |
  grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file does not start with the machine-readable Format line"
holder=$(sed -n 's/^Copyright \([0-9].*\)$/\1/p' "$source_dir/LICENSE")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder'"
licence=$(awk '/^License: Expat$/ { text = ""; grab = 1; next }
               grab && /^ / { line = substr($0, 2); if (line == ".") line = ""
                              text = text line "\n"; next }
               { grab = 0 }
               END { printf "%s", text }' "$copyright")
[[ -n "$licence" ]] || fail "the copyright file has no Expat licence paragraph"
diff <(echo "$licence") <(sed -n '/^Permission/,$p' "$source_dir/LICENSE") >&2 ||
  fail "the licence in the copyright file differs from LICENSE"
exit "$status"
