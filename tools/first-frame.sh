#!/usr/bin/env bash
# Starts the game in a real window under Xvfb several times and prints each start's first frame
# (its step, its drawing and the whole frame with the present, from --frame-log), then the median
# of the whole first frames.
#   tools/first-frame.sh [STARTS] [WxH] [GAME]   (defaults: 5, 540x960, build/release/app/inkparlour)
# Needs xvfb-run (xvfb and xauth, in scripts/install-deps.sh).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
starts="${1:-5}"
size="${2:-540x960}"
game="${3:-$root/build/release/app/inkparlour}"
[ -x "$game" ] || { echo "first-frame: no game at $game (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "first-frame: xvfb-run is missing (scripts/install-deps.sh)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "first frame in a window, $size, $starts starts (load average $(cut -d' ' -f1-3 /proc/loadavg))"
echo "start  step ms  draw ms  frame ms  renderer"
for i in $(seq 1 "$starts"); do
  mkdir -p "$work/$i"
  SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 ${size}x24" "$game" --size "$size" --frames 3 --offline \
    --data-dir "$work/$i" --frame-log "$work/$i/log.txt" >"$work/$i/out.txt" 2>"$work/$i/err.txt" || {
    cat "$work/$i/err.txt" >&2
    echo "first-frame: start $i failed" >&2
    exit 1
  }
  renderer="$(grep -o 'renderer: .*' "$work/$i/err.txt" | head -1 | cut -c11-)"
  grep -v '^#' "$work/$i/log.txt" | awk -v i="$i" -v r="$renderer" '$1 == 0 { printf "%5d  %7s  %7s  %8s  %s\n", i, $3, $4, $5, r }'
  grep -v '^#' "$work/$i/log.txt" | awk '$1 == 0 { print $5 }' >>"$work/frames.txt"
done
sort -g "$work/frames.txt" | awk '{ v[NR] = $1 } END { printf "median whole first frame: %s ms\n", v[int((NR + 1) / 2)] }'
