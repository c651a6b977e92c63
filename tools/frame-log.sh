#!/usr/bin/env bash
# Plays a scripted session (the first client's design dragged, pinched and turned into place,
# coloured part by part by touch, the body part zoomed and dragged, done, finish) headless at
# 1080 x 1920 with the frame log on, and prints the median, the 99th percentile and the slowest
# frame of each column, then the five slowest frames.
#   tools/frame-log.sh [SCRIPT.input] [LOG]
# Builds nothing: it runs build/release (cmake --preset release && cmake --build --preset release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
game="$root/build/release/app/inkparlour"
script="${1:-$root/tests/scenarios/colour_drag_pinch_zoom.input}"
log="${2:-$root/build/release/frame-log.txt}"
if [ ! -x "$game" ]; then
  echo "frame-log: $game is missing; build the release preset first:" >&2
  echo "  cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
echo "session: $script (1080 x 1920, software renderer; load average $(cut -d' ' -f1-3 /proc/loadavg))"
SDL_AUDIODRIVER=dummy "$game" --headless --size 1080x1920 --clock 2026-01-01T12:00:00Z --offline \
  --data-dir "$data" --input "$script" --frame-log "$log" 2>"$data/stderr.txt" || {
  status=$?
  cat "$data/stderr.txt" >&2
  echo "frame-log: the session failed with status $status" >&2
  exit "$status"
}
echo "the five slowest frames (frame, time s, step ms, draw ms, frame ms):"
grep -v '^#' "$log" | sort -k5,5 -g -r | sed -n '1,5s/^/  /p'
