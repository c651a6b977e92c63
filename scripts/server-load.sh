#!/usr/bin/env bash
# The game server's load test (bench/README.md, "Game server"): builds the release server and the
# load program, then for SQLite and for PostgreSQL (a throwaway cluster, scripts/with-postgres.sh)
# starts the server on a free loopback port with a fresh database and its rate limits off (every
# simulated player comes from 127.0.0.1), and lets PLAYERS simulated players fetch the board and
# post scores at once for SECONDS. Loopback only; bounded in time and count.
#   scripts/server-load.sh [PLAYERS] [SECONDS]      (default 32 players, 10 s)
set -euo pipefail
cd "$(dirname "$0")/.."
players=${1:-32} seconds=${2:-10}
if [ -z "${INK_LOAD_INNER:-}" ]; then
  scripts/install-deps.sh >/dev/null
  cmake --preset release >/dev/null
  cmake --build --preset release --target inkparlour-server inkparlour-server-load
  INK_LOAD_INNER=1 exec scripts/with-postgres.sh "$0" "$players" "$seconds"
fi
bin=build/release/server
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
run() {
  local name=$1 db=$2
  rm -f "$dir/port"
  "$bin/inkparlour-server" --port 0 --port-file "$dir/port" --db "$db" --log errors --threads $((players + 8)) \
    --address-rate 0 --player-rate 0 --register-rate 0 &
  local pid=$!
  for _ in $(seq 200); do [ -s "$dir/port" ] && break; sleep 0.05; done
  echo "== $name"
  "$bin/inkparlour-server-load" --url "http://127.0.0.1:$(cat "$dir/port")" --players "$players" \
    --seconds "$seconds" --max-requests 5000000 || true
  kill $pid; wait $pid || true
}
run SQLite "sqlite:$dir/load.db"
if [ -n "${INK_TEST_POSTGRES:-}" ]; then
  run PostgreSQL "postgres:$INK_TEST_POSTGRES"
else
  echo "== PostgreSQL: not run (no cluster)"
fi
