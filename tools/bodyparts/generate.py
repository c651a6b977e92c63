#!/usr/bin/env python3
"""Writes the nine body parts (assets/bodyparts/<Name>.svg): flat skin artwork with soft shading,
the body outline collider (id="outline-collider") and the region a design may be coloured in
(id="inarea-collider"). Deterministic; run from anywhere."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "tools", "designs"))
import geom  # noqa: E402

W, H = 720, 1000
LINE = "#5A3A28"
FEMALE = ("#F3C9A5", "#E0AD86", "#FBDDC2")  # base, shade, light
MALE = ("#D9A47A", "#C08760", "#E8BD98")


def sym(half):
    """Mirror a left-half outline (top to bottom, x < 360) into a closed symmetric outline."""
    right = [(W - x, y) for x, y in reversed(half)]
    return half + right


# A hanging arm: shoulder at the top, the hand with its thumb at the bottom.
ARM = [(272, 20), (428, 20), (456, 200), (448, 420), (432, 640), (426, 770), (456, 806), (472, 866), (468, 934),
       (444, 984), (330, 988), (300, 950), (288, 904), (264, 904), (238, 874), (248, 838), (276, 806), (284, 770),
       (268, 640), (252, 420), (246, 200)]

PARTS = {
    "FemaleFoot": dict(
        tone=FEMALE,
        outline=[(300, 40), (420, 40), (430, 300), (450, 520), (520, 640), (610, 760), (640, 860), (600, 930),
                 (470, 950), (380, 900), (300, 780), (270, 640), (280, 420), (290, 200)],
        inarea=[(318, 120), (402, 120), (414, 330), (440, 540), (520, 680), (570, 800), (500, 860),
                (400, 820), (330, 700), (306, 520), (310, 300)],
        details=[[(470, 930), (480, 900)], [(520, 930), (526, 902)], [(565, 920), (566, 896)],
                 [(420, 300), (400, 330)]]),
    "FemaleCalf": dict(
        tone=FEMALE,
        outline=sym([(250, 30), (226, 200), (216, 400), (240, 600), (280, 800), (296, 970)]),
        inarea=sym([(276, 120), (256, 260), (250, 420), (270, 600), (300, 780), (312, 860)]),
        details=[[(300, 60), (330, 90)], [(420, 60), (390, 90)]]),
    "FemaleFrontWaist": dict(
        tone=FEMALE,
        outline=sym([(180, 30), (170, 200), (200, 380), (190, 560), (140, 760), (120, 970)]),
        inarea=sym([(216, 90), (214, 220), (236, 380), (226, 560), (190, 740), (180, 880)]),
        details=[[(352, 520), (360, 540), (368, 520), (360, 506)], [(220, 960), (360, 900), (500, 960)]],
        closed_details=[0]),
    "FemaleBack": dict(
        tone=FEMALE,
        outline=sym([(300, 20), (290, 90), (150, 140), (70, 220), (90, 420), (150, 640), (170, 820), (180, 980)]),
        inarea=sym([(300, 150), (180, 190), (130, 260), (150, 440), (200, 640), (220, 800), (230, 900)]),
        details=[[(360, 140), (360, 960)], [(220, 300), (270, 420), (250, 500)], [(500, 300), (450, 420), (470, 500)]]),
    "FemaleArm": dict(
        tone=FEMALE,
        outline=ARM,
        inarea=[(296, 90), (404, 90), (426, 260), (414, 480), (402, 690), (300, 690), (288, 480), (276, 260)],
        details=[[(300, 480), (330, 500)], [(336, 930), (338, 982)], [(378, 934), (379, 986)],
                 [(418, 928), (417, 978)]]),
    "FemaleBackWaist": dict(
        tone=FEMALE,
        outline=sym([(170, 20), (180, 200), (150, 420), (100, 620), (80, 820), (100, 980)]),
        inarea=sym([(210, 80), (220, 220), (196, 420), (160, 600), (150, 760)]),
        details=[[(360, 30), (360, 700)], [(300, 640), (310, 660)], [(420, 640), (410, 660)],
                 [(200, 980), (360, 880), (520, 980)]]),
    "MaleBack": dict(
        tone=MALE,
        outline=sym([(290, 20), (280, 80), (110, 130), (40, 230), (60, 420), (140, 640), (170, 820), (180, 980)]),
        inarea=sym([(290, 140), (150, 180), (100, 260), (120, 440), (190, 640), (210, 800), (220, 900)]),
        details=[[(360, 130), (360, 960)], [(200, 300), (260, 420), (240, 520)], [(520, 300), (460, 420), (480, 520)]]),
    "MaleTorso": dict(
        tone=MALE,
        outline=sym([(280, 20), (270, 70), (100, 110), (60, 240), (90, 480), (140, 720), (150, 980)]),
        inarea=sym([(300, 100), (150, 150), (120, 260), (140, 480), (180, 700), (190, 860)]),
        details=[[(170, 360), (260, 400), (350, 380)], [(550, 360), (460, 400), (370, 380)],
                 [(360, 420), (360, 820)], [(352, 700), (360, 716), (368, 700), (360, 688)]],
        closed_details=[3]),
    "MaleArm": dict(
        tone=MALE,
        outline=[(360 + (x - 360) * 1.3, y) for x, y in ARM],
        inarea=[(280, 90), (440, 90), (462, 260), (448, 480), (430, 690), (298, 690), (280, 480), (262, 260)],
        details=[[(270, 470), (320, 500)], [(320, 930), (322, 984)], [(374, 934), (375, 988)],
                 [(426, 928), (424, 980)]]),
}


def path_d(pts, closed=True):
    return "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts) + (" Z" if closed else "")


def bodypart(name, shape):
    base, shade, light = shape["tone"]
    outline = geom.catmull(shape["outline"], 12, closed=True)
    inarea = geom.catmull(shape["inarea"], 12, closed=True)
    c = geom.centroid(outline)
    lit = geom.transform(outline, 0.88, 0.95, -18, -6, about=c)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {W} {H}" width="{W}" height="{H}">',
           f"  <title>{name}</title>",
           '  <g id="skin">',
           f'    <path d="{path_d(outline)}" fill="{shade}" stroke="none"/>',
           f'    <path d="{path_d(geom.catmull(lit, 2, closed=True))}" fill="{base}" stroke="none"/>',
           f'    <path d="{path_d(geom.transform(outline, 0.45, 0.8, -40, -20, about=c))}" fill="{light}" '
           f'stroke="none"/>']
    for i, det in enumerate(shape.get("details", [])):
        closed = i in shape.get("closed_details", [])
        pts = geom.catmull(det, 8, closed=closed) if len(det) > 2 else det
        out.append(f'    <path d="{path_d(pts, closed)}" fill="none" stroke="{shade}" stroke-width="5" '
                   f'stroke-linecap="round"/>')
    out.append(f'    <path d="{path_d(outline)}" fill="none" stroke="{LINE}" stroke-width="6" '
               f'stroke-linejoin="round"/>')
    out.append("  </g>")
    out.append(f'  <path id="outline-collider" d="{path_d(outline)}" fill="none" stroke="none"/>')
    out.append(f'  <path id="inarea-collider" d="{path_d(inarea)}" fill="none" stroke="none"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    out_dir = os.path.join(ROOT, "assets", "bodyparts")
    os.makedirs(out_dir, exist_ok=True)
    for name, shape in PARTS.items():
        with open(os.path.join(out_dir, name + ".svg"), "w") as f:
            f.write(bodypart(name, shape))
    print(f"wrote {len(PARTS)} body parts")


if __name__ == "__main__":
    main()
