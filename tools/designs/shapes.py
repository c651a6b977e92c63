"""Shorthands the design recipes use."""
import math

from geom import Radial, Ribbon, catmull, ellipse_r, outline_r

C = 256.0


def smooth(pts, s=10):
    return catmull(pts, s, closed=True)


def R(center, pts, rin=None):
    """Radial shape from a smooth closed outline through pts."""
    return Radial(center, outline_r(smooth(pts), center), rin)


def RP(center, poly, rin=None):
    """Radial shape from a polygon as given (sharp corners kept)."""
    return Radial(center, outline_r(poly, center), rin)


def E(center, a, b, rot=0.0):
    return Radial(center, ellipse_r(a, b, rot))


def ring(center, outer, inner):
    """A band between two r(angle) functions around center."""
    return Radial(center, outer, inner)


def circle_r(r):
    return lambda a: r


def scallop_r(base, amp, lobes, sharp=1.0, phase=0.0):
    """Petal edge: base radius with `lobes` bumps."""
    def r(a):
        v = abs(math.cos((a - phase) * lobes / 2))
        return base * (1 + amp * (v ** sharp))

    return r


def heart_outline(cx, cy, s):
    pts = []
    for i in range(120):
        t = 2 * math.pi * i / 120
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s, cy - y * s))
    return pts


def star_outline(cx, cy, ro, ri, n=5, rot=-math.pi / 2):
    pts = []
    for i in range(2 * n):
        r = ro if i % 2 == 0 else ri
        a = rot + math.pi * i / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def taper(w0, w1):
    return lambda t: w0 + (w1 - w0) * t


def leafw(w, p=0.8):
    return lambda t: w * max(math.sin(math.pi * t), 0.0) ** p + 0.3


def flamew(w):
    """Wide at the base (t=0), pointed at the tip."""
    return lambda t: w * (1 - t) ** 0.9 * (0.6 + 0.4 * math.sin(math.pi * min(t * 1.6, 1))) + 0.3


def rib(pts, width, s=10, samples=80):
    return Ribbon(catmull(pts, s), width, samples)


def spiral(cx, cy, r0, r1, turns, a0=0.0, n=60, sense=1):
    pts = []
    for i in range(n + 1):
        t = i / n
        a = a0 + sense * 2 * math.pi * turns * t
        r = r0 + (r1 - r0) * t
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc(cx, cy, r, a0, a1, n=30):
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + r * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def deg(d):
    return math.radians(d)
