#!/usr/bin/env bash
# `cpack -G DEB` builds a package whose control data and changelog carry the project's version
# (the one `karomatik --version` prints), with the games section, the binary in /usr/games and
# a dependency for every shared library the binary needs, and which installs and removes
# cleanly with dpkg in a scratch root.
# Usage: deb_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$1"
source_dir="$2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

if ! log=$(cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" 2>&1); then
  echo "$log" >&2
  exit 1
fi
debs=("$work"/out/*.deb)
[[ ${#debs[@]} -eq 1 && -f "${debs[0]}" ]] || { echo "cpack made no single .deb" >&2; exit 1; }
deb="${debs[0]}"

status=0
fail() {
  echo "$*" >&2
  status=1
}
field() { dpkg-deb -f "$deb" "$1"; }

version=$(sed -n 's/^project(karomatik VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ -n "$version" ]] || fail "no project version found in CMakeLists.txt"
[[ "$(field Package)" == karomatik ]] || fail "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || fail "Version is '$(field Version)', not '$version'"
shown=$("$build/karomatik" --version)
[[ "$shown" == "karomatik $(field Version)" ]] ||
  fail "karomatik --version prints '$shown', the package is version '$(field Version)'"
changelog_version=$(dpkg-parsechangelog -l "$source_dir/packaging/changelog" -S Version)
[[ "$changelog_version" == "$version" ]] ||
  fail "packaging/changelog starts with version '$changelog_version', not '$version'"
[[ "$(field Section)" == games ]] || fail "Section is '$(field Section)'"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] || fail "wrong Architecture"
[[ "$(field Maintainer)" =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || fail "Maintainer is '$(field Maintainer)'"
[[ -n "$(field Description | sed -n 2p)" ]] || fail "the Description has no long text"
long_line=$(field Description | awk 'length > 80' | head -1)
[[ -z "$long_line" ]] || fail "a Description line is longer than 80 characters: $long_line"

depends=$(field Depends)
echo "Depends: $depends"
# Package names in Depends, without versions or alternatives' punctuation.
depends_names=" $(echo "$depends" | tr ',|' '\n\n' | sed 's/(.*//; s/ //g' | tr '\n' ' ') "
[[ "$depends_names" =~ \ libncursesw[0-9]+\  ]] || fail "Depends names no ncursesw library"
# A build that found ALSA plays its tones through it, so the package must bring it along:
# the game opens the library at run time, so it is no NEEDED entry and must be named itself.
alsa=$(sed -n 's/^ALSA_LIBRARY:FILEPATH=//p' "$build/CMakeCache.txt")
if [[ -n "$alsa" && "$alsa" != *NOTFOUND ]]; then
  [[ "$depends_names" =~ \ libasound2\  ]] || fail "the build has ALSA, but Depends lacks libasound2"
fi

# Every library in the binary's NEEDED entries must come with the package that ships it.
binary="$build/karomatik"
while read -r soname; do
  path=$(ldconfig -p | awk -v so="$soname" '$1 == so && !found { print $NF; found = 1 }')
  [[ -n "$path" ]] || { fail "cannot find $soname on this system"; continue; }
  # Search by directory name and file name: /lib and /usr/lib are one folder here.
  owners=$(dpkg -S "*/$(basename "$(dirname "$path")")/$soname" 2>/dev/null) || true
  owner=$(sed -n '1s/:.*//p' <<<"$owners")
  [[ -n "$owner" ]] || { fail "no package owns $path"; continue; }
  [[ "$depends_names" == *" $owner "* ]] || fail "$soname comes from $owner, which Depends lacks"
done < <(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')

contents=$(dpkg-deb -c "$deb" | awk '{ print $NF }')
for file in ./usr/games/karomatik ./usr/share/man/man6/karomatik.6.gz \
            ./usr/share/man/de/man6/karomatik.6.gz ./usr/share/applications/karomatik.desktop \
            ./usr/share/icons/hicolor/scalable/apps/karomatik.svg \
            ./usr/share/doc/karomatik/copyright ./usr/share/doc/karomatik/changelog.gz; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
# Debian keeps games out of /usr/bin, and the page of section 6 only compressed.
stray=$(grep -E '^\./usr/bin/|\.6$' <<<"$contents" || true)
[[ -z "$stray" ]] || fail "the package holds $stray"

# A scratch root whose package database holds just this machine's records of the packages
# named in Depends: dpkg then checks the dependencies, versions included, against what is
# really installed here, and needs no --force.
root="$work/root"
admin="$root/var/lib/dpkg"
mkdir -p "$admin/info" "$admin/updates"
: >"$admin/status"
for name in $depends_names; do
  record=$(dpkg-query -s "$name" 2>/dev/null) || { fail "$name is not installed here"; continue; }
  printf '%s\n\n' "$record" >>"$admin/status"
  : >"$admin/info/$(dpkg-query -W -f='${binary:Package}' "$name").list"
done
force=()
[[ $(id -u) -eq 0 ]] || force=(--force-not-root)
log=$(dpkg --root="$root" "${force[@]}" --log=/dev/null -i "$deb" 2>&1) ||
  fail "dpkg could not install the package"
if grep -qiE 'warning|error' <<<"$log"; then
  echo "$log" >&2
  fail "dpkg did not install the package cleanly"
fi
[[ -x "$root/usr/games/karomatik" ]] || fail "dpkg installed no executable /usr/games/karomatik"
record=$(dpkg --root="$root" -s karomatik 2>&1) || true
grep -qx 'Status: install ok installed' <<<"$record" ||
  fail "dpkg does not record karomatik as installed: $record"
log=$(dpkg --root="$root" "${force[@]}" --log=/dev/null -r karomatik 2>&1) ||
  fail "dpkg could not remove the package"
if grep -qiE 'warning|error' <<<"$log"; then
  echo "$log" >&2
  fail "dpkg did not remove the package cleanly"
fi
left=$(find "$root" -path "$admin" -prune -o -type f -print)
[[ -z "$left" ]] || fail "files left after removal: $left"
exit "$status"
