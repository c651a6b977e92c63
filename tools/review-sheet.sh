#!/usr/bin/env bash
# One picture of the whole game for review: every screen tools/screens.sh renders, at every screen
# shape the game is made for, side by side on one contact sheet (a PNG).
# Usage: tools/review-sheet.sh [OUT.png] [GAME]
#   OUT   defaults to build/review-sheet.png; GAME to build/release/app/inkparlour
#   SIZES="1080x2400 1536x2048" picks the shapes (default: the five below); JOBS=N how many sizes
#   render at once (default 3); KEEP=DIR keeps the pictures there (one folder per size); FROM=DIR
#   makes the sheet of pictures already rendered there (one folder per size, as KEEP leaves them).
# Two screens to a row, each at the shapes left to right, every picture scaled to the same height
# (HEIGHT=, default 240 pixels) and labelled with its name and size. Needs convert and montage
# (imagemagick), as tools/contact_sheet.sh does.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/build/review-sheet.png}"
GAME="${2:-$ROOT/build/release/app/inkparlour}"
SIZES="${SIZES:-1080x2400 1080x1920 1440x3200 1536x2048 720x1280}"
JOBS="${JOBS:-3}"
command -v montage >/dev/null || { echo "review-sheet: montage is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
[ -x "$GAME" ] || { echo "review-sheet: no game at $GAME (cmake --preset release && cmake --build --preset release)" >&2; exit 1; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
SHOTS="${FROM:-${KEEP:-$WORK/shots}}"
mkdir -p "$SHOTS"

# Every size renders into its own folder, a few at once; each run's log is kept for a failure.
render() {
  local size="$1"
  SIZE="$size" SCREENS_WORK="$WORK/work-$size" "$ROOT/tools/screens.sh" "$SHOTS/$size" "$GAME" \
    > "$WORK/$size.log" 2>&1 || { echo "review-sheet: screens at $size failed:" >&2; tail -n 20 "$WORK/$size.log" >&2; return 1; }
  echo "review-sheet: $size rendered"
}
pids=()
failed=0
[ -n "${FROM:-}" ] && SKIP=1 || SKIP=0
for size in $SIZES; do
  [ "$SKIP" -eq 1 ] && break
  render "$size" &
  pids+=($!)
  if [ "${#pids[@]}" -ge "$JOBS" ]; then
    wait "${pids[0]}" || failed=1
    pids=("${pids[@]:1}")
  fi
done
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" -eq 0 ] || exit 1

# Every picture shrunk to the sheet's height first (the sheet is then small enough to make: at most
# 16384 pixels tall, ImageMagick's limit).
HEIGHT="${HEIGHT:-240}"
for size in $SIZES; do
  mkdir -p "$WORK/thumbs/$size"
  ls "$SHOTS/$size"/*.png
done | xargs -P "${JOBS}" -I{} sh -c 'f="$1"; size="$(basename "$(dirname "$f")")"; \
  convert "$f" -resize "x$2" "$3/thumbs/$size/$(basename "$f")"' _ {} "$HEIGHT" "$WORK"

# The rows: two screens to a row, each at every size left to right (a blank where one is missing),
# in name order.
first="$(set -- $SIZES; echo "$1")"
tiles=()
for picture in "$SHOTS/$first"/*.png; do
  name="$(basename "$picture" .png)"
  for size in $SIZES; do
    if [ -f "$WORK/thumbs/$size/$name.png" ]; then
      tiles+=(-label "$name $size" "$WORK/thumbs/$size/$name.png")
    else
      tiles+=(-label "$name $size (none)" "xc:#888888[1x1]")
    fi
  done
done
count=$(set -- $SIZES; echo $#)
mkdir -p "$(dirname "$OUT")"
montage "${tiles[@]}" -tile "$((count * 2))x" -geometry "x${HEIGHT}+6+6" -font DejaVu-Sans -pointsize 11 -background '#d8d4cf' "$OUT"
echo "review sheet: $OUT ($((${#tiles[@]} / 3)) pictures, ${count} sizes)"
