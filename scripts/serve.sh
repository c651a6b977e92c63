#!/usr/bin/env bash
# Installs what is missing, builds the release game server and starts it on the loopback with its
# SQLite database in a data folder (default ./server-data, or INK_SERVER_DATA). Extra arguments go
# to the server (inkparlour-server --help), e.g. scripts/serve.sh --port 9000 --log errors
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
echo "[serve] configuring and building the release preset"
cmake --preset release >/dev/null
cmake --build --preset release --target inkparlour-server
data=${INK_SERVER_DATA:-server-data}
mkdir -p "$data"
echo "[serve] starting build/release/server/inkparlour-server with $data/server.db $*"
exec build/release/server/inkparlour-server --listen 127.0.0.1 --db "sqlite:$data/server.db" "$@"
