"""Small 2D geometry kit for the design generator: curves, star-shaped outlines cut into
polar cells, ribbons along a spine cut into segments, and the tests used to find the
parts on a design's outline. Coordinates are SVG user units, y down."""
import math


def lerp(a, b, t):
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def catmull(points, samples=12, closed=False):
    """Smooth curve through the given points (centripetal-free uniform Catmull-Rom)."""
    pts = list(points)
    n = len(pts)
    out = []
    segs = n if closed else n - 1
    for i in range(segs):
        p0 = pts[(i - 1) % n] if closed else pts[max(i - 1, 0)]
        p1 = pts[i % n]
        p2 = pts[(i + 1) % n] if closed else pts[min(i + 1, n - 1)]
        p3 = pts[(i + 2) % n] if closed else pts[min(i + 2, n - 1)]
        for s in range(samples):
            t = s / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[k]) + (-p0[k] + p2[k]) * t +
                                    (2 * p0[k] - 5 * p1[k] + 4 * p2[k] - p3[k]) * t2 +
                                    (-p0[k] + 3 * p1[k] - 3 * p2[k] + p3[k]) * t3) for k in range(2)))
    if not closed:
        out.append(pts[-1])
    return out


def polyline_lengths(pts):
    acc = [0.0]
    for a, b in zip(pts, pts[1:]):
        acc.append(acc[-1] + math.dist(a, b))
    return acc


def resample(pts, count):
    """count + 1 points evenly spaced by arc length along an open polyline."""
    acc = polyline_lengths(pts)
    total = acc[-1]
    out = []
    j = 0
    for i in range(count + 1):
        d = total * i / count
        while j < len(acc) - 2 and acc[j + 1] < d:
            j += 1
        seg = acc[j + 1] - acc[j]
        t = 0 if seg == 0 else (d - acc[j]) / seg
        out.append(lerp(pts[j], pts[j + 1], min(max(t, 0), 1)))
    return out


def outline_r(poly, center):
    """r(angle) of a closed polygon seen from center (memoised)."""
    cache = {}

    def r(a):
        key = round(a % (2 * math.pi), 5)
        if key not in cache:
            cache[key] = ray_radius(poly, center, a)
        return cache[key]

    return r


def ray_crossings(poly, c, ang, slack=0.0):
    """Distances t > 0 from c along direction ang at which the ray crosses an edge of the closed
    polygon; an edge counts when the crossing lies within `slack` of its ends."""
    dx, dy = math.cos(ang), math.sin(ang)
    n = len(poly)
    for i in range(n):
        ax, ay = poly[i]
        bx, by = poly[(i + 1) % n]
        ex, ey = bx - ax, by - ay
        den = dx * ey - dy * ex
        if abs(den) < 1e-12:
            continue
        qx, qy = ax - c[0], ay - c[1]
        t = (qx * ey - qy * ex) / den
        u = (qx * dy - qy * dx) / den
        if t > 0 and -slack <= u <= 1 + slack:
            yield t


def ray_radius(poly, c, ang):
    """Distance from c to the farthest crossing of the closed polygon along direction ang."""
    return max(ray_crossings(poly, c, ang, slack=1e-9), default=0.0)


def first_crossing(poly, c, ang):
    """Distance from c to the nearest crossing of the polygon along direction ang, or None."""
    return min(ray_crossings(poly, c, ang), default=None)


class Radial:
    """An outline star-shaped around a centre, given as r(angle) (angle in radians, y down).
    With rin the shape is a ring whose fraction 0 lies on the inner outline rin(angle)."""

    def __init__(self, center, rfunc, rin=None):
        self.c = center
        self.r = rfunc
        self.rin = rin

    @staticmethod
    def from_outline(center, poly):
        cache = {}

        def r(a):
            key = round(a % (2 * math.pi), 5)
            if key not in cache:
                cache[key] = ray_radius(poly, center, a)
            return cache[key]

        return Radial(center, r)

    def point(self, ang, frac):
        if self.rin is None:
            rr = self.r(ang) * frac
        else:
            ri = self.rin(ang)
            rr = ri + (self.r(ang) - ri) * frac
        return (self.c[0] + rr * math.cos(ang), self.c[1] + rr * math.sin(ang))


def ellipse_r(a, b, rot=0.0):
    def r(t):
        t = t - rot
        return a * b / math.sqrt((b * math.cos(t)) ** 2 + (a * math.sin(t)) ** 2)

    return r


def polar_cell(shape, a0, a1, f0, f1, twist=0.0, steps=None):
    """Cell between angles a0..a1 and radius fractions f0..f1; twist turns the cut lines with radius."""
    if steps is None:
        steps = max(3, int(abs(a1 - a0) / (math.pi / 48)) + 2)
    sides = 6 if twist else 1  # twisted cut lines are curves: sample them so neighbours share them
    pts = []
    for k in range(sides):  # up the a0 side
        f = f0 + (f1 - f0) * k / sides
        if k and not (f <= 1e-6 and shape.rin is None):
            pts.append(shape.point(a0 + twist * f, f))
    for i in range(steps + 1):
        a = a0 + (a1 - a0) * i / steps + twist * f1
        pts.append(shape.point(a, f1))
    for k in range(sides - 1, 0, -1):  # down the a1 side
        f = f0 + (f1 - f0) * k / sides
        pts.append(shape.point(a1 + twist * f, f))
    if f0 <= 1e-6 and shape.rin is None:
        pts.append(shape.c)
    else:
        for i in range(steps, -1, -1):
            a = a0 + (a1 - a0) * i / steps + twist * f0
            pts.append(shape.point(a, f0))
    return pts


def polar_grid(shape, rings, start=0.0, span=2 * math.pi, hub=True, twist=0.0, stagger=0.5, inner=0.0):
    """Cut a radial outline into cells. rings: list of (outer_fraction, sectors); with hub the first
    ring is one whole cell. Returns [(points, ring_index, sector_index)]."""
    cells = []
    f_prev = inner
    full = abs(span - 2 * math.pi) < 1e-9
    for ri, (f, sectors) in enumerate(rings):
        if ri == 0 and hub and f_prev == 0 and full and shape.rin is None:
            pts = [shape.point(start + 2 * math.pi * i / 72, f) for i in range(72)]
            cells.append((pts, 0, 0))
        else:
            off = (stagger * ri / sectors * span) if full else 0.0
            for s in range(sectors):
                a0 = start + off + span * s / sectors
                a1 = start + off + span * (s + 1) / sectors
                cells.append((polar_cell(shape, a0, a1, f_prev, f, twist), ri, s))
        f_prev = f
    return cells


def split_rings(count, ring_count, fracs=None, min_sectors=3, hub=True):
    """Choose sectors per ring so the cells add up to count exactly; outer rings get more."""
    if fracs is None:
        fracs = [(i + 1) / ring_count for i in range(ring_count)]
    rings = []
    remaining = count
    if hub and ring_count > 1:
        rings.append((fracs[0], 1))
        remaining -= 1
        weights = [fracs[i] + fracs[i - 1] for i in range(1, ring_count)]
        rest_fracs = fracs[1:]
    else:
        weights = [fracs[i] + (fracs[i - 1] if i else 0) for i in range(ring_count)]
        rest_fracs = fracs
    total_w = sum(weights)
    secs = [max(min_sectors if remaining >= min_sectors * len(weights) else 1,
                int(round(remaining * w / total_w))) for w in weights]
    diff = remaining - sum(secs)
    i = len(secs) - 1
    while diff != 0:
        step = 1 if diff > 0 else -1
        if secs[i] + step >= 1:
            secs[i] += step
            diff -= step
        i = (i - 1) % len(secs)
    rings.extend(zip(rest_fracs, secs))
    return rings


class Ribbon:
    """A band along a spine: width(t) is the half width at t in 0..1."""

    def __init__(self, spine, width, samples=80):
        self.pts = resample(spine, samples)
        self.n = samples
        self.w = width

    def side(self, i, u):
        i = min(max(i, 0), self.n)
        p = self.pts[i]
        a = self.pts[max(i - 1, 0)]
        b = self.pts[min(i + 1, self.n)]
        tx, ty = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(tx, ty) or 1.0
        nx, ny = -ty / ln, tx / ln
        w = self.w(i / self.n) * u
        return (p[0] + nx * w, p[1] + ny * w)

    def cell(self, t0, t1, u0, u1):
        i0, i1 = int(round(t0 * self.n)), int(round(t1 * self.n))
        pts = [self.side(i, u0) for i in range(i0, i1 + 1)]
        pts += [self.side(i, u1) for i in range(i1, i0 - 1, -1)]
        return pts

    def outline(self):
        return self.cell(0, 1, -1, 1)


def ribbon_grid(rib, count, across=2, weights=None):
    """Cut a ribbon into count cells: segments along the spine, each split across in `across` strips;
    when count does not divide, the first segment takes fewer strips. Returns [(pts, seg, strip, strips)]."""
    across = max(1, min(across, count))
    segs = math.ceil(count / across)
    first = count - (segs - 1) * across
    if weights is None:
        weights = [1.0] * segs
    total = sum(weights)
    bounds = [0.0]
    for w in weights:
        bounds.append(bounds[-1] + w / total)
    cells = []
    for s in range(segs):
        k = first if s == 0 else across
        for j in range(k):
            u0 = -1 + 2 * j / k
            u1 = -1 + 2 * (j + 1) / k
            cells.append((rib.cell(bounds[s], bounds[s + 1], u0, u1), s, j, k))
    return cells


def area(poly):
    s = 0.0
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        s += x0 * y1 - x1 * y0
    return s / 2


def centroid(poly):
    a = area(poly)
    if abs(a) < 1e-9:
        xs = [p[0] for p in poly]
        ys = [p[1] for p in poly]
        return (sum(xs) / len(xs), sum(ys) / len(ys))
    cx = cy = 0.0
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        f = x0 * y1 - x1 * y0
        cx += (x0 + x1) * f
        cy += (y0 + y1) * f
    return (cx / (6 * a), cy / (6 * a))


def bbox(poly):
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    return (min(xs), min(ys), max(xs), max(ys))


def inside(poly, p):
    x, y = p
    c = False
    n = len(poly)
    for i in range(n):
        x0, y0 = poly[i]
        x1, y1 = poly[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            xi = x0 + (y - y0) * (x1 - x0) / (y1 - y0)
            if xi > x:
                c = not c
    return c


def clean(poly, eps=0.05):
    out = []
    for p in poly:
        if not out or math.dist(out[-1], p) > eps:
            out.append(p)
    while len(out) > 2 and math.dist(out[0], out[-1]) <= eps:
        out.pop()
    return out


def transform(poly, sx=1.0, sy=1.0, dx=0.0, dy=0.0, rot=0.0, about=(0.0, 0.0)):
    cr, sr = math.cos(rot), math.sin(rot)
    out = []
    for x, y in poly:
        x -= about[0]
        y -= about[1]
        x, y = x * cr - y * sr, x * sr + y * cr
        out.append((x * sx + about[0] + dx, y * sy + about[1] + dy))
    return out
