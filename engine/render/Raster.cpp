#include "engine/render/Raster.h"

#include <cstring>

namespace ink::raster {
namespace {

// SDL works in half pixels: corners on even values, pixel centres on odd ones.
struct Point
{
    int64_t x, y;
};

int64_t CrossAt(Point a, Point b, Point p)
{
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

bool IsTopLeft(Point a, Point b, bool clockwise)
{
    if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
    return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

}  // namespace

void Picture::Reset(int w, int h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    px.assign(std::size_t(width) * height, 0u);
}

Triangle::Triangle(const Corner& a, const Corner& b, const Corner& c) : c_{a, b, c}
{
    const Point d[3] = {{int64_t(a.x) * 2, int64_t(a.y) * 2},
                        {int64_t(b.x) * 2, int64_t(b.y) * 2},
                        {int64_t(c.x) * 2, int64_t(c.y) * 2}};
    int64_t area = CrossAt(d[0], d[1], d[2]);
    if (area == 0) return;
    bool clockwise = area > 0;
    int64_t s = clockwise ? 1 : -1;
    area_ = area * s;
    // Edge i is opposite corner i, as SDL pairs each edge function with the colour it weighs.
    const int from[3] = {1, 2, 0}, to[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        Point p = d[from[i]], q = d[to[i]];
        // CrossAt(p, q, (2x + 1, 2y + 1)) written out in x and y.
        e_[i].ax = s * (-2 * (q.y - p.y));
        e_[i].by = s * (2 * (q.x - p.x));
        e_[i].c = s * ((q.x - p.x) * (1 - p.y) - (q.y - p.y) * (1 - p.x));
        e_[i].threshold = IsTopLeft(p, q, clockwise) ? 0 : 1;
    }
    bounds_ = {std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
               std::max({a.y, b.y, c.y})};
    uniformRgb_ = a.r == b.r && a.g == b.g && a.b == b.b && b.r == c.r && b.g == c.g && b.b == c.b;
    uniform_ = uniformRgb_ && a.a == b.a && b.a == c.a;
}

namespace {

// floor(n / d) for d > 0, from a floating-point guess settled exactly.
int64_t FloorDiv(int64_t n, int64_t d)
{
    int64_t q = int64_t(double(n) / double(d));
    while (q * d > n) --q;
    while ((q + 1) * d <= n) ++q;
    return q;
}

}  // namespace

void Triangle::StartCrossing(int i, int y, Crossing& c) const
{
    const Edge& e = e_[i];
    int64_t k = e.by * y + e.c;  // covered where ax * x + k >= threshold
    if (e.ax == 0) {
        c.kind = 0;
    } else if (e.ax > 0) {
        // The first covered x is the ceiling of n / ax; rest = x * ax - n.
        c.kind = 1;
        c.stepX = e.ax;
        int64_t n = e.threshold - k;
        c.x = -FloorDiv(-n, e.ax);
        c.rest = c.x * e.ax - n;
        int64_t d = -e.by;  // n grows by d per row
        c.dq = FloorDiv(d, e.ax);
        c.dr = d - c.dq * e.ax;
    } else {
        // The last covered x is the floor of m / |ax|; rest = m - x * |ax|.
        c.kind = -1;
        c.stepX = -e.ax;
        int64_t m = k - e.threshold;
        c.x = FloorDiv(m, c.stepX);
        c.rest = m - c.x * c.stepX;
        c.dq = FloorDiv(e.by, c.stepX);
        c.dr = e.by - c.dq * c.stepX;
    }
}

void Triangle::NextCrossing(Crossing& c)
{
    if (c.kind == 1) {
        c.x += c.dq;
        c.rest -= c.dr;
        if (c.rest < 0) {
            c.x += 1;
            c.rest += c.stepX;
        }
    } else if (c.kind == -1) {
        c.x += c.dq;
        c.rest += c.dr;
        if (c.rest >= c.stepX) {
            c.x += 1;
            c.rest -= c.stepX;
        }
    }
}

namespace {

int64_t FloorDivSigned(int64_t n, int64_t d)  // d > 0
{
    int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
}

}  // namespace

Triangle::Across::Across(const Triangle& t, const int64_t w[3], int64_t a0, int64_t a1, int64_t a2)
    : d_(t.area_)
{
    const int64_t n = w[0] * a0 + w[1] * a1 + w[2] * a2;
    const int64_t step = t.e_[0].ax * a0 + t.e_[1].ax * a1 + t.e_[2].ax * a2;
    q_ = FloorDivSigned(n, d_);
    r_ = n - q_ * d_;
    dq_ = FloorDivSigned(step, d_);
    dr_ = step - dq_ * d_;
}

void Draw(Picture& p, const Triangle& t, Box clip)
{
    clip = clip.Intersect(p.box());
    const Corner& c0 = t.corner(0);
    const bool opaque = t.opaque();
    if (t.uniform()) {
        if (c0.a == 0) return;
        uint32_t colour = Premultiply(c0.r, c0.g, c0.b, c0.a);
        t.Cover(clip, [&](int y, int x0, int x1, const int64_t*) {
            uint32_t* row = p.px.data() + std::size_t(y) * p.width;
            if (opaque) {
                std::fill(row + x0, row + x1, colour);
            } else {
                for (int x = x0; x < x1; ++x) row[x] = Over(colour, row[x]);
            }
        });
        return;
    }
    const Corner &c1 = t.corner(1), &c2 = t.corner(2);
    if (t.uniformRgb()) {
        // An outline's fringe: one colour, alpha across it.
        t.Cover(clip, [&](int y, int x0, int x1, const int64_t* w) {
            uint32_t* row = p.px.data() + std::size_t(y) * p.width;
            Triangle::Across a(t, w, c0.a, c1.a, c2.a);
            for (int x = x0; x < x1; ++x, a.Next()) {
                uint8_t alpha = uint8_t(std::clamp<int64_t>(a.value(), 0, 255));
                if (alpha) row[x] = Over(Premultiply(c0.r, c0.g, c0.b, alpha), row[x]);
            }
        });
        return;
    }
    t.Cover(clip, [&](int y, int x0, int x1, const int64_t* w) {
        uint32_t* row = p.px.data() + std::size_t(y) * p.width;
        Triangle::Across r(t, w, c0.r, c1.r, c2.r), g(t, w, c0.g, c1.g, c2.g), b(t, w, c0.b, c1.b, c2.b),
            a(t, w, c0.a, c1.a, c2.a);
        for (int x = x0; x < x1; ++x, r.Next(), g.Next(), b.Next(), a.Next()) {
            auto ch = [](const Triangle::Across& v) {
                return uint8_t(std::clamp<int64_t>(v.value(), 0, 255));
            };
            if (opaque)
                row[x] = uint32_t(ch(r)) | uint32_t(ch(g)) << 8 | uint32_t(ch(b)) << 16 | 0xff000000u;
            else if (uint8_t alpha = ch(a))
                row[x] = Over(Premultiply(ch(r), ch(g), ch(b), alpha), row[x]);
        }
    });
}

void DrawTextured(Picture& p, const Triangle& t, const int texel[3][2], const Source& src, Box clip)
{
    if (!src.rgba || src.width <= 0 || src.height <= 0) return;
    clip = clip.Intersect(p.box());
    const Corner &c0 = t.corner(0), &c1 = t.corner(1), &c2 = t.corner(2);
    const bool white = t.uniform() && c0.r == 255 && c0.g == 255 && c0.b == 255 && c0.a == 255;
    auto mul = [](uint32_t v, uint32_t m) {
        uint32_t x = v * m + 128;
        return (x + (x >> 8)) >> 8;
    };
    t.Cover(clip, [&](int y, int x0, int x1, const int64_t* w) {
        uint32_t* row = p.px.data() + std::size_t(y) * p.width;
        Triangle::Across u(t, w, texel[0][0], texel[1][0], texel[2][0]),
            v(t, w, texel[0][1], texel[1][1], texel[2][1]);
        Triangle::Across r, g, b, a;
        if (!white)
            r = {t, w, c0.r, c1.r, c2.r}, g = {t, w, c0.g, c1.g, c2.g}, b = {t, w, c0.b, c1.b, c2.b},
            a = {t, w, c0.a, c1.a, c2.a};
        for (int x = x0; x < x1; ++x) {
            const int sx = int(std::clamp<int64_t>(u.value(), 0, src.width - 1));
            const int sy = int(std::clamp<int64_t>(v.value(), 0, src.height - 1));
            const uint8_t* s = src.rgba + (std::size_t(sy) * src.width + sx) * 4;
            uint32_t cr = s[0], cg = s[1], cb = s[2], ca = s[3];
            if (!white) {
                auto ch = [](const Triangle::Across& q) {
                    return uint32_t(std::clamp<int64_t>(q.value(), 0, 255));
                };
                cr = mul(cr, ch(r)), cg = mul(cg, ch(g)), cb = mul(cb, ch(b)), ca = mul(ca, ch(a));
                r.Next(), g.Next(), b.Next(), a.Next();
            }
            if (ca) row[x] = Over(Premultiply(uint8_t(cr), uint8_t(cg), uint8_t(cb), uint8_t(ca)), row[x]);
            u.Next(), v.Next();
        }
    });
}

void Mark(uint16_t* map, int stride, const Triangle& t, Box clip, uint16_t value)
{
    ForEachSpan(t, clip, [&](int y, int x0, int x1) {
        uint16_t* row = map + std::size_t(y) * stride;
        std::fill(row + x0, row + x1, value);
    });
}

void Tiles::Reset(int width, int height)
{
    cols = (std::max(width, 0) + kSize - 1) / kSize;
    rows = (std::max(height, 0) + kSize - 1) / kSize;
    kind.assign(std::size_t(cols) * rows, kMixed);
}

void Tiles::Classify(const uint8_t* alpha, int width, int height, std::size_t step, Box box)
{
    box = box.Intersect({0, 0, width, height});
    if (box.empty()) return;
    for (int r = box.y0 / kSize; r <= (box.y1 - 1) / kSize; ++r)
        for (int c = box.x0 / kSize; c <= (box.x1 - 1) / kSize; ++c) {
            bool all = true, none = true;
            const int x1 = std::min((c + 1) * kSize, width), y1 = std::min((r + 1) * kSize, height);
            for (int y = r * kSize; y < y1 && (all || none); ++y) {
                const uint8_t* a = alpha + (std::size_t(y) * width + std::size_t(c) * kSize) * step;
                for (int x = c * kSize; x < x1; ++x, a += step) {
                    all = all && *a == 255;
                    none = none && *a == 0;
                }
            }
            kind[std::size_t(r) * cols + c] = all ? kOpaque : none ? kEmpty : kMixed;
        }
}

void Unpremultiply(const Picture& p, Box box, uint8_t* out, int outPitch)
{
    box = box.Intersect(p.box());
    for (int y = box.y0; y < box.y1; ++y) {
        const uint32_t* src = p.px.data() + std::size_t(y) * p.width;
        uint8_t* dst = out + std::size_t(y - box.y0) * outPitch;
        for (int x = box.x0; x < box.x1; ++x, dst += 4) {
            uint32_t v = src[x];
            uint32_t a = v >> 24;
            if (a == 255 || a == 0) {
                std::memcpy(dst, &v, 4);
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                uint32_t c = (((v >> (8 * k)) & 255) * 255 + a / 2) / a;
                dst[k] = uint8_t(std::min<uint32_t>(c, 255));
            }
            dst[3] = uint8_t(a);
        }
    }
}

}  // namespace ink::raster
