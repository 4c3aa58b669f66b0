#!/usr/bin/env bash
# Makes sure the Debian packages the build needs are installed: as root it installs what is
# missing, otherwise it prints the one apt-get line that would do it and fails.
# Usage: scripts/ensure-deps.sh play|test|screenshots|web
set -euo pipefail

# The game plays through a relay with Boost.Beast and OpenSSL; the relay server itself
# (karomatik-relay), built with the tests, needs libnats as well.
packages=(cmake ninja-build g++ pkg-config libncurses-dev libasound2-dev libsodium-dev
          libboost-dev libssl-dev)
relay=(libnats-dev)
case "${1:-play}" in
  # The packaging tests build the .deb and check it with lintian, the icon with xmllint;
  # faketime pins the clock that seeds the seeded end-to-end games; zbarimg reads the page's QR
  # code back.
  test) packages+=("${relay[@]}" libgtest-dev libbenchmark-dev tmux faketime clang libclang-rt-14-dev clang-format
                   clang-tidy groff-base man-db dpkg-dev file desktop-file-utils lintian
                   libxml2-utils
                   nats-server openssl curl zbar-tools
                   emscripten chromium chromium-driver python3 python3-selenium) ;;
  # The page for the web browser is built with Debian's Emscripten, which runs on node; its
  # online part with libsodium from Debian's source package (dpkg-source unpacks it); it is
  # served through the relay, which needs libnats.
  web) packages+=(emscripten nodejs dpkg-dev "${relay[@]}") ;;
  # The PNG renderer draws with a VGA console font; faketime pins the random seed.
  screenshots) packages+=(tmux python3 console-setup-linux faketime) ;;
esac

# The page and its tests install what they take from the npm registry with npm, which some
# node packages bring along.
if [[ "${1:-play}" =~ ^(test|web)$ ]] && ! command -v npm >/dev/null; then packages+=(npm); fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

if [[ $(id -u) -eq 0 ]]; then
  echo "Installing missing packages: ${missing[*]}" >&2
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
