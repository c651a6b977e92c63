#!/usr/bin/env bash
# Renders every design (uncoloured, and coloured where it has a reference colouring) and the nine
# body parts into one PNG for review. Usage: tools/contact_sheet.sh [output.png]
# Needs python3, rsvg-convert (librsvg2-bin) and montage (imagemagick).
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
OUT="${1:-$ROOT/build/contact_sheet.png}"
for tool in python3 rsvg-convert montage; do
  command -v "$tool" >/dev/null || { echo "contact_sheet: $tool is missing (scripts/install-deps.sh installs it)" >&2; exit 1; }
done
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
python3 "$ROOT/tools/designs/generate.py" --check --coloured "$WORK/coloured" >/dev/null
tiles=()
for c in $(seq 1 10); do
  for t in 0 1 2 3; do
    name="C${c}_T${t}"
    rsvg-convert -w 200 -h 200 -b white "$ROOT/assets/designs/$name.svg" -o "$WORK/$name.png"
    tiles+=(-label "C$c T$t" "$WORK/$name.png")
    if [ -f "$WORK/coloured/$name.svg" ]; then
      rsvg-convert -w 200 -h 200 -b white "$WORK/coloured/$name.svg" -o "$WORK/${name}_ref.png"
      tiles+=(-label "C$c T$t reference" "$WORK/${name}_ref.png")
    fi
  done
done
for f in "$ROOT"/assets/bodyparts/*.svg; do
  name="$(basename "$f" .svg)"
  rsvg-convert -h 200 -b white "$f" -o "$WORK/body_$name.png"
  tiles+=(-label "$name" "$WORK/body_$name.png")
done
mkdir -p "$(dirname "$OUT")"
montage "${tiles[@]}" -tile 10x -geometry 200x200+6+6 -pointsize 14 -background white "$OUT"
echo "contact sheet: $OUT"
