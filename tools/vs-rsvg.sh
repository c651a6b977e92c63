#!/usr/bin/env bash
# The largest design (C10 T0, 192 parts) side by side in one run: the game's frame right after a
# colour change (the whole colouring screen at 1080 x 1920, software renderer, from
# bench_game_render) against rsvg-convert drawing the same design file at 1080 x 1920 to a PNG
# (the whole process, as a program that draws the vectors from scratch would), and the ratio.
# For context: the game drawing every triangle every frame (retained drawing off), and
# rsvg-convert on an empty SVG of the same size (its start and the PNG's writing alone).
#   tools/vs-rsvg.sh            (RUNS=15 rsvg-convert runs by default)
# Builds nothing: it runs build/release (cmake --preset release && cmake --build --preset release).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bench="$root/build/release/bench/bench_game_render"
design="$root/assets/designs/C10_T0.svg"
runs="${RUNS:-15}"
if [ ! -x "$bench" ]; then
  echo "vs-rsvg: $bench is missing; build the release preset first:" >&2
  echo "  cmake --preset release && cmake --build --preset release" >&2
  exit 1
fi
if ! command -v rsvg-convert >/dev/null; then
  echo "vs-rsvg: rsvg-convert is missing: it is in Debian's librsvg2-bin (scripts/install-deps.sh)" >&2
  exit 1
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$bench" --benchmark_filter='^(BM_ColouringAfterColourChange|BM_ColouringDirect)/' --benchmark_format=json \
  >"$work/game.json" 2>"$work/game.err" || {
  cat "$work/game.err" >&2
  exit 1
}
echo '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="512" height="512"/>' >"$work/empty.svg"
python3 - "$work" "$design" "$runs" <<'PY'
import json, os, statistics, subprocess, sys, time

work, design, runs = sys.argv[1], sys.argv[2], int(sys.argv[3])
game = {b["name"].split("/")[0]: b for b in json.load(open(os.path.join(work, "game.json")))["benchmarks"]}

def rsvg(svg):
    out = os.path.join(work, "out.png")
    cmd = ["rsvg-convert", "-w", "1080", "-h", "1920", "-o", out, svg]
    subprocess.run(cmd, check=True)  # warm-up: the program and the file in the page cache
    times = []
    for _ in range(runs):
        t0 = time.perf_counter()
        subprocess.run(cmd, check=True)
        times.append((time.perf_counter() - t0) * 1000)
    times.sort()
    return statistics.median(times), times[0], times[-1]

after = game["BM_ColouringAfterColourChange"]
direct = game["BM_ColouringDirect"]
design_ms, design_min, design_max = rsvg(design)
empty_ms, _, _ = rsvg(os.path.join(work, "empty.svg"))
print(f"largest design {os.path.relpath(design)} at 1080 x 1920; load average {os.getloadavg()[0]:.1f}")
print(f"  game, frame after a colour change:   median {after['ms_p50']:8.2f} ms   p99 {after['ms_p99']:6.2f} ms"
      f"   ({int(after['frames'])} frames)")
print(f"  rsvg-convert, whole process:         median {design_ms:8.2f} ms   min {design_min:.1f}  max {design_max:.1f}"
      f"   ({runs} runs)")
print(f"  ratio rsvg-convert / game:           {design_ms / after['ms_p50']:8.0f} x (median), "
      f"{design_ms / after['ms_p99']:.0f} x (game's p99)")
print(f"  for context: game, every triangle every frame: median {direct['ms_p50']:.2f} ms"
      f" ({design_ms / direct['ms_p50']:.1f} x);"
      f" rsvg-convert of an empty SVG of that size: {empty_ms:.1f} ms")
PY
