"""Design assembly: components with part budgets, mirrored halves, reference colours, the
outline test that marks exterior parts, and SVG output."""
import math

import geom

SIZE = 512
STROKE = 2.4


class Cell:
    def __init__(self, pts, comp, ring=0, sector=0, tag=None):
        self.pts = geom.clean(pts)
        self.comp = comp
        self.ring = ring
        self.sector = sector
        self.tag = tag
        self.colour = None
        self.exterior = False


class Component:
    def __init__(self, name, kind, make, weight, colours, mirror, fixed, minimum, key, shape=None, under=(),
                 outline=None):
        self.shape = shape        # radial shape (radial components)
        self.under = under        # names of components drawn over this one: its cells stop at them
        self.outline = outline    # () -> the component's outline polygon, before mirroring
        self.name = name
        self.kind = kind
        self.make = make          # count -> list of (pts, ring, sector)
        self.weight = weight
        self.colours = colours    # list of names, or callable(ring, sector, count) -> name
        self.mirror = mirror
        self.fixed = fixed
        self.minimum = minimum
        self.key = key            # which index picks the colour: "ring", "sector", "alt"
        self.count = 0


class Design:
    def __init__(self, key, title, parts):
        self.key = key
        self.title = title
        self.parts = parts
        self.comps = []
        self.decor = []           # (svg element text)
        self.cells = []

    # --- components -------------------------------------------------------------------------
    def radial(self, name, shape, weight=1.0, rings=3, hub=True, start=-math.pi / 2, span=2 * math.pi,
               twist=0.0, colours=("Red-4",), mirror=False, fixed=None, minimum=1, key="ring", fracs=None,
               inner=0.0, stagger=0.5, under=()):
        def make(count):
            shape = comp.shape
            nr = max(1, min(rings, count))
            use_hub = hub and nr > 1 and inner == 0
            fr = fracs if (fracs and len(fracs) == nr) else None
            if fr is None and inner > 0:
                fr = [inner + (1 - inner) * (i + 1) / nr for i in range(nr)]
            ringSplit = geom.split_rings(count, nr, fr, hub=use_hub)
            return geom.polar_grid(shape, ringSplit, start=start, span=span, hub=use_hub, twist=twist,
                                   inner=inner, stagger=stagger)

        def outline():
            full = abs(span - 2 * math.pi) < 1e-9
            arc = [shape.point(start + span * i / 96, 1) for i in range(97 if not full else 96)]
            return arc if full else [shape.c] + arc

        comp = Component(name, "radial", make, weight, colours, mirror, fixed, minimum, key, shape, under, outline)
        self.comps.append(comp)

    def ribbon(self, name, rib, weight=1.0, across=2, colours=("Green-4",), mirror=False, fixed=None,
               minimum=1, key="ring"):
        def make(count):
            return [(p, s, j) for p, s, j, k in geom.ribbon_grid(rib, count, across)]

        self.comps.append(Component(name, "ribbon", make, weight, colours, mirror, fixed, minimum, key,
                                    outline=rib.outline))

    def custom(self, name, polys, colours=("Red-4",), mirror=False, key="ring"):
        """Fixed cells given directly: list of point lists (ring = position in the list)."""
        cells = [(p, i, 0) for i, p in enumerate(polys)]
        self.comps.append(Component(name, "custom", lambda n: cells, 0, colours, mirror, len(polys),
                                    len(polys), key))

    def line(self, pts, width=2.0, closed=False):
        d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in pts) + (" Z" if closed else "")
        self.decor.append(f'<path class="decor" d="{d}" fill="none" stroke="#000000" '
                          f'stroke-width="{width}" stroke-linecap="round" stroke-linejoin="round"/>')

    def dot(self, c, r):
        self.decor.append(f'<circle class="decor" cx="{c[0]:.1f}" cy="{c[1]:.1f}" r="{r:.1f}" '
                          f'fill="#000000" stroke="none"/>')

    # --- budget -----------------------------------------------------------------------------
    def allocate(self):
        fixed_total = sum(c.fixed * (2 if c.mirror else 1) for c in self.comps if c.fixed is not None)
        free = [c for c in self.comps if c.fixed is None]
        remaining = self.parts - fixed_total
        units = sum(c.weight * (2 if c.mirror else 1) for c in free)
        for c in self.comps:
            if c.fixed is not None:
                c.count = c.fixed
            else:
                c.count = max(c.minimum, int(round(remaining * c.weight / units)))
        total = lambda: sum(c.count * (2 if c.mirror else 1) for c in self.comps)
        guard = 0
        while total() != self.parts:
            guard += 1
            if guard > 10000:
                raise RuntimeError(f"{self.key}: cannot reach {self.parts} parts")
            diff = self.parts - total()
            step = 1 if diff > 0 else -1
            mir = [c for c in free if c.mirror and (step > 0 or c.count > c.minimum)]
            single = [c for c in free if not c.mirror and (step > 0 or c.count > c.minimum)]
            if abs(diff) >= 2 and mir:
                c = max(mir, key=lambda c: c.count / c.weight if step < 0 else -c.count / c.weight)
            elif single:
                c = max(single, key=lambda c: c.count / c.weight if step < 0 else -c.count / c.weight)
            else:
                raise RuntimeError(f"{self.key}: odd part count needs an unmirrored component")
            c.count += step

    def yield_to(self, comp):
        """Shorten the rays of a radial component where a component drawn over it begins, so the
        two never overlap (a hidden part could otherwise take a touch meant for the one on top)."""
        polys = []
        for other in self.comps:
            if other.name in comp.under and other.outline:
                poly = other.outline()
                polys.append(poly)
                if other.mirror:
                    polys.append([(SIZE - x, y) for x, y in poly][::-1])
        polys = [p for p in polys if not geom.inside(p, comp.shape.c)]
        base = comp.shape
        cache = {}

        def r(a):
            key = round(a % (2 * math.pi), 5)
            if key not in cache:
                full = base.r(a)
                cut = min((t for p in polys for t in [geom.first_crossing(p, base.c, a)] if t is not None),
                          default=full)
                lo = base.rin(a) + 2 if base.rin else 2
                cache[key] = max(min(full, cut - 1.0), lo)
            return cache[key]

        comp.shape = geom.Radial(base.c, r, base.rin)

    def build(self):
        self.allocate()
        for comp in self.comps:
            if comp.under:
                self.yield_to(comp)
        cells = []
        for comp in self.comps:
            made = comp.make(comp.count)
            if len(made) != comp.count:
                raise RuntimeError(f"{self.key}/{comp.name}: made {len(made)} of {comp.count}")
            copies = [False, True] if comp.mirror else [False]
            for flip in copies:
                for pts, ring, sector in made:
                    p = [(SIZE - x, y) for x, y in pts][::-1] if flip else pts
                    cells.append(Cell(p, comp, ring, sector))
        self.cells = cells
        for cell in cells:
            cell.colour = self.colour_of(cell)
        if len(cells) != self.parts:
            raise RuntimeError(f"{self.key}: {len(cells)} parts, wanted {self.parts}")
        self.mark_exterior()
        return self

    def colour_of(self, cell):
        comp = cell.comp
        if callable(comp.colours):
            return comp.colours(cell.ring, cell.sector, comp.count)
        idx = {"ring": cell.ring, "sector": cell.sector, "alt": cell.ring + cell.sector}[comp.key]
        return comp.colours[idx % len(comp.colours)]

    # --- outline ----------------------------------------------------------------------------
    def mark_exterior(self):
        boxes = [geom.bbox(c.pts) for c in self.cells]

        def covered(p, me):
            for k, (b, c) in enumerate(zip(boxes, self.cells)):
                if b[0] <= p[0] <= b[2] and b[1] <= p[1] <= b[3] and geom.inside(c.pts, p):
                    return True
            return False

        for idx, cell in enumerate(self.cells):
            pts = cell.pts
            sign = 1 if geom.area(pts) > 0 else -1
            n = len(pts)
            step = max(1, n // 40)
            hits = 0
            for i in range(0, n, step):
                a, b = pts[i], pts[(i + 1) % n]
                ln = math.dist(a, b)
                if ln < 0.5:
                    continue
                mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
                # the outside lies to the right of each edge of a positively oriented polygon
                nx, ny = (b[1] - a[1]) / ln * sign, -(b[0] - a[0]) / ln * sign
                probe = (mx + nx * 3.5, my + ny * 3.5)
                if not covered(probe, idx):
                    hits += 1
            cell.exterior = hits >= 2

    # --- output -----------------------------------------------------------------------------
    def svg(self):
        out = [f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 {SIZE} {SIZE}" width="{SIZE}" '
               f'height="{SIZE}">', f'  <title>{self.key}: {self.title}</title>']
        for i, c in enumerate(self.cells):
            d = "M " + " L ".join(f"{x:.1f} {y:.1f}" for x, y in c.pts) + " Z"
            ext = ' data-exterior="1"' if c.exterior else ""
            out.append(f'  <path class="part" data-part="{i}"{ext} d="{d}" fill="#ffffff" '
                       f'stroke="#000000" stroke-width="{STROKE}" stroke-linejoin="round"/>')
        for e in self.decor:
            out.append("  " + e)
        out.append("</svg>")
        return "\n".join(out) + "\n"
