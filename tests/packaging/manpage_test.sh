#!/usr/bin/env bash
# The English and the German manual page render without a single warning from groff or man,
# have every section a reader looks for, fit an 80-column terminal, and describe every option
# that `karomatik --help` names; the German page has the English page's sections and entries.
# Usage: manpage_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C.UTF-8 MANWIDTH=80

status=0
fail() {
  echo "$*" >&2
  status=1
}

# The options the usage text of the binary names, one a line.
options=$("$build/karomatik" --help | grep -oE -- '(^|[][ |,])--?[a-z][a-z-]*' |
  sed 's/^[][ |,]*//' | sort -u)
[[ "$options" == *--help* && "$options" == *--version* ]] ||
  fail "the usage text names neither --help nor --version: $options"

# check_page PAGE OPTIONS_HEADING SECTION...: renders PAGE and checks it.
check_page() {
  local page="$1" options_heading="$2" name section option tags width
  shift 2
  name=$(basename "$page")
  if ! groff -ww -man -Tutf8 "$page" 2>"$work/groff.err" >/dev/null || [[ -s "$work/groff.err" ]]; then
    fail "groff warns about $name:"
    cat "$work/groff.err" >&2
  fi
  if ! man --warnings=all -l "$page" >"$work/man.txt" 2>"$work/man.err" || [[ -s "$work/man.err" ]]; then
    fail "man warns about $name:"
    cat "$work/man.err" >&2
  fi
  for section in "$@"; do
    grep -qx "$section" "$work/man.txt" || fail "$name: missing section $section"
  done
  # The tags of the options section: lines such as "       -h, --help".
  tags=$(sed -n "/^$options_heading\$/,/^[^ ]/p" "$work/man.txt" | grep -E '^ {7}-' | tr ',' ' ')
  while read -r option; do
    grep -qE -- "(^| )$option( |=|$)" <<<"$tags" || fail "$name: option not described: $option"
  done <<<"$options"
  width=$(wc -L <"$work/man.txt")
  if ((width > 80)); then
    fail "$name: a rendered line is $width columns wide:"
    awk 'length > 80' "$work/man.txt" >&2
  fi
}

check_page "$source_dir/docs/karomatik.6" OPTIONS \
  NAME SYNOPSIS DESCRIPTION EXTRAS KEYS OPTIONS "EXIT STATUS" ENVIRONMENT FILES BUGS
check_page "$source_dir/docs/karomatik.de.6" OPTIONEN \
  BEZEICHNUNG ÜBERSICHT BESCHREIBUNG EXTRAS TASTEN OPTIONEN EXIT-STATUS UMGEBUNG DATEIEN FEHLER

# A translation keeps the structure: the same headings, entries, paragraphs and examples, in
# the same order, and the same option names.
structure() { grep -oE '^\.(SH|SS|TP|PP|EX|EE)' "$1" | tr '\n' ' '; }
[[ "$(structure "$source_dir/docs/karomatik.6")" == "$(structure "$source_dir/docs/karomatik.de.6")" ]] ||
  fail "the German page's headings, entries and paragraphs differ from the English page's"
page_options() { grep -oE -- '\\-(\\-)?[a-z][a-z-]*' "$1" | sed 's/\\//g' | sort -u; }
diff <(page_options "$source_dir/docs/karomatik.6") <(page_options "$source_dir/docs/karomatik.de.6") >&2 ||
  fail "the German page names other options than the English page"
exit "$status"
