"""Animals, Birds, Butterflies and Fantasy."""
import math

from builder import Design
from shapes import *


# ---------------------------------------------------------------- Animals
def cat(key, n):
    d = Design(key, "sitting cat", n)
    body = R((C, 350), [(C, 232), (300, 246), (338, 300), (362, 380), (350, 440), (300, 458), (C, 462),
                        (212, 458), (162, 440), (150, 380), (174, 300), (212, 246)])
    d.radial("body", body, 0.42, rings=4, colours=["Orange-9", "Orange-8", "Orange-6", "Orange-4"],
             under=("head", "paw", "tail"))
    head = E((C, 172), 84, 68)
    d.radial("head", head, 0.30, rings=4, colours=["Orange-9", "Orange-8", "Orange-6", "Orange-4"],
             under=("ear",))
    ear = RP((196, 104), [(172, 128), (182, 52), (238, 110)])
    d.radial("ear", ear, 0.035, rings=2, colours=["Pink-8", "Orange-4"], mirror=True, minimum=2)
    tail = rib([(352, 446), (410, 446), (448, 404), (452, 336), (424, 292)], taper(15, 8))
    d.ribbon("tail", tail, 0.09, across=1, colours=["Orange-4", "Orange-8"])
    paw = E((224, 452), 30, 17)
    d.radial("paw", paw, 0.03, rings=1, colours=["Orange-9"], mirror=True)
    for sgn in (-1, 1):
        d.dot((C + sgn * 30, 162), 7)
        d.line([(C + sgn * 40, 198), (C + sgn * 92, 188)], 1.6)
        d.line([(C + sgn * 40, 206), (C + sgn * 92, 210)], 1.6)
    d.line([(C - 9, 186), (C + 9, 186), (C, 196)], 2, closed=True)
    d.line([(C, 196), (C - 10, 208)], 1.8)
    d.line([(C, 196), (C + 10, 208)], 1.8)
    return d


def fox(key, n):
    d = Design(key, "fox head", n)
    ear = RP((186, 150), [(140, 196), (150, 56), (238, 160)])
    d.radial("ear", ear, 0.12, rings=2, colours=["Black-1", "Orange-4"], mirror=True)
    face = R((C, 268), [(C, 166), (318, 176), (366, 222), (418, 286), (344, 316), (292, 372), (C, 410),
                        (220, 372), (168, 316), (94, 286), (146, 222), (194, 176)])
    d.radial("face", face, 0.76, rings=4, hub=True,
             colours=lambda r, s, k: ["Orange-9", "Orange-8", "Orange-5", "Orange-3"][r])
    for sgn in (-1, 1):
        d.dot((C + sgn * 44, 262), 7)
    d.line([(C - 12, 388), (C + 12, 388), (C, 402)], 2.4, closed=True)
    return d


def lion_blanks(cells):
    """The muzzle, the inner ears and the chin stay skin."""
    import geom
    picked = [i for i, c in enumerate(cells) if c.ring == 0 and c.comp.name in ("face", "ear")]
    chin = max((i for i, c in enumerate(cells) if c.comp.name == "face" and c.ring == 1),
               key=lambda i: geom.centroid(cells[i].pts)[1])
    return picked + [chin]


def lion(key, n):
    d = Design(key, "lion head", n)
    face_r = ellipse_r(98, 116)
    face = Radial((C, 276), face_r)
    d.radial("face", face, 0.30, rings=3, colours=["Yellow-9", "Yellow-7", "Orange-7"])
    mane = ring((C, 276), scallop_r(180, 0.12, 14, 2.0), face_r)
    d.radial("mane", mane, 0.58, rings=3, hub=False, colours=["Orange-3", "Orange-4", "Orange-2"],
             stagger=0.5)
    ear = E((178, 168), 26, 24)
    d.radial("ear", ear, 0.03, rings=2, colours=["Orange-8", "Orange-4"], mirror=True, minimum=2)
    for sgn in (-1, 1):
        d.dot((C + sgn * 40, 250), 8)
    d.blank_rule = lion_blanks
    d.line([(C - 20, 300), (C + 20, 300), (C, 324)], 2.6, closed=True)
    d.line([(C, 324), (C, 342), (C - 22, 354)], 2)
    d.line([(C, 342), (C + 22, 354)], 2)
    return d


def elephant(key, n):
    d = Design(key, "elephant", n)
    body = E((292, 270), 130, 92)
    d.radial("body", body, 0.36, rings=3, colours=["Blue-9", "Blue-8", "Blue-7"],
             under=("head", "ear", "trunk"))
    for i, (x, top) in enumerate([(206, 333), (250, 351), (330, 351), (374, 335)]):
        leg = rib([(x, top), (x + 2, (top + 430) / 2), (x, 430)], taper(20, 22), samples=40)
        d.ribbon(f"leg{i}", leg, 0.04, across=1, colours=["Blue-7", "Blue-8", "Black-9"])
    head = E((160, 220), 74, 70)
    d.radial("head", head, 0.16, rings=3, colours=["Blue-9", "Blue-8", "Blue-7"], under=("ear", "trunk", "tusk"))
    ear = R((196, 222), [(176, 160), (232, 150), (262, 214), (244, 290), (200, 300), (176, 260)])
    d.radial("ear", ear, 0.12, rings=2, colours=["Pink-8", "Blue-6"])
    trunk = rib([(112, 250), (92, 310), (92, 376), (118, 416), (146, 404)], taper(26, 10))
    d.ribbon("trunk", trunk, 0.08, across=1, colours=["Blue-8", "Blue-7"])
    tail = rib([(420, 250), (446, 300), (440, 346)], taper(6, 4), samples=30)
    d.ribbon("tail", tail, 0.015, across=1, colours=["Blue-6"])
    tusk = rib([(132, 282), (150, 318), (184, 322)], taper(8, 2), samples=30)
    d.ribbon("tusk", tusk, 0.015, across=1, colours=["Yellow-9"])
    d.dot((140, 200), 7)
    return d


# ---------------------------------------------------------------- Birds
def eagle(key, n):
    d = Design(key, "eagle with spread wings", n)
    wing = Radial((214, 214), lambda a: 200 * (0.78 + 0.22 * abs(math.sin((a - deg(150)) * 4.5)) ** 0.5))
    d.radial("wing", wing, 0.33, rings=4, hub=False, start=deg(150), span=deg(95),
             colours=["Orange-2", "Orange-1", "Black-1", "Orange-0"], mirror=True, fracs=None)
    body = R((C, 270), [(C, 190), (290, 214), (302, 290), (286, 350), (C, 370), (226, 350), (210, 290),
                        (222, 214)])
    d.radial("body", body, 0.12, rings=3, colours=["Orange-6", "Orange-3", "Orange-2"])
    tail = Radial((C, 362), lambda a: 96 * (0.85 + 0.15 * abs(math.cos((a - deg(45)) * 5))))
    d.radial("tail", tail, 0.06, rings=2, hub=False, start=deg(55), span=deg(70), colours=["Black-9", "Black-1"])
    head = E((C, 164), 40, 44)
    d.radial("head", head, 0.04, rings=2, colours=["Black-9", "Black-9"])
    beak = RP((C, 208), [(C - 14, 200), (C + 14, 200), (C + 4, 228), (C - 4, 228)])
    d.radial("beak", beak, 0.01, rings=1, colours=["Yellow-4"])
    d.dot((C - 16, 160), 5)
    d.dot((C + 16, 160), 5)
    return d


def peacock(key, n):
    d = Design(key, "peacock with open tail", n)
    fan = Radial((C, 340), lambda a: 236 * (0.9 + 0.1 * abs(math.cos((a + math.pi / 2) * 7))))
    d.radial("fan", fan, 0.86, rings=4, hub=False, start=deg(186), span=deg(168), inner=0.5,
             colours=lambda r, s, k: [["Blue-2", "Cyan-4", "Green-4", "Chartreuse-5", "Green-1"][r],
                                      ["Cyan-3", "Blue-4", "Green-3", "Chartreuse-4", "Green-2"][r]][s % 2])
    body = R((C, 360), [(C, 300), (284, 326), (294, 380), (276, 436), (C, 452), (236, 436), (218, 380),
                        (228, 326)])
    d.radial("body", body, 0.07, rings=2, colours=["Blue-5", "Blue-3"])
    neck = rib([(C, 310), (C - 6, 286), (C + 4, 266)], taper(18, 12), samples=30)
    d.ribbon("neck", neck, 0.03, across=1, colours=["Blue-4", "Blue-5"])
    head = E((C + 6, 252), 18, 16)
    d.radial("head", head, 0.01, rings=1, colours=["Blue-4"])
    d.dot((C + 10, 248), 3)
    for dx in (-10, 0, 10):
        d.line([(C + 6, 238), (C + 6 + dx, 222)], 1.6)
        d.dot((C + 6 + dx, 220), 3)
    d.line([(C + 22, 254), (C + 36, 260), (C + 22, 262)], 1.8)
    return d


def owl(key, n):
    d = Design(key, "owl", n)
    body = R((C, 290), [(C, 122), (320, 136), (352, 200), (360, 300), (330, 400), (C, 438), (182, 400),
                        (152, 300), (160, 200), (192, 136)])
    d.radial("body", body, 0.52, rings=4, colours=["Orange-8", "Orange-6", "Orange-3", "Orange-1"],
             under=("wing", "foot"))
    eye = ring((212, 206), circle_r(38), circle_r(12))
    d.radial("eye", eye, 0.06, rings=2, hub=False, colours=["Yellow-4", "Orange-5"], mirror=True)
    tuft = RP((178, 126), [(158, 146), (156, 72), (204, 132)])
    d.radial("tuft", tuft, 0.02, rings=1, colours=["Orange-1"], mirror=True)
    wing = rib([(170, 220), (140, 290), (150, 370), (196, 414)], leafw(28))
    d.ribbon("wing", wing, 0.09, across=2, colours=["Orange-2", "Orange-4"], mirror=True)
    foot = RP((232, 446), [(212, 440), (252, 440), (246, 464), (232, 454), (218, 464)])
    d.radial("foot", foot, 0.01, rings=1, colours=["Yellow-3"], mirror=True)
    d.dot((212, 206), 9)
    d.dot((300, 206), 9)
    d.line([(C - 12, 236), (C + 12, 236), (C, 262)], 2.4, closed=True)
    return d


def swallow(key, n):
    d = Design(key, "swallow in flight", n)
    wing = rib([(226, 236), (170, 196), (112, 180), (48, 196)], lambda t: 30 * (1 - t) ** 0.7 + 2)
    d.ribbon("wing", wing, 0.34, across=2, colours=["Blue-1", "Blue-3"], mirror=True)
    tail = rib([(244, 360), (222, 420), (198, 474)], taper(14, 2), samples=40)
    d.ribbon("tail", tail, 0.08, across=1, colours=["Blue-1", "Blue-2"], mirror=True)
    body = R((C, 290), [(C, 196), (286, 230), (290, 300), (272, 370), (C, 384), (240, 370), (222, 300),
                        (226, 230)])
    d.radial("body", body, 0.1, rings=2, colours=["Red-8", "Blue-2"], under=("tail", "wing", "head"))
    head = E((C, 186), 30, 28)
    d.radial("head", head, 0.04, rings=1, colours=["Red-3"])
    d.dot((C - 11, 180), 4)
    d.dot((C + 11, 180), 4)
    d.line([(C - 6, 206), (C, 216), (C + 6, 206)], 2)
    return d


# ---------------------------------------------------------------- Butterflies
def butterfly(key, n, style, title):
    d = Design(key, title, n)
    if style == "round":
        fore = Radial((244, 238), lambda a: 200 * (0.55 + 0.45 * math.cos((a - deg(215)) * 1.4) ** 2))
        hind = Radial((246, 270), lambda a: 140 * (0.6 + 0.4 * math.cos((a - deg(135)) * 1.5) ** 2))
        fs, fspan, hs, hspan = deg(178), deg(86), deg(96), deg(82)
        fc = ["Orange-8", "Orange-5", "Orange-3", "Black-0"]
        hc = ["Orange-8", "Orange-4", "Black-0"]
    elif style == "swallowtail":
        fore = Radial((244, 236), lambda a: 204 * (0.55 + 0.45 * math.cos((a - deg(212)) * 1.4) ** 2))
        hind = Radial((246, 272), lambda a: 150 * (0.7 + 0.3 * abs(math.cos((a - deg(118)) * 2.6)) ** 3))
        fs, fspan, hs, hspan = deg(180), deg(86), deg(96), deg(84)
        fc = ["Yellow-8", "Yellow-5", "Black-0", "Yellow-6"]
        hc = ["Yellow-8", "Blue-4", "Black-0"]
    elif style == "moth":
        fore = Radial((244, 240), lambda a: 190 * (0.62 + 0.38 * math.cos((a - deg(205)) * 1.3) ** 2))
        hind = Radial((246, 268), lambda a: 200 * (0.35 + 0.65 * math.cos((a - deg(118)) * 1.6) ** 8))
        fs, fspan, hs, hspan = deg(176), deg(84), deg(92), deg(92)
        fc = ["Green-8", "Green-6", "Cyan-4", "Green-3"]
        hc = ["Green-8", "Chartreuse-5", "Green-2"]
    else:  # blue morpho with scalloped edges
        fore = Radial((244, 238), lambda a: 204 * (0.6 + 0.4 * math.cos((a - deg(210)) * 1.3) ** 2)
                      * (0.92 + 0.08 * abs(math.cos((a - deg(180)) * 6)) ** 0.5))
        hind = Radial((246, 270), lambda a: 150 * (0.62 + 0.38 * math.cos((a - deg(140)) * 1.4) ** 2)
                      * (0.9 + 0.1 * abs(math.cos((a - deg(90)) * 7)) ** 0.5))
        fs, fspan, hs, hspan = deg(184), deg(84), deg(96), deg(90)
        fc = ["Cyan-8", "Blue-5", "Blue-2", "Purple-1"]
        hc = ["Cyan-7", "Blue-4", "Purple-1"]
    d.radial("fore", fore, 0.5, rings=4, hub=False, start=fs, span=fspan, colours=fc, mirror=True)
    d.radial("hind", hind, 0.34, rings=3, hub=False, start=hs, span=hspan, colours=hc, mirror=True)
    body = rib([(C, 196), (C, 260), (C, 380)], lambda t: 12 * (1 - 0.6 * t) + 2, samples=60)
    d.ribbon("body", body, 0.08, across=1, colours=["Black-1", "Black-0"])
    head = E((C, 184), 14, 13)
    d.radial("head", head, 0.02, rings=1, colours=["Black-0"])
    for sgn in (-1, 1):
        d.line([(C + sgn * 6, 174), (C + sgn * 26, 130), (C + sgn * 46, 104)], 2)
        d.dot((C + sgn * 46, 104), 5)
    return d


# ---------------------------------------------------------------- Fantasy
def dragon(key, n):
    d = Design(key, "winged dragon", n)
    wing = Radial((212, 200), lambda a: 200 * (0.5 + 0.5 * abs(math.cos((a - deg(160)) * 3.2)) ** 3))
    d.radial("wing", wing, 0.3, rings=3, hub=False, start=deg(160), span=deg(110), inner=0.12,
             colours=["Green-1", "Green-3", "Red-3"], mirror=True, under=("head", "horn", "body"))
    body = R((C, 280), [(C, 190), (290, 220), (300, 300), (284, 360), (C, 380), (228, 360), (212, 300),
                        (222, 220)])
    d.radial("body", body, 0.14, rings=3, colours=["Chartreuse-6", "Green-5", "Green-3"],
             under=("head", "tail", "leg"))
    head = R((C, 150), [(C, 110), (290, 126), (298, 160), (280, 196), (C, 208), (232, 196), (214, 160),
                        (222, 126)])
    d.radial("head", head, 0.06, rings=2, colours=["Green-4", "Green-2"])
    horn = rib([(236, 122), (214, 92), (206, 56)], taper(10, 1), samples=30)
    d.ribbon("horn", horn, 0.02, across=1, colours=["Yellow-7"], mirror=True)
    tail = rib([(C, 378), (300, 430), (360, 440), (400, 410), (396, 370)], taper(18, 4))
    d.ribbon("tail", tail, 0.12, across=2, colours=lambda r, s, k: ["Green-3", "Chartreuse-5"][s])
    tip = RP((404, 356), [(396, 374), (388, 344), (420, 340)])
    d.radial("tip", tip, 0.005, rings=1, colours=["Red-3"])
    leg = rib([(228, 350), (200, 390), (206, 420)], taper(14, 9), samples=30)
    d.ribbon("leg", leg, 0.03, across=1, colours=["Green-2"], mirror=True)
    d.dot((C - 14, 152), 5)
    d.dot((C + 14, 152), 5)
    d.line([(C - 10, 190), (C, 196), (C + 10, 190)], 2)
    return d


def unicorn(key, n):
    d = Design(key, "unicorn head", n)
    horn = rib([(246, 156), (234, 96), (224, 30)], taper(16, 1), samples=40)
    d.ribbon("horn", horn, 0.1, across=1, colours=["Yellow-6", "Yellow-8"])
    for i, (pts, w) in enumerate([([(204, 150), (170, 214), (150, 300), (132, 390), (122, 466)], 24),
                                  ([(150, 236), (114, 296), (98, 366), (74, 422)], 14),
                                  ([(226, 146), (196, 118), (160, 122)], 13)]):
        mane = rib(pts, leafw(w))
        d.ribbon(f"mane{i}", mane, 0.13, across=2, colours=[["Pink-5", "Purple-6"], ["Cyan-6", "Blue-6"],
                                                              ["Pink-7", "Purple-7"]][i])
    head = R((262, 300), [(232, 150), (282, 162), (322, 212), (362, 280), (388, 330), (372, 364),
                          (330, 372), (292, 352), (264, 336), (254, 392), (244, 462), (150, 462),
                          (160, 340), (178, 236), (200, 172)])
    d.radial("head", head, 0.46, rings=3, colours=["Purple-9", "Purple-8", "Purple-7"])
    ear = RP((270, 140), [(256, 160), (272, 104), (292, 166)])
    d.radial("ear", ear, 0.02, rings=1, colours=["Pink-8"])
    d.dot((290, 236), 7)
    d.line([(366, 350), (376, 354)], 2.4)
    return d


def phoenix(key, n):
    d = Design(key, "phoenix", n)
    wing = Radial((226, 220), lambda a: 190 * (0.75 + 0.25 * abs(math.sin((a - deg(160)) * 4)) ** 0.6))
    d.radial("wing", wing, 0.36, rings=3, hub=False, start=deg(160), span=deg(100), inner=0.12,
             colours=["Yellow-5", "Orange-4", "Red-3"], mirror=True)
    body = R((C, 250), [(C, 180), (282, 210), (290, 270), (C, 320), (222, 270), (230, 210)])
    d.radial("body", body, 0.06, rings=2, colours=["Yellow-6", "Orange-5"])
    head = E((C, 164), 22, 24)
    d.radial("head", head, 0.02, rings=1, colours=["Orange-5"])
    for i, (pts, w) in enumerate([([(C, 314), (C + 10, 380), (C - 10, 440), (C + 6, 496)], 26),
                                  ([(C - 26, 300), (196, 346), (150, 396), (90, 420)], 20)]):
        tail = rib(pts, flamew(w))
        d.ribbon(f"tail{i}", tail, 0.09, across=2, colours=["Red-3", "Orange-5"], mirror=(i == 1))
    crest = rib([(C, 142), (C + 10, 112), (C - 4, 84)], flamew(10), samples=30)
    d.ribbon("crest", crest, 0.02, across=1, colours=["Red-4"])
    d.dot((C - 8, 160), 4)
    d.dot((C + 8, 160), 4)
    return d


def moon(key, n):
    d = Design(key, "crescent moon and stars", n)
    crescent = rib(arc(240, 256, 170, deg(-115), deg(115), 40), lambda t: 62 * math.sin(math.pi * t) ** 0.9 + 1)
    d.ribbon("moon", crescent, 0.55, across=2, colours=lambda r, s, k: ["Yellow-8", "Yellow-5"][s])
    star = RP((236, 256), star_outline(236, 256, 66, 28))
    d.radial("star", star, 0.3, rings=2, colours=["Yellow-7", "Orange-7"])
    for i, (x, y, s) in enumerate([(120, 130, 26), (130, 390, 20)]):
        st = RP((x, y), star_outline(x, y, s, s * 0.42, 4, 0))
        d.radial(f"small{i}", st, 0.05, rings=1, colours=["Cyan-7"])
    return d
