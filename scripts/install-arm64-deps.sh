#!/usr/bin/env bash
# Installs what the arm64 cross build and its runs under qemu need, on top of
# scripts/install-deps.sh (the build machine's own packages, which it runs first): Debian's cross
# compiler, qemu-user and the arm64 libraries beside the amd64 ones (multiarch). Does nothing when
# all are present.
#
# SDL2_mixer is the arm64 runtime library alone: its -dev package cannot be installed beside the
# amd64 one (their jack dependencies conflict), and the headers are the same for both. The build
# finds the runtime library by name (cmake/InkDependencies.cmake). Neither is the game server's
# libpq-dev (it would replace the amd64 one), so the arm64 build leaves the server out.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
update_needed=0
if ! dpkg --print-foreign-architectures | grep -qx arm64; then
  echo "[deps-arm64] adding the arm64 architecture to dpkg"
  $SUDO dpkg --add-architecture arm64
  update_needed=1
fi

PACKAGES=(
  g++-aarch64-linux-gnu qemu-user-static
  libsdl2-dev:arm64 libsdl2-ttf-dev:arm64 libsdl2-mixer-2.0-0:arm64
  libxxhash-dev:arm64 libsqlite3-dev:arm64 libcurl4-openssl-dev:arm64
  libpugixml-dev:arm64 libstb-dev:arm64 libglu1-mesa-dev:arm64
  libgtest-dev:arm64 libgmock-dev:arm64 libcpp-httplib-dev:arm64 libssl-dev:arm64
)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "[deps-arm64] all ${#PACKAGES[@]} packages of the arm64 build are installed"
  exit 0
fi
echo "[deps-arm64] installing: ${missing[*]}"
# A foreign architecture's lists come with the next update; the amd64 libraries that the arm64
# ones share a version with (Multi-Arch: same) are upgraded along with them.
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
echo "[deps-arm64] done"
