"""Flowers, Hearts, Mandala, Marine, Skulls and Tribal."""
import math

import geom
from builder import Design
from shapes import *


def one(d, name, poly, colour):
    d.custom(name, [poly], colours=[colour])


# ---------------------------------------------------------------- Flowers
def tulip(key, n):
    d = Design(key, "tulip", n)
    mid = R((C, 150), [(C, 60), (300, 100), (310, 170), (290, 220), (C, 236), (222, 220), (202, 170),
                       (212, 100)])
    d.radial("petal", mid, 0.3, rings=2, colours=["Red-5", "Red-3"], under=("side",))
    side = rib([(238, 236), (186, 190), (170, 120), (196, 70)], leafw(30, 0.6))
    d.ribbon("side", side, 0.18, across=2, colours=["Red-4", "Red-2"], mirror=True)
    stem = rib([(C, 238), (252, 340), (C, 470)], taper(9, 9), samples=40)
    d.ribbon("stem", stem, 0.1, across=1, colours=["Green-1"])
    leaf = rib([(250, 440), (200, 380), (180, 300), (198, 250)], leafw(30, 0.7))
    d.ribbon("leaf", leaf, 0.12, across=2, colours=["Green-5", "Green-3"], mirror=True)
    return d


def sunflower(key, n):
    d = Design(key, "sunflower", n)
    disc_r = circle_r(74)
    d.radial("disc", Radial((C, 220), disc_r), 0.3, rings=3, colours=["Orange-1", "Orange-2", "Orange-0"])
    petals = ring((C, 220), scallop_r(150, 0.28, 20, 3.0, phase=-math.pi / 2), disc_r)
    d.custom("petals", [p for p, r, s in geom.polar_grid(petals, [(0.5, 20), (1.0, 20)], start=-math.pi / 2 + math.pi / 20,
                                                             hub=False, stagger=0.0)],
             colours=lambda r, s, k: "Yellow-4" if r < 20 else "Yellow-6")
    stem = rib([(C, 372), (248, 420), (C, 490)], taper(10, 10), samples=30)
    d.ribbon("stem", stem, 0.03, across=1, colours=["Green-1"])
    leaf = rib([(250, 440), (200, 420), (150, 440), (120, 470)], leafw(20, 0.7))
    d.ribbon("leaf", leaf, 0.06, across=2, colours=["Green-5", "Green-3"], mirror=True)
    return d


def lotus(key, n):
    d = Design(key, "lotus", n)
    lobes = 7
    bloom = Radial((C, 350), lambda a: 240 * (0.3 + 0.7 * abs(math.cos((a - math.pi - math.pi / 14) * lobes)) ** 0.8))
    d.custom("petals", [p for p, r, s in geom.polar_grid(bloom, [(0.4, lobes), (1.0, lobes)], start=math.pi,
                                                          span=math.pi, hub=False, stagger=0.0)],
             colours=lambda r, s, k: "Pink-8" if r < lobes else ["Pink-3", "Pink-4", "Pink-5", "Pink-6", "Pink-5",
                                                                     "Pink-4", "Pink-3"][r - lobes])
    water = rib([(110, 380), (C, 362), (402, 380)], lambda t: 14 + 6 * math.sin(math.pi * t), samples=60)
    d.ribbon("water", water, 0.12, across=1, colours=["Cyan-6", "Cyan-4"])
    return d


def rose(key, n):
    """The tutorial's rose. Part order is fixed: the tutorial colours parts 6, 13 and 19 (red petal,
    cyan dewdrop, chartreuse leaf half) and leaves part 36 (the bud's heart) uncoloured."""
    d = Design(key, "rose", n)
    bloom = Radial((C, 150), lambda a: 96 * (1 + 0.1 * abs(math.cos(a * 2.5)) ** 0.5))
    hub = [bloom.point(2 * math.pi * i / 60, 0.3) for i in range(60)]
    inner = [geom.polar_cell(bloom, -math.pi / 2 + 2 * math.pi * s / 3, -math.pi / 2 + 2 * math.pi * (s + 1) / 3,
                             0.3, 0.64, twist=1.2) for s in range(3)]
    outer = [geom.polar_cell(bloom, -math.pi / 2 + 0.3 + 2 * math.pi * s / 5,
                             -math.pi / 2 + 0.3 + 2 * math.pi * (s + 1) / 5, 0.64, 1.0, twist=1.2) for s in range(5)]

    def leaf(base, tip, w=26, bend=14):
        mx, my = (base[0] + tip[0]) / 2, (base[1] + tip[1]) / 2
        dx, dy = tip[0] - base[0], tip[1] - base[1]
        ln = math.hypot(dx, dy)
        ctrl = (mx - dy / ln * bend, my + dx / ln * bend)
        r = rib([base, ctrl, tip], leafw(w, 0.75), samples=40)
        return [r.cell(0, 1, -1, 0), r.cell(0, 1, 0, 1)]

    leaves = {
        "L1": leaf((248, 322), (150, 290)), "L2": leaf((266, 346), (362, 304)),
        "L3": leaf((248, 386), (148, 384)), "L4": leaf((262, 414), (362, 404)),
        "L5": leaf((248, 450), (166, 474), 22), "L6": leaf((262, 460), (346, 486), 22),
        "L7": leaf((158, 214), (80, 170), 24), "L8": leaf((354, 214), (432, 170), 24),
        "L9": leaf((330, 246), (420, 250), 20),
    }
    calyx = [geom.Radial((C, 266), geom.ellipse_r(26, 9)).point(2 * math.pi * i / 40, 1) for i in range(40)]

    def sepal(base, tip):
        return rib([base, tip], leafw(10, 0.6), samples=20).outline()

    stem = rib([(C, 296), (262, 340), (250, 410), (C, 490)], taper(8, 7), samples=90)
    stems = [stem.cell(0, 0.33, -1, 1), stem.cell(0.33, 0.67, -1, 1), stem.cell(0.67, 1, -1, 1)]

    def drop(c, s=13):
        return [(c[0] + s * math.sin(t) * (1 - math.cos(t)) * 0.9, c[1] - s * 1.2 * math.cos(t))
                for t in [2 * math.pi * i / 40 for i in range(40)]]

    thorn_r = [(266, 372), (286, 362), (266, 384)]
    thorn_l = [(246, 430), (226, 424), (246, 442)]
    parts = [
        (leaves["L1"][0], "Green-5"), (leaves["L1"][1], "Green-3"),            # 0, 1
        (leaves["L2"][0], "Green-5"), (leaves["L2"][1], "Green-3"),            # 2, 3
        (leaves["L3"][0], "Green-5"), (outer[0], "Red-4"),                     # 4, 5 (tutorial red)
        (leaves["L3"][1], "Green-3"), (leaves["L4"][0], "Green-5"),            # 6, 7
        (stems[0], "Green-1"), (leaves["L5"][0], "Green-5"),                   # 8, 9
        (leaves["L4"][1], "Green-3"), (leaves["L5"][1], "Green-3"),            # 10, 11
        (drop((140, 318)), "Cyan-6"), (calyx, "Green-3"),                      # 12 (tutorial cyan), 13
        (stems[1], "Green-1"), (leaves["L6"][0], "Green-5"),                   # 14, 15
        (leaves["L7"][0], "Green-5"), (leaves["L6"][1], "Green-3"),            # 16, 17
        (leaves["L9"][0], "Chartreuse-5"), (outer[1], "Red-3"),                # 18 (tutorial chartreuse), 19
        (leaves["L7"][1], "Green-3"), (sepal((234, 270), (196, 292)), "Green-6"),  # 20, 21
        (sepal((278, 270), (316, 292)), "Green-6"), (leaves["L9"][1], "Green-3"),  # 22, 23
        (sepal((C, 276), (C, 296)), "Green-6"), (drop((374, 340)), "Cyan-6"),  # 24, 25
        (thorn_r, "Green-3"), (leaves["L8"][0], "Green-5"),                    # 26, 27
        (leaves["L8"][1], "Green-3"), (outer[2], "Red-5"),                     # 28, 29
        (outer[3], "Red-2"), (outer[4], "Red-5"),                              # 30, 31
        (inner[0], "Red-3"), (inner[1], "Red-4"),                              # 32, 33
        (inner[2], "Red-1"), (hub, "Red-6"),                                   # 34, 35 (left uncoloured)
        (thorn_l, "Green-3"), (stems[2], "Green-1"),                           # 36, 37
    ]
    for i, (poly, colour) in enumerate(parts):
        one(d, f"p{i}", poly, colour)
    d.blanks = [35]
    return d


# ---------------------------------------------------------------- Hearts
HEART = (C, 250)


def heart_shape(cx=C, cy=250, s=9.0):
    c = (cx, cy + 14)
    return RP(c, heart_outline(cx, cy, s))


def clip_below(poly, edge, keep_above):
    """The part of a closed polygon above (or below) the polyline edge, whose x increases; assumes
    the kept part is one piece."""
    def f(x):
        if x <= edge[0][0]:
            return edge[0][1]
        for (x0, y0), (x1, y1) in zip(edge, edge[1:]):
            if x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return edge[-1][1]

    def keep(p):
        return (p[1] < f(p[0])) == keep_above

    out = []
    n = len(poly)
    crossings = []
    for i in range(n):
        p, q = poly[i], poly[(i + 1) % n]
        if keep(p):
            out.append(p)
        if keep(p) != keep(q):
            lo, hi = 0.0, 1.0
            for _ in range(30):
                mid = (lo + hi) / 2
                m = geom.lerp(p, q, mid)
                if keep(m) == keep(p):
                    lo = mid
                else:
                    hi = mid
            x = geom.lerp(p, q, lo)
            out.append(x)
            crossings.append(len(out) - 1)
            if keep(p):  # leaving the kept side: follow the edge to where the outline comes back
                out.append(("edge", x))
    # replace each leave marker by the edge between the two crossings
    result = []
    i = 0
    while i < len(out):
        item = out[i]
        if isinstance(item, tuple) and len(item) == 2 and item[0] == "edge":
            start_x = item[1][0]
            nxt = next((out[j] for j in range(i + 1, len(out)) if not (isinstance(out[j], tuple) and out[j][0] == "edge")),
                       None) if i + 1 < len(out) else None
            end_x = nxt[0] if nxt is not None else result[0][0]
            lo_x, hi_x = sorted((start_x, end_x))
            inner = [(x, y) for x, y in edge if lo_x < x < hi_x]
            result.extend(inner if end_x > start_x else inner[::-1])
        else:
            result.append(item)
        i += 1
    return result


def banner_heart(key, n):
    d = Design(key, "heart with a banner", n)
    band = rib([(110, 300), (180, 280), (256, 300), (332, 280), (402, 300)], taper(24, 24), samples=100)
    top_edge = sorted(band.side(i, 1) for i in range(band.n + 1))
    low_edge = sorted(band.side(i, -1) for i in range(band.n + 1))
    if top_edge[len(top_edge) // 2][1] > low_edge[len(low_edge) // 2][1]:
        top_edge, low_edge = low_edge, top_edge
    outline = heart_outline(C, 230, 9.5)
    upper = clip_below(outline, top_edge, True)
    lower = clip_below(outline, low_edge, False)
    d.radial("heart", RP((C, 226), upper), 0.6, rings=3, colours=["Red-6", "Red-4", "Red-2"])
    d.radial("tip", RP(geom.centroid(lower), lower), 0.08, rings=1, colours=["Red-2"])
    d.ribbon("banner", band, 0.25, across=1, colours=["Yellow-8", "Yellow-6"])
    tail = RP((86, 318), [(104, 286), (104, 330), (60, 336), (76, 310), (56, 286)])
    d.radial("tail", tail, 0.04, rings=1, colours=["Yellow-4"], mirror=True)
    return d


def mosaic_heart(key, n):
    d = Design(key, "mosaic heart", n)
    heart = heart_shape(C, 240, 13.5)
    d.radial("heart", heart, 1.0, rings=7, twist=0.35, key="alt",
             colours=lambda r, s, k: [["Pink-8", "Pink-9"], ["Pink-6", "Pink-7"], ["Pink-4", "Pink-5"],
                                      ["Red-5", "Red-6"], ["Red-4", "Magenta-5"], ["Red-3", "Red-4"],
                                      ["Red-1", "Red-2"]][r][s % 2])
    return d


def winged_heart(key, n):
    d = Design(key, "winged heart", n)
    heart = heart_shape(C, 236, 7.2)
    d.radial("heart", heart, 0.34, rings=4, twist=0.2,
             colours=["Pink-8", "Pink-5", "Red-4", "Red-2"])
    wing = Radial((164, 230), lambda a: 150 * (0.78 + 0.22 * abs(math.sin((a - deg(150)) * 5)) ** 0.5))
    d.radial("wing", wing, 0.33, rings=4, hub=False, start=deg(150), span=deg(100), inner=0.1,
             colours=["Black-1", "Cyan-8", "Cyan-6", "Cyan-4"], mirror=True)
    return d


def leafy_heart(key, n):
    """Twenty parts in a fixed order, matching its reference colouring part by part."""
    d = Design(key, "heart with wings and leaves", n)
    heart = heart_shape(C, 236, 7.0)
    ring_cells = geom.polar_grid(heart, [(0.55, 2), (1.0, 4)], start=-math.pi / 2, hub=False, stagger=0)
    inner_l, inner_r = ring_cells[1][0], ring_cells[0][0]
    red = [c[0] for c in ring_cells[2:]]  # top-right, bottom-right, bottom-left, top-left

    def feather(base, tip, w):
        return rib([base, ((base[0] + tip[0]) / 2, (base[1] + tip[1]) / 2 - 16), tip], leafw(w, 0.6),
                   samples=30).outline()

    def mirror(poly):
        return [(512 - x, y) for x, y in poly][::-1]

    root_l = E((120, 210), 22, 16).point
    root_l = [root_l(2 * math.pi * i / 40, 1) for i in range(40)]
    f_top = feather((104, 200), (30, 150), 18)
    f_low = feather((104, 222), (36, 246), 14)

    def leaf(base, tip, w=16):
        r = rib([base, ((base[0] + tip[0]) / 2, (base[1] + tip[1]) / 2 + 8), tip], leafw(w, 0.75), samples=30)
        return r.cell(0, 1, -1, 0), r.cell(0, 1, 0, 1)

    ll = leaf((246, 384), (176, 404))
    lr = leaf((266, 384), (336, 404))
    lb = leaf((C, 396), (C, 470))
    flower = Radial((C, 376), lambda a: 15 * (1 + 0.25 * abs(math.cos(a * 2.5))))
    flower = [flower.point(2 * math.pi * i / 50, 1) for i in range(50)]
    top = leaf((C, 150), (C, 100), 12)
    parts = [(f_top, "Cyan-7"), (f_low, "Cyan-4"), (root_l, "Black-1"), (red[3], "Red-4"),
             (ll[0], "Green-4"), (red[0], "Red-4"), (flower, "Orange-8"), (ll[1], "Green-1"),
             (lr[0], "Green-4"), (red[2], "Red-4"), (mirror(root_l), "Black-1"), (mirror(f_low), "Cyan-4"),
             (mirror(f_top), "Cyan-7"), (lr[1], "Green-1"), (lb[0], "Green-4"), (red[1], "Red-4"),
             (inner_l, "Black-9"), (inner_r, "Black-9"), (top[0], "Green-4"), (top[1], "Green-1")]
    for i, (poly, colour) in enumerate(parts):
        one(d, f"p{i}", poly, colour)
    return d


# ---------------------------------------------------------------- Mandala
MANDALAS = [
    # (layers: (outer radius, lobes, sectors, sharpness), colour pairs per layer)
    ([(40, 8, 8, 1), (84, 8, 8, 2), (124, 16, 16, 1), (160, 16, 16, 3), (200, 24, 24, 1)],
     [("Purple-6", "Purple-6"), ("Blue-4", "Cyan-6"), ("Purple-3", "Pink-5"), ("Cyan-4", "Cyan-6"),
      ("Purple-2", "Purple-4")]),
    ([(34, 12, 12, 1), (72, 12, 12, 2), (110, 24, 12, 1), (146, 24, 24, 3), (180, 24, 24, 1),
      (212, 24, 24, 2)],
     [("Orange-6", "Orange-6"), ("Red-4", "Orange-4"), ("Yellow-5", "Yellow-5"), ("Red-3", "Red-5"),
      ("Orange-5", "Yellow-7"), ("Red-2", "Magenta-4")]),
    ([(30, 6, 6, 1), (60, 12, 12, 2), (92, 12, 12, 1), (124, 24, 24, 3), (156, 24, 24, 1),
      (186, 32, 32, 2), (214, 32, 32, 1)],
     [("Yellow-5", "Yellow-5"), ("Green-4", "Chartreuse-5"), ("Cyan-6", "Cyan-6"), ("Blue-4", "Blue-6"),
      ("Green-3", "Green-5"), ("Cyan-4", "Blue-3"), ("Purple-3", "Magenta-5")]),
    ([(46, 5, 5, 1), (96, 10, 10, 2), (140, 10, 10, 1), (180, 20, 20, 3), (214, 20, 20, 1)],
     [("Pink-7", "Pink-7"), ("Pink-4", "Pink-6"), ("Purple-5", "Purple-5"), ("Pink-3", "Purple-4"),
      ("Magenta-5", "Pink-5")]),
]


def mandala(key, n, style):
    d = Design(key, "mandala", n)
    layers, colours = MANDALAS[style]
    c = (C, C)
    prev = None
    cells = []
    for li, (radius, lobes, sectors, sharp) in enumerate(layers):
        outer = scallop_r(radius, 0.16 if li else 0.08, lobes, sharp, phase=-math.pi / 2)
        start = -math.pi / 2 + math.pi / lobes
        if prev is None:
            shape = Radial(c, outer)
            if sectors == 1:
                cells.append(([shape.point(2 * math.pi * i / 60, 1) for i in range(60)], li, 0))
            else:
                cells.append(([shape.point(2 * math.pi * i / 60, 0.45) for i in range(60)], li, -1))
                for s in range(sectors):
                    cells.append((geom.polar_cell(shape, start + 2 * math.pi * s / sectors,
                                                  start + 2 * math.pi * (s + 1) / sectors, 0.45, 1), li, s))
        else:
            shape = ring(c, outer, prev)
            off = 0 if sectors == lobes else math.pi / sectors
            for s in range(sectors):
                a0 = start + off + 2 * math.pi * s / sectors
                cells.append((geom.polar_cell(shape, a0, a0 + 2 * math.pi / sectors, 0, 1), li, s))
        prev = outer

    def col(ring_i, sector, k):
        lay, s = cells[ring_i][1], cells[ring_i][2]
        if s < 0:
            return colours[0][0].replace("-6", "-8").replace("-5", "-8").replace("-7", "-9")
        return colours[lay][s % 2]

    d.custom("mandala", [p for p, _, _ in cells], colours=col)
    if len(cells) != n:
        raise RuntimeError(f"{key}: mandala has {len(cells)} cells, catalogue says {n}")
    return d


# ---------------------------------------------------------------- Marine
def fish(key, n):
    d = Design(key, "fish", n)
    body = R((230, 256), [(100, 256), (150, 200), (230, 176), (310, 196), (358, 256), (310, 316),
                          (230, 336), (150, 312)])
    d.radial("body", body, 0.55, rings=3, colours=lambda r, s, k: ["Orange-8", "Orange-5", "Orange-3"][r])
    tail = Radial((350, 256), lambda a: 110 * (0.8 + 0.2 * abs(math.cos(a * 3))))
    d.radial("tail", tail, 0.18, rings=1, hub=False, start=deg(-40), span=deg(80),
             colours=lambda r, s, k: ["Yellow-5", "Orange-4"][s % 2])
    top = rib([(180, 186), (230, 130), (300, 150), (310, 198)], leafw(18), samples=40)
    d.ribbon("fin", top, 0.12, across=1, colours=["Yellow-6", "Orange-6"])
    low = rib([(220, 330), (250, 370), (286, 318)], leafw(14), samples=30)
    d.ribbon("lowfin", low, 0.06, across=1, colours=["Yellow-6"])
    d.dot((146, 240), 7)
    d.line([(184, 210), (196, 256), (184, 302)], 2)
    return d


def whale(key, n):
    d = Design(key, "whale", n)
    body = R((220, 256), [(64, 262), (84, 206), (150, 170), (240, 166), (320, 190), (380, 226), (424, 246),
                          (444, 254), (424, 266), (380, 288), (310, 318), (220, 336), (140, 326), (88, 300)])
    d.radial("body", body, 0.7, rings=4, colours=lambda r, s, k: ["Cyan-8", "Blue-6", "Blue-4", "Blue-2"][r],
             under=("fin", "fluke0", "fluke1"))
    for i, tip in enumerate([(486, 206), (490, 300)]):
        fluke = rib([(440, 254), ((440 + tip[0]) / 2 + 6, (254 + tip[1]) / 2), tip], leafw(16), samples=30)
        d.ribbon(f"fluke{i}", fluke, 0.07, across=2, colours=["Blue-2", "Blue-3"])
    fin = rib([(190, 320), (206, 370), (244, 392)], leafw(16), samples=30)
    d.ribbon("fin", fin, 0.06, across=2, colours=["Blue-3", "Blue-4"])
    d.dot((112, 240), 6)
    d.line([(96, 290), (150, 300), (200, 296)], 2)
    d.line([(130, 160), (120, 120), (96, 100)], 2)
    d.line([(130, 160), (138, 116), (160, 96)], 2)
    return d


def octopus(key, n):
    d = Design(key, "octopus", n)
    mantle = R((C, 170), [(C, 60), (320, 84), (344, 150), (324, 230), (C, 262), (188, 230), (168, 150),
                          (192, 84)])
    d.radial("mantle", mantle, 0.28, rings=4, colours=["Purple-8", "Purple-6", "Purple-4", "Purple-3"],
             under=("arm0", "arm1", "arm2", "arm3"))
    arms = [[(196, 236), (160, 290), (110, 296), (90, 250), (116, 220)],
            [(214, 252), (196, 330), (150, 400), (104, 410), (96, 376)],
            [(232, 258), (222, 350), (204, 430), (172, 470), (142, 460)],
            [(248, 262), (246, 360), (236, 440), (214, 484)]]
    for i, pts in enumerate(arms):
        a = rib(pts, taper(12, 3))
        d.ribbon(f"arm{i}", a, 0.09, across=2, mirror=True,
                 colours=lambda r, s, k: ["Purple-4", "Pink-8"][s])
    for sgn in (-1, 1):
        d.dot((C + sgn * 34, 196), 8)
    return d


def turtle(key, n):
    d = Design(key, "sea turtle", n)
    shell = E((C, 270), 96, 120)
    d.radial("shell", shell, 0.6, rings=3, colours=["Green-2", "Green-4", "Chartreuse-3"],
             under=("head", "fore", "hind", "tail"))
    head = E((C, 124), 30, 34)
    d.radial("head", head, 0.06, rings=2, colours=["Chartreuse-6", "Green-5"])
    fore = rib([(180, 210), (110, 170), (60, 190)], leafw(30, 0.6), samples=40)
    d.ribbon("fore", fore, 0.1, across=2, colours=["Green-5", "Chartreuse-6"], mirror=True)
    hind = rib([(190, 360), (150, 410), (120, 420)], leafw(22, 0.6), samples=40)
    d.ribbon("hind", hind, 0.05, across=1, colours=["Green-5"], mirror=True)
    tail = rib([(C, 388), (C, 420), (C - 6, 440)], taper(8, 2), samples=20)
    d.ribbon("tail", tail, 0.01, across=1, colours=["Green-5"])
    d.dot((C - 13, 114), 5)
    d.dot((C + 13, 114), 5)
    return d


# ---------------------------------------------------------------- Skulls
def skull(d, cx, top, s, weight, face, sockets, teeth_c, eye_rings=2, face_rings=3):
    """A band of cells around the eyes and nose, the two sockets, the nose and a row of teeth."""
    def P(x, y):
        return (cx + (x - 256) * s, top + (y - 90) * s)

    outline = smooth([P(256, 84), P(330, 96), P(388, 150), P(404, 230), P(384, 300), P(348, 336),
                      P(334, 384), P(256, 392), P(178, 384), P(164, 336), P(128, 300), P(108, 230),
                      P(124, 150), P(182, 96)], 8)
    c = P(256, 250)
    el = [Radial(P(x, 240), ellipse_r(44 * s, 38 * s)) for x in (206, 306)]
    eye_polys = [[e.point(2 * math.pi * i / 72, 1) for i in range(72)] for e in el]
    nose = [P(256, 282), P(276, 330), P(256, 338), P(236, 330)]
    rin_parts = [geom.outline_r(p, c) for p in eye_polys + [nose]]
    shape = Radial(c, geom.outline_r(outline, c), lambda a: max(f(a) for f in rin_parts))
    d.radial("skull", shape, weight * 0.6, rings=face_rings, hub=False, colours=face, under=("horn", "rose", "leaf"))
    d.radial("socket", el[0], weight * 0.1, rings=eye_rings, colours=sockets, mirror=True)
    d.radial("nose", RP(P(256, 318), nose), weight * 0.02, rings=1, colours=["Black-1"])
    teeth = rib([P(184, 400), P(256, 408), P(328, 400)], taper(16 * s, 16 * s), samples=64)
    d.ribbon("teeth", teeth, weight * 0.18, across=2, colours=teeth_c)


def sugar_skull(key, n):
    d = Design(key, "sugar skull", n)
    skull(d, C, 60, 1.18, 1.0, ["Black-9", "Cyan-7", "Pink-6", "Yellow-6", "Pink-8"],
          ["Purple-1", "Purple-4", "Pink-5", "Red-4"], ["Black-9", "Black-9", "Yellow-8"], eye_rings=4,
          face_rings=5)
    return d


def crossbones(key, n):
    d = Design(key, "skull and crossbones", n)
    skull(d, C, 50, 0.95, 0.7, ["Black-9", "Black-8", "Black-7"], ["Black-0", "Black-1"],
          ["Black-9", "Black-8"])
    bone_a = rib([(110, 380), (256, 430), (402, 480)], taper(14, 14), samples=60)
    d.ribbon("boneA", bone_a, 0.15, across=1, colours=["Black-9", "Black-8"])
    for i, pts in enumerate([[(402, 380), (290, 418)], [(222, 442), (110, 480)]]):
        b = rib(pts, taper(14, 14), samples=30)
        d.ribbon(f"boneB{i}", b, 0.07, across=1, colours=["Black-9", "Black-8"])
    for i, p in enumerate([(98, 372), (98, 392), (414, 472), (414, 492), (414, 372), (414, 392), (98, 472),
                           (98, 492)]):
        d.radial(f"knob{i}", E(p, 13, 11), 0.01, rings=1, colours=["Black-9"], fixed=1)
    return d


def horned_skull(key, n):
    d = Design(key, "horned skull", n)
    skull(d, C, 110, 0.92, 0.7, ["Black-9", "Black-8", "Orange-9"], ["Red-1", "Red-3"], ["Black-9", "Black-8"])
    horn = rib([(178, 190), (120, 170), (80, 120), (76, 50)], taper(30, 2))
    d.ribbon("horn", horn, 0.3, across=2, colours=["Orange-2", "Orange-4", "Orange-6"], mirror=True)
    return d


def rose_skull(key, n):
    d = Design(key, "skull with roses", n)
    skull(d, C, 60, 0.9, 0.6, ["Black-9", "Black-8", "Black-7"], ["Black-0", "Black-1"],
          ["Black-9", "Black-8"])
    bloom = Radial((134, 400), lambda a: 58 * (1 + 0.1 * abs(math.cos(a * 2.5)) ** 0.5))
    d.radial("rose", bloom, 0.2, rings=3, twist=1.2, colours=["Red-1", "Red-3", "Red-5"], mirror=True)
    leaf = rib([(176, 440), (216, 460), (240, 490)], leafw(16), samples=30)
    d.ribbon("leaf", leaf, 0.05, across=2, colours=["Green-5", "Green-3"], mirror=True)
    return d


# ---------------------------------------------------------------- Tribal
def tribal_sun(key, n):
    d = Design(key, "tribal sun", n)
    c = (C, C)
    layers = [(50, 8, 1.0), (86, 24, 2.0), (120, 32, 1.0), (152, 32, 3.0), (186, 48, 1.0), (236, 48, 0.6)]
    cells = []
    prev = None
    for li, (radius, sectors, sharp) in enumerate(layers):
        amp = 0.15 if li < 5 else 0.2
        outer = (lambda radius, amp, sectors, sharp: lambda a: radius * (
            1 - amp + amp * abs(math.cos((a + math.pi / 2) * sectors / 2)) ** sharp))(radius, amp, sectors, sharp)
        start = -math.pi / 2 + math.pi / sectors
        shape = Radial(c, outer) if prev is None else ring(c, outer, prev)
        tw = 0.0 if li < 5 else 0.2
        for s in range(sectors):
            a0 = start + 2 * math.pi * s / sectors
            cells.append((geom.polar_cell(shape, a0, a0 + 2 * math.pi / sectors, 0, 1, twist=tw), li, s))
        prev = outer
    pal = [("Yellow-5", "Yellow-7"), ("Orange-4", "Orange-6"), ("Black-1", "Black-0"), ("Red-3", "Red-5"),
           ("Black-0", "Black-1"), ("Orange-3", "Yellow-5")]
    d.custom("sun", [p for p, _, _ in cells], colours=lambda r, s, k: pal[cells[r][1]][cells[r][2] % 2])
    return d


def tribal_swirls(key, n):
    d = Design(key, "tribal swirls", n)
    spine = rib([(C, 60), (262, 180), (C, 300), (250, 420), (C, 470)], lambda t: 22 * math.sin(math.pi * t) ** 0.5 + 2)
    d.ribbon("spine", spine, 0.2, across=2, colours=["Black-0", "Black-1"])
    for i, (cx, cy, r0, r1, turns, a0, w) in enumerate([(170, 160, 74, 26, 0.85, -0.3, 16),
                                                         (166, 350, 80, 24, 0.95, 0.2, 18)]):
        pts = spiral(cx, cy, r1, r0, turns, a0, 60, sense=-1)[::-1]
        pts = [(226, cy + (40 if i == 0 else -30))] + pts
        s = rib(pts, lambda t, w=w: w * (1 - t) ** 0.8 + 2)
        d.ribbon(f"swirl{i}", s, 0.4, across=2, colours=lambda r, s, k: ["Black-0", "Red-3"][s],
                 mirror=True)
    return d


def tribal_flames(key, n):
    d = Design(key, "tribal flames", n)
    tongues = [(-150, 70, 0.22), (-122, 150, 0.16), (-92, 250, 0.2), (-60, 160, 0.16), (-30, 80, 0.22)]

    def r(a):
        a = math.atan2(math.sin(a), math.cos(a))
        base = 96 if a < 0 else 96 - 24 * math.sin(a) ** 2
        return base + sum(h * math.exp(-((a - math.radians(t)) / w) ** 2) for t, h, w in tongues)

    fire = Radial((C, 392), r)
    d.radial("fire", fire, 1.0, rings=4, twist=0.45,
             colours=lambda ring, s, k: ["Yellow-7", "Yellow-5", "Orange-4", "Red-3"][ring])
    return d


def triskele(key, n):
    d = Design(key, "tribal triskele", n)
    hub = Radial((C, C), circle_r(44))
    d.radial("hub", hub, 0.12, rings=2, colours=["Black-1", "Black-0"])
    for k in range(3):
        base = -math.pi / 2 + 2 * math.pi * k / 3
        pts = []
        for i in range(40):
            t = i / 39
            a = base + 2.3 * t ** 1.2
            r = 46 + 180 * t ** 0.9
            pts.append((C + r * math.cos(a), C + r * math.sin(a)))
        arm = rib(pts, lambda t: 34 * (1 - t) ** 0.7 + 2)
        d.ribbon(f"arm{k}", arm, 0.29, across=2, colours=lambda r, s, kk: ["Black-0", "Cyan-4"][s])
    return d
