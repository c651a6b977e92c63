#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Extra arguments go to the game,
# e.g. scripts/play.sh --headless --frames 60 --screenshot out.png
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
echo "[play] configuring and building the release preset"
cmake --preset release >/dev/null
cmake --build --preset release --target inkparlour
echo "[play] starting build/release/app/inkparlour $*"
exec build/release/app/inkparlour "$@"
