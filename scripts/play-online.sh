#!/usr/bin/env bash
# The game and its server on one machine: starts the server (scripts/serve.sh, SQLite in
# ./server-data) on a free loopback port, then the game pointed at it with --web-base, and stops
# the server when the game ends. Extra arguments go to the game, e.g.
#   scripts/play-online.sh --headless --frames 600 --screenshot out.png
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target inkparlour inkparlour-server
portfile=$(mktemp)
rm -f "$portfile"
INK_SERVER_DATA=${INK_SERVER_DATA:-server-data} scripts/serve.sh --port 0 --port-file "$portfile" --log errors &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -f "$portfile"' EXIT
for _ in $(seq 200); do
  [ -s "$portfile" ] && break
  kill -0 $server 2>/dev/null || { echo "[play-online] the server did not start"; exit 1; }
  sleep 0.05
done
port=$(cat "$portfile")
echo "[play-online] the game server is on http://127.0.0.1:$port"
status=0
build/release/app/inkparlour --web-base "http://127.0.0.1:$port" "$@" || status=$?
exit $status
