#!/usr/bin/env bash
# Plays the long session (tests/scenarios/long/session.input) headless at 1080 x 1920 and at
# 540 x 960 with --memory-report, and prints for each size the peak resident memory, the peak while
# each screen visited showed, and what the content and each cache held at the peak.
#   tools/memory.sh [GAME]    (GAME defaults to build/release/app/inkparlour)
# The budgets these are held to are in bench/README.md ("Memory").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="${1:-$root/build/release/app/inkparlour}"
[ -x "$game" ] || { echo "memory: no game at $game (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
session="$root/tests/scenarios/long/session.input"
for size in 1080x1920 540x960; do
  data="$(mktemp -d)"
  echo "== $size, the long session (load average $(cut -d' ' -f1-3 /proc/loadavg))"
  SDL_AUDIODRIVER=dummy "$game" --headless --size "$size" --clock 2026-01-01T12:00:00Z --data-dir "$data" \
    --input "$session" --memory-report 2>"$data/stderr.txt" | sed -n '/^memory/,$p' || {
    status=$?
    cat "$data/stderr.txt" >&2
    rm -rf "$data"
    echo "memory: the session failed with status $status" >&2
    exit "$status"
  }
  rm -rf "$data"
done
