#!/usr/bin/env bash
# Unpacks Debian's source of libsodium (the version and patches of the library the native
# build links) into DIR, for the page's online module, which Emscripten builds from it.
# Nothing happens when DIR holds it already. Only Debian's archive is asked, through apt with
# a source list and state of its own, so the machine's apt settings stay as they are.
# Usage: scripts/libsodium-source.sh DIR
set -euo pipefail
dest=$(realpath -m "$1")
[[ -f "$dest/src/libsodium/include/sodium.h" ]] && exit 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/parts" "$work/lists/partial" "$work/cache/archives/partial"
# The machine's Debian release, its updates from the security archive too.
suites=$(. /etc/os-release && echo "$VERSION_CODENAME")
cat >"$work/parts/debian-src.sources" <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $suites
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $suites-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
apt_options=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$work/parts"
             -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" -qq update 2>/dev/null || apt-get "${apt_options[@]}" -qq update
# The source of the binary package installed here, so both sides run the same code.
version=$(dpkg-query -W -f='${source:Version}' libsodium23 2>/dev/null || true)
cd "$work"
apt-get "${apt_options[@]}" -qq source --download-only "libsodium${version:+=$version}" >/dev/null
# apt checked the files against the archive's signed index.
dpkg-source -x --no-check ./libsodium_*.dsc unpacked >/dev/null
mkdir -p "$(dirname "$dest")"
rm -rf "$dest"
mv unpacked "$dest"
