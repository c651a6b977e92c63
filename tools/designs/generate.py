#!/usr/bin/env python3
"""Writes the 40 design SVGs (assets/designs/C<k>_T<i>.svg) and the built-in reference colourings
(game/Content/ReferenceTable.cpp). Deterministic: no randomness, so the output only changes when a
recipe does. Usage: tools/designs/generate.py [--check] [--coloured DIR]
  --check      only build and verify, write nothing into the source tree
  --coloured   also write every design that has a reference colouring, coloured, to DIR"""
import argparse
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

import catalogue  # noqa: E402
import geom  # noqa: E402
from colours import HEX  # noqa: E402

# Reference colourings: tattoo key -> (parts, names, uncoloured parts, how they are written).
# "none": the name "none"; "empty": an empty entry; "leading": empty entries, part 0 among them.
REFERENCE = {
    "C1 T0": (90, 90, 0, None), "C1 T1": (48, 48, 1, "empty"), "C1 T2": (63, 63, 4, "leading"),
    "C1 T3": (80, 80, 12, "empty"), "C2 T0": (106, 106, 0, None), "C2 T1": (113, 113, 0, None),
    "C2 T2": (67, 67, 1, "empty"), "C2 T3": (33, 33, 0, None), "C3 T0": (50, 50, 0, None),
    "C3 T1": (52, 52, 1, "empty"), "C4 T2": (70, 70, 1, "none"), "C4 T3": (33, 33, 2, "none"),
    "C5 T0": (21, 21, 0, None), "C5 T1": (76, 76, 0, None), "C5 T2": (35, 35, 0, None),
    "C5 T3": (38, 38, 1, "empty"), "C6 T0": (28, 28, 0, None), "C6 T1": (165, 165, 2, "empty"),
    "C6 T2": (154, 154, 4, "empty"), "C6 T3": (20, 20, 0, None), "C7 T2": (143, 230, 6, "leading"),
    "C8 T0": (37, 37, 1, "none"), "C9 T0": (154, 154, 8, "none"), "C10 T0": (192, 192, 1, "none"),
    "C10 T1": (110, 110, 1, "empty"), "C10 T2": (84, 84, 2, "empty"), "C10 T3": (137, 137, 1, "empty"),
}
IRREGULAR = "C7 T2"  # no trailing spaces, 87 extra names, the last one a bare family

# The colouring the reference table shows for "C6 T3"; the design is laid out to match it.
C6T3_HEX = ("1DDFFF 00A4FF 85858E FF0000 00B31E FF0000 FFB380 006B08 00B31E FF0000 85858E 00A4FF "
            "1DDFFF 006B08 00B31E FF0000 FCFAFC FCFAFC 00B31E 006B08 ")
C6T3_NAMES = ("Cyan-7 Cyan-4 Black-1 Red-4 Green-4 Red-4 Orange-8 Green-1 Green-4 Red-4 Black-1 Cyan-4 "
              "Cyan-7 Green-1 Green-4 Red-4 Black-9 Black-9 Green-4 Green-1 ")


def file_name(key):
    return key.replace(" ", "_") + ".svg"


def blanks_of(design, count, mark):
    if count == 0:
        return []
    chosen = list(getattr(design, "blanks", []))
    if hasattr(design, "blank_rule"):
        chosen = list(design.blank_rule(design.cells))
    if mark == "leading" and 0 not in chosen:
        chosen.insert(0, 0)
    by_size = sorted(range(len(design.cells)), key=lambda i: (abs(geom.area(design.cells[i].pts)), i))
    for i in by_size:
        if len(chosen) >= count:
            break
        if i in chosen or (i == 0 and mark != "leading"):
            continue
        chosen.append(i)
    return sorted(chosen[:count])


def reference_lists(key, design):
    parts, names, blank_count, mark = REFERENCE[key]
    blanks = set(blanks_of(design, blank_count, mark))
    hexes, words = [], []
    for i, cell in enumerate(design.cells):
        if i in blanks:
            hexes.append("000000")
            words.append("none" if mark == "none" else "")
        else:
            hexes.append(HEX[cell.colour])
            words.append(cell.colour)
    if key == IRREGULAR:
        extra = [design.cells[i % len(design.cells)].colour for i in range(names - parts)]
        extra[-1] = "Yellow"
        return " ".join(hexes), " ".join(words + extra)
    return "".join(h + " " for h in hexes), "".join(w + " " for w in words)


def hidden_share(design, step=6):
    """Share of the drawing where a touch would pick a part other than the visible one. Touches
    pick the part with the smallest bounds among all parts under the point, so a smaller part
    may lie on top of a larger one, but never under it."""
    boxes = [geom.bbox(c.pts) for c in design.cells]
    areas = [(b[2] - b[0]) * (b[3] - b[1]) for b in boxes]
    bad = total = 0
    for y in range(0, 512, step):
        for x in range(0, 512, step):
            p = (x + 0.5, y + 0.5)
            hits = [i for i, (b, c) in enumerate(zip(boxes, design.cells))
                    if b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3] and geom.inside(c.pts, p)]
            if hits:
                total += 1
                bad += min(hits, key=lambda i: (areas[i], i)) != hits[-1]
    return bad / max(total, 1)


def unreachable_parts(design, grid=8):
    """Parts that no touch can pick (a design with one could never be completed)."""
    boxes = [geom.bbox(c.pts) for c in design.cells]
    areas = [(b[2] - b[0]) * (b[3] - b[1]) for b in boxes]
    out = []
    for i, (own, cell) in enumerate(zip(boxes, design.cells)):
        found = False
        for sy in range(grid):
            for sx in range(grid):
                p = (own[0] + (own[2] - own[0]) * (sx + 0.5) / grid, own[1] + (own[3] - own[1]) * (sy + 0.5) / grid)
                if not geom.inside(cell.pts, p):
                    continue
                if not any(areas[j] < areas[i] or (areas[j] == areas[i] and j < i)
                           for j, b in enumerate(boxes)
                           if j != i and b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3] and geom.inside(design.cells[j].pts, p)):
                    found = True
                    break
            if found:
                break
        if not found:
            out.append(i)
    return out


def check(key, design, problems):
    ext = [c for c in design.cells if c.exterior]
    if len(ext) < 6:
        problems.append(f"{key}: only {len(ext)} exterior parts")
    xs = [p[0] for c in design.cells for p in c.pts]
    ys = [p[1] for c in design.cells for p in c.pts]
    mid = ((min(xs) + max(xs)) / 2, (min(ys) + max(ys)) / 2)
    sectors = set()
    for c in ext:
        cx, cy = geom.centroid(c.pts)
        sectors.add(int(((math.atan2(cy - mid[1], cx - mid[0]) + math.pi) / (2 * math.pi)) * 4) % 4)
    if len(sectors) < 4:
        problems.append(f"{key}: exterior parts only in {len(sectors)} of 4 quadrants")
    for i in unreachable_parts(design):
        problems.append(f"{key}: part {i} can never be touched")
    hidden = hidden_share(design)
    if hidden > 0.015:
        problems.append(f"{key}: {100 * hidden:.1f}% of the drawing would colour a part hidden under another")
    for i, c in enumerate(design.cells):
        if len(c.pts) < 3 or abs(geom.area(c.pts)) < 4:
            problems.append(f"{key}: part {i} is degenerate")
        if c.colour not in HEX:
            problems.append(f"{key}: part {i} has unknown colour {c.colour}")


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def write_table(entries, path):
    lines = ["// Generated by tools/designs/generate.py from the design recipes; do not edit by hand.",
             '#include "game/Content/ReferenceTable.h"', "", "namespace {", "",
             "std::map<std::string, ReferenceEntry> BuildTable()", "{",
             "    std::map<std::string, ReferenceEntry> table;"]
    for key, (hexes, names) in entries.items():
        lines.append(f"    table[{cpp_string(key)}] = ReferenceEntry{{")
        for label, text in (("hex", hexes), ("names", names)):
            chunks = [text[i:i + 90] for i in range(0, len(text), 90)] or [""]
            lines.append("        " + "\n        ".join(cpp_string(c) for c in chunks) + ",")
        lines.append("    };")
    lines += ["    return table;", "}", "", "}  // namespace", "",
              "const std::map<std::string, ReferenceEntry>& ReferenceTable()", "{",
              "    static const std::map<std::string, ReferenceEntry> table = BuildTable();",
              "    return table;", "}", ""]
    with open(path, "w") as f:
        f.write("\n".join(lines))


def coloured_svg(design, hexes):
    text = design.svg()
    out = []
    for line in text.split("\n"):
        if 'class="part"' in line:
            idx = int(line.split('data-part="')[1].split('"')[0])
            h = hexes[idx]
            if h != "000000":
                line = line.replace('fill="#ffffff"', f'fill="#{h}"')
        out.append(line)
    return "\n".join(out)


CATEGORIES = ["Animals", "Birds", "Butterflies", "Fantasy", "Flowers", "Hearts", "Mandala", "Marine", "Skulls",
              "Tribal"]
TEMPLATE_BOX = 200.0  # the design picture's size inside a template button, canvas pixels


def write_catalogue_art(designs):
    """palette.json, the template layout that centres each design picture in its button, and the
    freestyle category badges (each category's first design in its own colours)."""
    import json
    from colours import palette_json
    cat_dir = os.path.join(ROOT, "assets", "catalogue")
    os.makedirs(cat_dir, exist_ok=True)
    with open(os.path.join(cat_dir, "palette.json"), "w") as f:
        json.dump(palette_json(), f, indent=2)
        f.write("\n")
    vectors, scales = [], []
    for k in range(10):
        for i in range(4):
            d = designs[f"C{k + 1} T{i}"]
            xs = [p[0] for c in d.cells for p in c.pts]
            ys = [p[1] for c in d.cells for p in c.pts]
            s = TEMPLATE_BOX / max(max(xs) - min(xs), max(ys) - min(ys))
            # the picture is centred on its viewBox centre; move its drawing's centre onto the button's
            cx = ((min(xs) + max(xs)) / 2 - 256) * s
            cy = ((min(ys) + max(ys)) / 2 - 256) * s
            vectors.append(f"[{round(-cx, 1) + 0.0}, {round(cy, 1) + 0.0}]")
            scales.append(f"[{round(s, 4)}, {round(s, 4)}]")
    with open(os.path.join(cat_dir, "templates.json"), "w") as f:
        f.write('{\n  "TemplateVectors": [\n    ' + ",\n    ".join(vectors) + '\n  ],\n'
                '  "TemplateScales": [\n    ' + ",\n    ".join(scales) + '\n  ]\n}\n')
    art_dir = os.path.join(ROOT, "assets", "categories")
    os.makedirs(art_dir, exist_ok=True)
    for k, name in enumerate(CATEGORIES):
        d = designs[f"C{k + 1} T0"]
        body = coloured_svg(d, [HEX[c.colour] for c in d.cells]).split("\n")
        inner = [l.replace('class="part" ', "") for l in body if l.strip().startswith("<path") or
                 l.strip().startswith("<circle")]
        art = ['<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512" width="512" height="512">',
               f"  <title>{name}</title>",
               '  <circle cx="256" cy="256" r="250" fill="#FFF4E6" stroke="#3B2A20" stroke-width="8"/>',
               '  <g transform="translate(256 256) scale(0.82) translate(-256 -256)">']
        art += ["    " + l.strip() for l in inner]
        art += ["  </g>", "</svg>", ""]
        with open(os.path.join(art_dir, f"{name}.svg"), "w") as f:
            f.write("\n".join(art))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--coloured")
    args = ap.parse_args()
    problems = []
    entries = {}
    designs = {}
    for key in catalogue.DESIGNS:
        d = catalogue.build(key)
        designs[key] = d
        check(key, d, problems)
        if key in REFERENCE:
            if len(d.cells) != REFERENCE[key][0]:
                problems.append(f"{key}: {len(d.cells)} parts, reference needs {REFERENCE[key][0]}")
            entries[key] = reference_lists(key, d)
        elif not 20 <= len(d.cells) <= 120:
            problems.append(f"{key}: {len(d.cells)} parts, outside 20..120")
    if entries["C6 T3"] != (C6T3_HEX, C6T3_NAMES):
        problems.append("C6 T3: reference colouring differs from the table's example")
    rose = designs["C5 T3"]
    if len(rose.cells) != 38:
        problems.append("C5 T3: the tutorial rose needs 38 parts")
    if problems:
        print("\n".join(problems))
        sys.exit(1)
    if args.coloured:
        os.makedirs(args.coloured, exist_ok=True)
        for key, (hexes, _) in entries.items():
            with open(os.path.join(args.coloured, file_name(key)), "w") as f:
                f.write(coloured_svg(designs[key], hexes.split(" ")))
    if args.check:
        print(f"{len(designs)} designs, {len(entries)} reference colourings: ok")
        return
    out_dir = os.path.join(ROOT, "assets", "designs")
    os.makedirs(out_dir, exist_ok=True)
    for key, d in designs.items():
        with open(os.path.join(out_dir, file_name(key)), "w") as f:
            f.write(d.svg())
    write_table(dict(sorted(entries.items(), key=lambda kv: (int(kv[0][1:].split()[0]), kv[0]))),
                os.path.join(ROOT, "game", "Content", "ReferenceTable.cpp"))
    write_catalogue_art(designs)
    print(f"wrote {len(designs)} designs and {len(entries)} reference colourings")


if __name__ == "__main__":
    main()
