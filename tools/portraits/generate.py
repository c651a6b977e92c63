#!/usr/bin/env python3
"""Writes the 20 client portraits (assets/portraits/F1.svg .. M10.svg): friendly flat faces, each with
its own skin tone, hair, clothes and background. Deterministic; run from anywhere."""
import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "portraits")

SKIN = ["#F6D3B3", "#EBB58E", "#D99A6C", "#B87449", "#8D5531", "#F2C9A0", "#C68758", "#A0623A"]
HAIR = ["#2B1D14", "#5A3620", "#A0522D", "#D9A441", "#1A1A1A", "#7A4A2A", "#C2C2C2", "#3B2A55"]
BACK = ["#FFD6E0", "#D6F0FF", "#E2F7D4", "#FFF0C2", "#EBDDFF", "#FFE0CC", "#D4F4EE", "#F7D9F0"]
SHIRT = ["#E4572E", "#2E86AB", "#3BB273", "#F3A712", "#8E5FB5", "#D1495B", "#00A6A6", "#5B5F97"]
LINE = "#3B2A20"

# (file, skin, hair colour, hair style, shirt, extras)
PEOPLE = [
    ("F1", 0, 3, "long", 5, ""), ("F2", 3, 0, "bun", 4, ""), ("F3", 1, 2, "ponytail", 1, "glasses"),
    ("F4", 4, 0, "curly", 3, ""), ("F5", 5, 4, "bob", 1, ""), ("F6", 2, 5, "long", 0, ""),
    ("F7", 0, 2, "bob", 6, "glasses"), ("F8", 6, 1, "ponytail", 2, ""), ("F9", 7, 4, "bun", 7, ""),
    ("F10", 1, 7, "curly", 4, "earrings"),
    ("M1", 1, 1, "short", 1, "beard"), ("M2", 4, 4, "buzz", 0, ""), ("M3", 3, 0, "short", 3, ""),
    ("M4", 0, 3, "spiky", 6, "stubble"), ("M5", 5, 3, "curly", 2, ""), ("M6", 6, 0, "bald", 5, "beard"),
    ("M7", 2, 5, "short", 7, "glasses"), ("M8", 0, 2, "spiky", 0, ""), ("M9", 7, 4, "curly", 4, "moustache"),
    ("M10", 1, 6, "short", 1, "glasses beard"),
]


def portrait(name, skin_i, hair_i, style, shirt_i, extras, idx):
    skin, hair, shirt = SKIN[skin_i], HAIR[hair_i], SHIRT[shirt_i]
    back = BACK[idx % len(BACK)]
    s = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">',
         f'  <circle cx="128" cy="128" r="124" fill="{back}" stroke="{LINE}" stroke-width="4"/>']
    back_hair = {
        "long": f'<path d="M 66 120 C 60 60 196 60 190 120 L 200 218 L 56 218 Z" fill="{hair}"/>',
        "ponytail": f'<path d="M 176 96 C 214 110 214 170 194 200 C 188 170 186 140 172 120 Z" fill="{hair}"/>',
        "bun": f'<circle cx="128" cy="52" r="24" fill="{hair}" stroke="{LINE}" stroke-width="3"/>',
        "curly": "".join(f'<circle cx="{x}" cy="{y}" r="20" fill="{hair}"/>'
                         for x, y in [(72, 110), (80, 80), (102, 60), (128, 54), (154, 60), (176, 80),
                                      (184, 110), (70, 138), (186, 138)]),
    }.get(style, "")
    if back_hair:
        s.append("  " + back_hair)
    s.append(f'  <path d="M 40 256 C 44 200 84 184 128 184 C 172 184 212 200 216 256 Z" fill="{shirt}" '
             f'stroke="{LINE}" stroke-width="4"/>')
    s.append(f'  <rect x="112" y="150" width="32" height="40" rx="10" fill="{skin}" stroke="{LINE}" '
             f'stroke-width="3"/>')
    s.append(f'  <ellipse cx="78" cy="124" rx="11" ry="15" fill="{skin}" stroke="{LINE}" stroke-width="3"/>')
    s.append(f'  <ellipse cx="178" cy="124" rx="11" ry="15" fill="{skin}" stroke="{LINE}" stroke-width="3"/>')
    s.append(f'  <ellipse cx="128" cy="118" rx="50" ry="58" fill="{skin}" stroke="{LINE}" stroke-width="4"/>')
    front = {
        "long": f'<path d="M 76 112 C 76 64 180 64 180 112 C 160 96 130 82 96 92 C 90 100 82 106 76 112 Z" fill="{hair}"/>',
        "bob": f'<path d="M 70 140 C 60 60 196 60 186 140 L 172 140 C 172 100 150 84 128 84 C 106 84 84 100 84 140 Z" fill="{hair}"/>',
        "ponytail": f'<path d="M 78 108 C 80 62 176 62 178 108 C 150 90 110 88 78 108 Z" fill="{hair}"/>',
        "bun": f'<path d="M 78 106 C 82 64 174 64 178 106 C 150 88 106 88 78 106 Z" fill="{hair}"/>',
        "curly": "".join(f'<circle cx="{x}" cy="{y}" r="14" fill="{hair}"/>'
                         for x, y in [(92, 78), (112, 68), (134, 66), (156, 72), (172, 88), (84, 94)]),
        "short": f'<path d="M 78 108 C 74 58 182 58 178 108 C 168 86 140 80 118 86 C 100 90 88 98 78 108 Z" fill="{hair}"/>',
        "buzz": f'<path d="M 80 100 C 84 62 172 62 176 100 C 150 84 106 84 80 100 Z" fill="{hair}"/>',
        "spiky": f'<path d="M 78 106 L 82 70 L 98 80 L 106 56 L 122 74 L 134 50 L 146 74 L 162 58 L 166 82 L 180 76 L 178 106 C 150 88 106 88 78 106 Z" fill="{hair}"/>',
        "bald": "",
    }[style]
    if front:
        s.append("  " + front)
    s.append(f'  <circle cx="108" cy="118" r="6" fill="{LINE}"/>')
    s.append(f'  <circle cx="148" cy="118" r="6" fill="{LINE}"/>')
    s.append('  <circle cx="96" cy="140" r="8" fill="#F4A6A6"/>')
    s.append('  <circle cx="160" cy="140" r="8" fill="#F4A6A6"/>')
    s.append(f'  <path d="M 108 146 C 118 160 138 160 148 146" fill="none" stroke="{LINE}" stroke-width="4" '
             f'stroke-linecap="round"/>')
    if "glasses" in extras:
        for x in (108, 148):
            s.append(f'  <circle cx="{x}" cy="118" r="15" fill="none" stroke="{LINE}" stroke-width="3"/>')
        s.append(f'  <path d="M 123 118 L 133 118" fill="none" stroke="{LINE}" stroke-width="3"/>')
    if "beard" in extras:
        s.append(f'  <path d="M 80 128 C 84 186 172 186 176 128 C 170 150 156 164 128 166 C 100 164 86 150 80 128 Z" '
                 f'fill="{hair}"/>')
        s.append(f'  <path d="M 112 150 C 120 156 136 156 144 150" fill="none" stroke="#F4E0D0" stroke-width="3" '
                 f'stroke-linecap="round"/>')
    if "moustache" in extras:
        s.append(f'  <path d="M 106 144 C 116 134 126 138 128 142 C 130 138 140 134 150 144 C 140 142 132 146 128 146 '
                 f'C 124 146 116 142 106 144 Z" fill="{hair}"/>')
    if "stubble" in extras:
        for x, y in [(104, 162), (116, 168), (128, 170), (140, 168), (152, 162), (110, 156), (146, 156)]:
            s.append(f'  <circle cx="{x}" cy="{y}" r="1.8" fill="{LINE}"/>')
    if "earrings" in extras:
        for x in (78, 178):
            s.append(f'  <circle cx="{x}" cy="144" r="5" fill="#F3C623" stroke="{LINE}" stroke-width="2"/>')
    s.append("</svg>")
    return "\n".join(s) + "\n"


def main():
    os.makedirs(OUT, exist_ok=True)
    for i, p in enumerate(PEOPLE):
        with open(os.path.join(OUT, p[0] + ".svg"), "w") as f:
            f.write(portrait(*p, i))
    print(f"wrote {len(PEOPLE)} portraits")


if __name__ == "__main__":
    main()
