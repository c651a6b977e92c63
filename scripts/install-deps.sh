#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need; does nothing when all are present.
set -euo pipefail
PACKAGES=(
  build-essential cmake ninja-build pkg-config clang-format
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libxxhash-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev ca-certificates openssl
  nlohmann-json3-dev libpugixml-dev libstb-dev libtweeny-dev libglu1-mesa-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  libpq-dev libssl-dev postgresql
  fonts-dejavu-core xvfb xauth python3
  librsvg2-bin imagemagick
  clang libclang-rt-dev
)
# This machine's own architecture: with arm64 added for the cross build (scripts/test-arm64.sh),
# dpkg also answers for a package's arm64 copy, which the desktop build cannot use.
native=$(dpkg --print-architecture)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status} ${Architecture}\n' "$p" 2>/dev/null |
    grep -qE "^install ok installed ($native|all)\$" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "[deps] all ${#PACKAGES[@]} Debian packages are installed"
  exit 0
fi
echo "[deps] installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "[deps] done"
