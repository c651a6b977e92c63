#!/usr/bin/env bash
# Runs a command with a throwaway PostgreSQL cluster: initdb into a temporary folder, started on a
# Unix socket there (no TCP port), with INK_TEST_POSTGRES set to its connection string; the cluster
# is stopped and removed when the command ends, however it ends. As root (CI), the cluster runs as
# the unprivileged user the postgresql package makes (postgres), since initdb and pg_ctl refuse
# root. Where PostgreSQL is not installed or will not start, the reason is printed and the command
# runs without it (the PostgreSQL tests then skip, saying so).
#   scripts/with-postgres.sh COMMAND [ARG...]
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

skip() {
  echo "[postgres] $1: the PostgreSQL tests will be skipped"
  exec "$@"
}

bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1 || true)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  echo "[postgres] no PostgreSQL server is installed (Debian's postgresql package): its tests will be skipped"
  exec "$@"
fi

as_user=()
owner=$(id -un)
if [ "$(id -u)" -eq 0 ]; then
  if ! id postgres >/dev/null 2>&1; then
    echo "[postgres] running as root and there is no postgres user to run the cluster: its tests will be skipped"
    exec "$@"
  fi
  owner=postgres
  as_user=(runuser -u postgres --)
fi

dir=$(mktemp -d /tmp/inkparlour-pg.XXXXXX)
chmod 755 "$dir"
mkdir "$dir/data"
chown "$owner" "$dir" "$dir/data"
chmod 700 "$dir/data"

stop() {
  "${as_user[@]}" "$bindir/pg_ctl" -D "$dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop EXIT
trap 'exit 130' INT TERM

start=${EPOCHREALTIME/./}
if ! "${as_user[@]}" "$bindir/initdb" -D "$dir/data" -U inkparlour -A trust -E UTF8 --no-sync \
     >"$dir/initdb.log" 2>&1; then
  cat "$dir/initdb.log"
  echo "[postgres] initdb failed: the PostgreSQL tests will be skipped"
  stop; trap - EXIT
  exec "$@"
fi
# Durability is not what these tests are about: fsync off keeps them fast.
if ! "${as_user[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
     -o "-k $dir -c listen_addresses='' -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c max_connections=300" \
     start >/dev/null 2>&1; then
  cat "$dir/server.log" 2>/dev/null || true
  echo "[postgres] the cluster did not start: the PostgreSQL tests will be skipped"
  stop; trap - EXIT
  exec "$@"
fi
ms=$(((${EPOCHREALTIME/./} - start) / 1000))
export INK_TEST_POSTGRES="host=$dir user=inkparlour dbname=postgres"
echo "[postgres] $("$bindir/postgres" --version | head -1) running on $dir (started in ${ms} ms)"
status=0
"$@" || status=$?
exit $status
