#!/usr/bin/env python3
"""Writes the interface icons (assets/icons/), the title art (assets/title/) and the finishing hand
tool (assets/tools/). Flat shapes with dark outlines on a 128 x 128 box (icons)."""
import math
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
LINE = "#3B2A20"
GOLD, RED, INK, CREAM, TEAL, PINK = "#FFC83D", "#E4572E", "#2E2A3A", "#FFF4E6", "#00A6A6", "#FF66B6"


def svg(size, body, w=None, h=None):
    w = w or size
    h = h or size
    return (f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {w} {h}" width="{w}" height="{h}">\n' +
            "\n".join("  " + b for b in body) + "\n</svg>\n")


def star_pts(cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    return " ".join(f"{cx + (ro if i % 2 == 0 else ri) * math.cos(rot + math.pi * i / n):.1f},"
                    f"{cy + (ro if i % 2 == 0 else ri) * math.sin(rot + math.pi * i / n):.1f}" for i in range(2 * n))


def gear_path(cx, cy, ro, ri, teeth=8):
    pts = []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = ro if (i % 4) in (1, 2) else ri
        pts.append(f"{cx + r * math.cos(a):.1f} {cy + r * math.sin(a):.1f}")
    return "M " + " L ".join(pts) + " Z"


HAND = ("M 52 118 C 40 118 30 108 28 96 L 22 70 C 20 62 30 58 34 66 L 40 80 L 40 30 C 40 22 52 22 52 30 "
        "L 52 62 L 54 22 C 54 14 66 14 66 22 L 66 62 L 68 28 C 68 20 80 20 80 28 L 80 64 L 82 38 "
        "C 82 30 94 30 94 38 L 94 92 C 94 108 84 118 70 118 Z")

ICONS = {
    "ticket": [f'<path d="M 10 38 L 118 38 L 118 54 C 108 54 108 74 118 74 L 118 90 L 10 90 L 10 74 C 20 74 20 54 10 54 Z" '
               f'fill="{GOLD}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
               f'<path d="M 84 42 L 84 86" fill="none" stroke="{LINE}" stroke-width="3" stroke-dasharray="6 5"/>',
               f'<path d="M 30 64 C 30 52 46 50 48 60 C 50 50 66 52 66 64 C 66 74 52 80 48 86 C 44 80 30 74 30 64 Z" '
               f'fill="{RED}" stroke="{LINE}" stroke-width="3"/>'],
    "star": [f'<polygon points="{star_pts(64, 68, 58, 26)}" fill="{GOLD}" stroke="{LINE}" stroke-width="5" '
             f'stroke-linejoin="round"/>',
             f'<polygon points="{star_pts(56, 56, 14, 6)}" fill="#FFF1B8" stroke="none"/>'],
    "star-empty": [f'<polygon points="{star_pts(64, 68, 58, 26)}" fill="#D8CFC4" stroke="{LINE}" stroke-width="5" '
                   f'stroke-linejoin="round"/>'],
    "lock": [f'<path d="M 40 58 L 40 42 C 40 14 88 14 88 42 L 88 58" fill="none" stroke="{LINE}" stroke-width="12"/>',
             f'<path d="M 40 58 L 40 42 C 40 14 88 14 88 42 L 88 58" fill="none" stroke="#B8B8C0" stroke-width="6"/>',
             f'<rect x="24" y="56" width="80" height="62" rx="12" fill="{GOLD}" stroke="{LINE}" stroke-width="5"/>',
             f'<path d="M 64 76 L 64 98" fill="none" stroke="{LINE}" stroke-width="8" stroke-linecap="round"/>'],
    "arrow-left": [f'<path d="M 84 14 L 30 64 L 84 114 L 98 100 L 58 64 L 98 28 Z" fill="{CREAM}" stroke="{LINE}" '
                   f'stroke-width="5" stroke-linejoin="round"/>'],
    "arrow-right": [f'<path d="M 44 14 L 98 64 L 44 114 L 30 100 L 70 64 L 30 28 Z" fill="{CREAM}" stroke="{LINE}" '
                    f'stroke-width="5" stroke-linejoin="round"/>'],
    "hand": [f'<path d="{HAND}" fill="#F3C9A5" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>'],
    "ink-machine": [f'<rect x="40" y="14" width="48" height="56" rx="10" fill="{TEAL}" stroke="{LINE}" stroke-width="5"/>',
                    f'<circle cx="64" cy="42" r="12" fill="{GOLD}" stroke="{LINE}" stroke-width="4"/>',
                    f'<path d="M 54 70 L 74 70 L 70 100 L 58 100 Z" fill="#B8B8C0" stroke="{LINE}" stroke-width="5" '
                    f'stroke-linejoin="round"/>',
                    f'<path d="M 64 100 L 64 120" fill="none" stroke="{LINE}" stroke-width="4" stroke-linecap="round"/>',
                    f'<path d="M 88 30 C 110 30 112 56 96 64" fill="none" stroke="{LINE}" stroke-width="5" '
                    f'stroke-linecap="round"/>'],
    "pause": [f'<circle cx="64" cy="64" r="56" fill="{CREAM}" stroke="{LINE}" stroke-width="5"/>',
              f'<rect x="42" y="38" width="16" height="52" rx="4" fill="{LINE}"/>',
              f'<rect x="70" y="38" width="16" height="52" rx="4" fill="{LINE}"/>'],
    "settings": [f'<path d="{gear_path(64, 64, 56, 44)}" fill="#B8B8C0" stroke="{LINE}" stroke-width="5" '
                 f'stroke-linejoin="round"/>',
                 f'<circle cx="64" cy="64" r="18" fill="{CREAM}" stroke="{LINE}" stroke-width="5"/>'],
    "back": [f'<circle cx="64" cy="64" r="56" fill="{CREAM}" stroke="{LINE}" stroke-width="5"/>',
             f'<path d="M 72 34 L 40 64 L 72 94 M 42 64 L 92 64" fill="none" stroke="{LINE}" stroke-width="10" '
             f'stroke-linecap="round" stroke-linejoin="round"/>'],
    "sparkle": [f'<path d="M 64 8 C 70 48 80 58 120 64 C 80 70 70 80 64 120 C 58 80 48 70 8 64 C 48 58 58 48 64 8 Z" '
                f'fill="{GOLD}" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>',
                f'<circle cx="104" cy="22" r="8" fill="#FFF1B8" stroke="{LINE}" stroke-width="3"/>'],
    "marker": [f'<path d="M 64 122 L 30 70 C 14 44 34 10 64 10 C 94 10 114 44 98 70 Z" fill="{RED}" stroke="{LINE}" '
               f'stroke-width="5" stroke-linejoin="round"/>',
               f'<circle cx="64" cy="50" r="16" fill="{CREAM}" stroke="{LINE}" stroke-width="4"/>'],
    # The ink machine's controls: turn it between its two angles, and fire it.
    "rotate": [f'<circle cx="64" cy="64" r="56" fill="{CREAM}" stroke="{LINE}" stroke-width="5"/>',
               f'<path d="M 94 50 A 34 34 0 1 0 96 78" fill="none" stroke="{TEAL}" stroke-width="12" '
               f'stroke-linecap="round"/>',
               f'<path d="M 80 36 L 104 34 L 100 58 Z" fill="{TEAL}" stroke="{TEAL}" stroke-width="4" '
               f'stroke-linejoin="round"/>'],
    "ink-drop": [f'<circle cx="64" cy="64" r="56" fill="{RED}" stroke="{LINE}" stroke-width="5"/>',
                 f'<path d="M 64 22 C 76 44 92 60 92 78 C 92 94 80 106 64 106 C 48 106 36 94 36 78 '
                 f'C 36 60 52 44 64 22 Z" fill="{CREAM}" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
                 f'<path d="M 50 80 C 50 90 56 96 64 96" fill="none" stroke="{RED}" stroke-width="6" '
                 f'stroke-linecap="round"/>'],
    "hand-ring-inner": [f'<circle cx="64" cy="64" r="14" fill="{CREAM}" stroke="{LINE}" stroke-width="4"/>'],
    "hand-ring-1": [f'<circle cx="64" cy="64" r="26" fill="none" stroke="{CREAM}" stroke-width="6"/>'],
    "hand-ring-2": [f'<circle cx="64" cy="64" r="40" fill="none" stroke="{CREAM}" stroke-width="5"/>'],
    "hand-ring-3": [f'<circle cx="64" cy="64" r="54" fill="none" stroke="{CREAM}" stroke-width="4"/>'],
    "camera": [f'<circle cx="64" cy="64" r="56" fill="{CREAM}" stroke="{LINE}" stroke-width="5"/>',
               f'<path d="M 28 48 L 46 48 L 52 38 L 76 38 L 82 48 L 100 48 L 100 92 L 28 92 Z" fill="{INK}" '
               f'stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>',
               f'<circle cx="64" cy="70" r="15" fill="{TEAL}" stroke="{CREAM}" stroke-width="5"/>',
               f'<circle cx="90" cy="57" r="4" fill="{GOLD}"/>'],
}

# The game-services buttons: the achievements (a cup) and the leaderboard (a podium).
ICONS.update({
    "trophy": [f'<path d="M 38 24 C 14 24 14 62 44 64 M 90 24 C 114 24 114 62 84 64" fill="none" stroke="{LINE}" '
               f'stroke-width="8" stroke-linecap="round"/>',
               f'<path d="M 34 16 L 94 16 L 94 40 C 94 66 80 78 64 80 C 48 78 34 66 34 40 Z" fill="{GOLD}" '
               f'stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>',
               f'<path d="M 56 80 L 72 80 L 74 98 L 54 98 Z" fill="{GOLD}" stroke="{LINE}" stroke-width="5" '
               f'stroke-linejoin="round"/>',
               f'<rect x="36" y="98" width="56" height="18" rx="5" fill="{RED}" stroke="{LINE}" stroke-width="5"/>',
               f'<polygon points="{star_pts(64, 44, 14, 6)}" fill="#FFF1B8" stroke="none"/>'],
    "podium": [f'<rect x="44" y="50" width="40" height="66" rx="4" fill="{GOLD}" stroke="{LINE}" stroke-width="5"/>',
               f'<rect x="10" y="74" width="36" height="42" rx="4" fill="{CREAM}" stroke="{LINE}" stroke-width="5"/>',
               f'<rect x="82" y="88" width="36" height="28" rx="4" fill="{RED}" stroke="{LINE}" stroke-width="5"/>',
               f'<polygon points="{star_pts(64, 28, 18, 8)}" fill="{GOLD}" stroke="{LINE}" stroke-width="4" '
               f'stroke-linejoin="round"/>'],
})


def title():
    body = [f'<path d="M 40 160 L 120 150 L 100 190 L 120 230 L 40 230 Z" fill="#C2402A" stroke="{LINE}" stroke-width="6"/>',
            f'<path d="M 760 160 L 680 150 L 700 190 L 680 230 L 760 230 Z" fill="#C2402A" stroke="{LINE}" stroke-width="6"/>',
            f'<path d="M 100 120 C 300 90 500 90 700 120 L 700 240 C 500 210 300 210 100 240 Z" fill="{RED}" '
            f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
            f'<circle cx="400" cy="86" r="70" fill="{CREAM}" stroke="{LINE}" stroke-width="6"/>',
            f'<path d="M 400 40 C 430 40 450 64 440 90 C 430 110 370 110 360 90 C 350 64 370 40 400 40 Z" '
            f'fill="{PINK}" stroke="{LINE}" stroke-width="4"/>',
            f'<path d="M 400 56 C 420 60 420 84 400 86 C 386 86 384 70 396 66" fill="none" stroke="{LINE}" stroke-width="4"/>',
            f'<path d="M 372 104 C 350 130 330 120 320 110 C 340 100 356 100 372 104 Z" fill="#3BB273" stroke="{LINE}" stroke-width="4"/>',
            f'<path d="M 428 104 C 450 130 470 120 480 110 C 460 100 444 100 428 104 Z" fill="#3BB273" stroke="{LINE}" stroke-width="4"/>']
    for x in (180, 620):
        body.append(f'<polygon points="{star_pts(x, 60, 22, 9)}" fill="{GOLD}" stroke="{LINE}" stroke-width="4"/>')
    return svg(0, body, 800, 260)


def finishing_hand():
    body = [f'<path d="M 60 250 C 40 200 40 150 70 120 L 150 60 C 170 44 196 66 180 86 L 150 116 L 230 116 '
            f'C 256 116 256 150 230 150 L 170 150 L 170 240 C 170 280 80 290 60 250 Z" fill="#F3C9A5" '
            f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>',
            f'<path d="M 120 150 L 250 190 L 240 230 L 110 190 Z" fill="#FFFFFF" stroke="{LINE}" stroke-width="5" '
            f'stroke-linejoin="round"/>',
            f'<path d="M 130 170 L 236 202" fill="none" stroke="#9AD1F5" stroke-width="6" stroke-linecap="round"/>',
            f'<path d="M 60 250 C 50 270 60 290 90 290 L 150 284 C 170 280 176 262 170 240" fill="#2E86AB" '
            f'stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>']
    return svg(0, body, 300, 300)


# The ink machine tool drawn over the body part: a pen-style machine lying along x, needle to the
# right. The needle tip is the middle of the right edge (400, 60); the gauge window on the barrel is
# the rectangle (84, 44) to (204, 76), where the game draws the ink gauge. Keep both in step with
# game/Scene/InkMachineBuilder.cpp.
def ink_machine():
    body = [f'<path d="M 14 46 L 58 40 L 58 80 L 14 74 C 4 72 4 48 14 46 Z" fill="{INK}" stroke="{LINE}" '
            f'stroke-width="5" stroke-linejoin="round"/>',
            f'<rect x="54" y="24" width="180" height="72" rx="22" fill="{TEAL}" stroke="{LINE}" stroke-width="6"/>',
            f'<path d="M 70 34 L 218 34" fill="none" stroke="#7FD6D0" stroke-width="6" stroke-linecap="round"/>',
            f'<rect x="80" y="40" width="128" height="40" rx="8" fill="{INK}" stroke="{LINE}" stroke-width="4"/>',
            f'<circle cx="222" cy="60" r="7" fill="{GOLD}" stroke="{LINE}" stroke-width="3"/>',
            f'<path d="M 234 34 L 322 40 L 322 80 L 234 86 Z" fill="#B8B8C0" stroke="{LINE}" stroke-width="5" '
            f'stroke-linejoin="round"/>']
    for x in (252, 270, 288, 306):
        body.append(f'<path d="M {x} 42 L {x} 78" fill="none" stroke="#8A8A94" stroke-width="5" stroke-linecap="round"/>')
    body += [f'<path d="M 322 44 L 366 54 L 366 66 L 322 76 Z" fill="#D9D9E0" stroke="{LINE}" stroke-width="5" '
             f'stroke-linejoin="round"/>',
             f'<path d="M 364 56 L 400 60 L 364 64 Z" fill="{LINE}" stroke="{LINE}" stroke-width="2" '
             f'stroke-linejoin="round"/>']
    return svg(0, body, 400, 120)


def main():
    icon_dir = os.path.join(ROOT, "assets", "icons")
    os.makedirs(icon_dir, exist_ok=True)
    for name, body in ICONS.items():
        with open(os.path.join(icon_dir, name + ".svg"), "w") as f:
            f.write(svg(128, body))
    os.makedirs(os.path.join(ROOT, "assets", "title"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "title", "title.svg"), "w") as f:
        f.write(title())
    os.makedirs(os.path.join(ROOT, "assets", "tools"), exist_ok=True)
    with open(os.path.join(ROOT, "assets", "tools", "finishing-hand.svg"), "w") as f:
        f.write(finishing_hand())
    with open(os.path.join(ROOT, "assets", "tools", "ink-machine.svg"), "w") as f:
        f.write(ink_machine())
    print(f"wrote {len(ICONS)} icons, the title art, the finishing hand and the ink machine")


if __name__ == "__main__":
    main()
