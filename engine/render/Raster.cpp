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

void Picture::ResetUncleared(int w, int h)
{
    width = std::max(w, 0);
    height = std::max(h, 0);
    px.resize(std::size_t(width) * height);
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

void Draw(const Canvas& p, const Triangle& t, Box clip)
{
    clip = clip.Intersect(p.box());
    auto order = [&p](uint32_t v) { return p.bgr ? SwapRB(v) : v; };
    const Corner& c0 = t.corner(0);
    const bool opaque = t.opaque();
    if (t.uniform()) {
        if (c0.a == 0) return;
        const uint32_t colour = order(Premultiply(c0.r, c0.g, c0.b, c0.a));
        t.Cover(clip, [&](int y, int x0, int x1, const int64_t*) {
            uint32_t* row = p.row(y);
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
        const uint8_t r = p.bgr ? c0.b : c0.r, b = p.bgr ? c0.r : c0.b;
        t.Cover(clip, [&](int y, int x0, int x1, const int64_t* w) {
            uint32_t* row = p.row(y);
            Triangle::Across a(t, w, c0.a, c1.a, c2.a);
            for (int x = x0; x < x1; ++x, a.Next()) {
                uint8_t alpha = uint8_t(std::clamp<int64_t>(a.value(), 0, 255));
                if (alpha) row[x] = Over(Premultiply(r, c0.g, b, alpha), row[x]);
            }
        });
        return;
    }
    t.Cover(clip, [&](int y, int x0, int x1, const int64_t* w) {
        uint32_t* row = p.row(y);
        Triangle::Across r(t, w, c0.r, c1.r, c2.r), g(t, w, c0.g, c1.g, c2.g), b(t, w, c0.b, c1.b, c2.b),
            a(t, w, c0.a, c1.a, c2.a);
        for (int x = x0; x < x1; ++x, r.Next(), g.Next(), b.Next(), a.Next()) {
            auto ch = [](const Triangle::Across& v) {
                return uint8_t(std::clamp<int64_t>(v.value(), 0, 255));
            };
            if (opaque)
                row[x] = order(uint32_t(ch(r)) | uint32_t(ch(g)) << 8 | uint32_t(ch(b)) << 16 | 0xff000000u);
            else if (uint8_t alpha = ch(a))
                row[x] = Over(order(Premultiply(ch(r), ch(g), ch(b), alpha)), row[x]);
        }
    });
}

namespace {

inline uint32_t Mul8(uint32_t v, uint32_t m)
{
    uint32_t x = v * m + 128;
    return (x + (x >> 8)) >> 8;
}

// Every channel scaled by f of 256, two at a time: a modulation by white with an alpha.
inline uint32_t Fade(uint32_t v, uint32_t f)
{
    return (((v & 0x00ff00ffu) * f >> 8) & 0x00ff00ffu) | ((((v >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u);
}

// How a modulation scales: by `fade` of 256 when it is white with an alpha (premultiplied, every
// channel the alpha), else 0 and channel by channel. Copies and linear stretches decide alike, so
// a sprite stretched once, kept and copied comes out as one stretched straight into the frame.
inline uint32_t FadeOf(uint32_t modulate)
{
    const uint32_t a = modulate >> 24;
    if (modulate == 0xffffffffu || (modulate & 0xff) != a || ((modulate >> 8) & 0xff) != a ||
        ((modulate >> 16) & 0xff) != a)
        return 0;
    return a + 1;
}

inline uint32_t Modulate(uint32_t v, uint32_t m)
{
    return Mul8(v & 255, m & 255) | Mul8((v >> 8) & 255, (m >> 8) & 255) << 8 |
           Mul8((v >> 16) & 255, (m >> 16) & 255) << 16 | Mul8(v >> 24, m >> 24) << 24;
}

}  // namespace

void DrawTextured(const Canvas& p, const Triangle& t, const int corners[3][2], const Canvas& src, Box clip)
{
    if (!src || src.width <= 0 || src.height <= 0) return;
    // As SDL: the interpolation reaches its largest values, so the corners on the far edges of
    // the texel box are pulled in by one.
    int texel[3][2];
    for (int axis = 0; axis < 2; ++axis) {
        const int lo = std::min({corners[0][axis], corners[1][axis], corners[2][axis]});
        const int hi = std::max({corners[0][axis], corners[1][axis], corners[2][axis]});
        for (int k = 0; k < 3; ++k)
            texel[k][axis] = corners[k][axis] - (hi > lo && corners[k][axis] == hi ? 1 : 0);
    }
    clip = clip.Intersect(p.box());
    const Corner &c0 = t.corner(0), &c1 = t.corner(1), &c2 = t.corner(2);
    const bool white = t.uniform() && c0.r == 255 && c0.g == 255 && c0.b == 255 && c0.a == 255;
    t.Cover(clip, [&](int y, int x0, int x1, const int64_t* w) {
        uint32_t* row = p.row(y);
        Triangle::Across u(t, w, texel[0][0], texel[1][0], texel[2][0]),
            v(t, w, texel[0][1], texel[1][1], texel[2][1]);
        Triangle::Across r, g, b, a;
        if (!white)
            r = {t, w, c0.r, c1.r, c2.r}, g = {t, w, c0.g, c1.g, c2.g}, b = {t, w, c0.b, c1.b, c2.b},
            a = {t, w, c0.a, c1.a, c2.a};
        for (int x = x0; x < x1; ++x) {
            const int sx = int(std::clamp<int64_t>(u.value(), 0, src.width - 1));
            const int sy = int(std::clamp<int64_t>(v.value(), 0, src.height - 1));
            uint32_t c = src.row(sy)[sx];
            if (src.bgr) c = SwapRB(c);
            if (!white) {
                auto ch = [](const Triangle::Across& q) {
                    return uint32_t(std::clamp<int64_t>(q.value(), 0, 255));
                };
                const uint32_t ca = ch(a);
                c = Modulate(c, Mul8(ch(r), ca) | Mul8(ch(g), ca) << 8 | Mul8(ch(b), ca) << 16 | ca << 24);
                r.Next(), g.Next(), b.Next(), a.Next();
            }
            if (c >> 24) row[x] = Over(p.bgr ? SwapRB(c) : c, row[x]);
            u.Next(), v.Next();
        }
    });
}

void PremultiplyInto(Picture& out, const uint8_t* rgba, int width, int height, std::size_t pitch,
                     const uint8_t tint[4])
{
    out.Reset(width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* s = rgba + std::size_t(y) * pitch;
        uint32_t* d = out.px.data() + std::size_t(y) * width;
        for (int x = 0; x < width; ++x, s += 4) {
            const uint32_t a = Mul8(s[3], tint[3]);
            d[x] = Premultiply(uint8_t(Mul8(s[0], tint[0])), uint8_t(Mul8(s[1], tint[1])),
                               uint8_t(Mul8(s[2], tint[2])), uint8_t(a));
        }
    }
}

void Fill(const Canvas& dst, Box box, uint32_t colour, Box clip)
{
    box = box.Intersect(clip).Intersect(dst.box());
    if (box.empty() || (colour >> 24) == 0) return;
    if (dst.bgr) colour = SwapRB(colour);
    for (int y = box.y0; y < box.y1; ++y) {
        uint32_t* row = dst.row(y);
        if ((colour >> 24) == 255)
            std::fill(row + box.x0, row + box.x1, colour);
        else
            for (int x = box.x0; x < box.x1; ++x) row[x] = Over(colour, row[x]);
    }
}

namespace {

// below * (256 - a) / 256 + top, for premultiplied top with alpha a (no rounding: the blends
// of a row in a few instructions).
inline uint32_t OverFast(uint32_t top, uint32_t below)
{
    const uint32_t k = 256 - (top >> 24);
    const uint32_t rb = ((below & 0x00ff00ffu) * k >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((below >> 8) & 0x00ff00ffu) * k) & 0xff00ff00u;
    return top + (rb | ag);
}

// A premultiplied pixel modulated (scaled by `fade` of 256, else tinted channel by channel unless
// plain), put in the destination's order and laid over `below`. Copies and linear stretches lay
// their pixels down through this one place, so a sprite stretched once, kept and copied comes out
// as one stretched straight into the frame.
inline void LayDown(uint32_t& below, uint32_t c, uint32_t fade, uint32_t modulate, bool plain, bool swap)
{
    if (fade)
        c = Fade(c, fade);
    else if (!plain)
        c = Modulate(c, modulate);
    const uint32_t a = c >> 24;
    if (a == 0) return;
    if (swap) c = SwapRB(c);
    below = a == 255 ? c : OverFast(c, below);
}

// One row of premultiplied pixels over another: opaque runs copied, empty runs skipped.
inline void OverRow(uint32_t* d, const uint32_t* s, int n)
{
    for (int i = 0; i < n;) {
        const uint32_t a = s[i] >> 24;
        if (a == 255) {
            int j = i + 1;
            while (j < n && (s[j] >> 24) == 255) ++j;
            std::copy(s + i, s + j, d + i);
            i = j;
        } else if (a == 0) {
            ++i;
            while (i < n && (s[i] >> 24) == 0) ++i;
        } else {
            d[i] = OverFast(s[i], d[i]);
            ++i;
        }
    }
}

}  // namespace

void Copy(const Canvas& dst, int x, int y, const Canvas& src, Box from, Box clip, bool opaque,
          uint32_t modulate)
{
    from = from.Intersect(src.box());
    // The destination box of `from`, clipped, and back to the texels it shows.
    Box to = Box{x, y, x + from.width(), y + from.height()}.Intersect(clip).Intersect(dst.box());
    if (to.empty()) return;
    const int sx = from.x0 + (to.x0 - x), sy = from.y0 + (to.y0 - y);
    const bool swap = src.bgr != dst.bgr, plain = modulate == 0xffffffffu;
    if (!plain && src.bgr) modulate = SwapRB(modulate);  // in the source's order
    const uint32_t fade = FadeOf(modulate);
    const int n = to.width();
    for (int r = 0; r < to.height(); ++r) {
        const uint32_t* s = src.row(sy + r) + sx;
        uint32_t* d = dst.row(to.y0 + r) + to.x0;
        if (plain && !swap) {
            if (opaque)
                std::copy(s, s + n, d);
            else
                OverRow(d, s, n);
            continue;
        }
        if (fade && !swap) {
            // No branch: an empty pixel fades to nothing and leaves what is under it.
            for (int i = 0; i < n; ++i) d[i] = OverFast(Fade(s[i], fade), d[i]);
            continue;
        }
        for (int i = 0; i < n; ++i) LayDown(d[i], s[i], fade, modulate, plain, swap);
    }
}

namespace {

// Two texels mixed, `w` of 256 of the second: two channels per multiply.
inline uint32_t Mix(uint32_t a, uint32_t b, uint32_t w)
{
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * v + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

struct Tap
{
    int i0, i1;
    uint32_t w;  // of 256, towards i1
};

// Where pixel k of a run of `to` lands among the texels [first, first + count): the texel centres
// either side and the weight between them.
Tap LinearTap(int k, int to, int first, int count, bool flip)
{
    double x = (k + 0.5) * double(count) / double(to) - 0.5;
    x = std::clamp(x, 0.0, double(count - 1));
    int i = int(x);
    uint32_t w = uint32_t((x - i) * 256.0 + 0.5);
    int j = std::min(i + 1, count - 1);
    if (w >= 256) i = j, w = 0;
    if (flip) i = count - 1 - i, j = count - 1 - j;
    return {first + i, first + j, w};
}

void StretchLinear(const Canvas& dst, Box to, Box on, const Canvas& src, Box from, uint32_t modulate,
                   bool flipX, bool flipY)
{
    std::vector<Tap> column(std::size_t(on.width()));
    for (int x = on.x0; x < on.x1; ++x)
        column[std::size_t(x - on.x0)] = LinearTap(x - to.x0, to.width(), from.x0, from.width(), flipX);
    const bool swap = src.bgr != dst.bgr, plain = modulate == 0xffffffffu;
    if (!plain && src.bgr) modulate = SwapRB(modulate);
    const uint32_t fade = FadeOf(modulate);
    // Each source row stretched across once, kept while the rows below still mix it in.
    const std::size_t n = std::size_t(on.width());
    std::vector<uint32_t> rows[2] = {std::vector<uint32_t>(n), std::vector<uint32_t>(n)};
    int rowOf[2] = {-1, -1};
    auto across = [&](int sy, int keep) -> const uint32_t* {
        for (int k = 0; k < 2; ++k)
            if (rowOf[k] == sy) return rows[k].data();
        const int k = rowOf[0] == keep ? 1 : 0;  // the other row of this pair stays
        const uint32_t* s = src.row(sy);
        uint32_t* out = rows[k].data();
        for (std::size_t i = 0; i < n; ++i) out[i] = Mix(s[column[i].i0], s[column[i].i1], column[i].w);
        rowOf[k] = sy;
        return out;
    };
    for (int y = on.y0; y < on.y1; ++y) {
        const Tap r = LinearTap(y - to.y0, to.height(), from.y0, from.height(), flipY);
        const uint32_t* h0 = across(r.i0, r.i1);
        const uint32_t* h1 = across(r.i1, r.i0);
        uint32_t* d = dst.row(y) + on.x0;
        if (plain && !swap) {
            for (std::size_t i = 0; i < n; ++i) d[i] = OverFast(Mix(h0[i], h1[i], r.w), d[i]);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i)
            LayDown(d[i], Mix(h0[i], h1[i], r.w), fade, modulate, plain, swap);
    }
}

}  // namespace

void Stretch(const Canvas& dst, Box to, const Canvas& src, Box from, Box clip, uint32_t modulate, bool opaque,
             bool flipX, bool flipY, bool linear)
{
    from = from.Intersect(src.box());
    Box on = to.Intersect(clip).Intersect(dst.box());
    if (on.empty() || to.empty() || from.empty()) return;
    if (linear && (to.width() != from.width() || to.height() != from.height())) {
        StretchLinear(dst, to, on, src, from, modulate, flipX, flipY);
        return;
    }
    // SDL's steps: texel k of the copy is (inc / 2 + k * inc) >> 16 with inc = (src << 16) / dst.
    const int64_t incx = (int64_t(from.width()) << 16) / to.width(),
                  incy = (int64_t(from.height()) << 16) / to.height();
    auto texel = [](int64_t inc, int k, int first, int count, bool flip) {
        int t = int(std::min<int64_t>((inc / 2 + int64_t(k) * inc) >> 16, count - 1));
        return first + (flip ? count - 1 - t : t);
    };
    std::vector<int> column(std::size_t(on.width()));
    for (int x = on.x0; x < on.x1; ++x)
        column[std::size_t(x - on.x0)] = texel(incx, x - to.x0, from.x0, from.width(), flipX);
    const bool swap = src.bgr != dst.bgr, plain = modulate == 0xffffffffu;
    if (!plain && src.bgr) modulate = SwapRB(modulate);  // in the source's order
    const int* col = column.data() - on.x0;
    for (int y = on.y0; y < on.y1; ++y) {
        const uint32_t* s = src.row(texel(incy, y - to.y0, from.y0, from.height(), flipY));
        uint32_t* d = dst.row(y);
        if (plain && !swap) {
            // The common cases without a branch per pixel.
            if (opaque)
                for (int x = on.x0; x < on.x1; ++x) d[x] = s[col[x]];
            else
                for (int x = on.x0; x < on.x1; ++x) d[x] = OverFast(s[col[x]], d[x]);
            continue;
        }
        for (int x = on.x0; x < on.x1; ++x) {
            uint32_t c = s[col[x]];
            if (!plain) c = Modulate(c, modulate);
            const uint32_t a = c >> 24;
            if (a == 0) continue;
            if (swap) c = SwapRB(c);
            d[x] = (a == 255 || opaque) ? c : Over(c, d[x]);
        }
    }
}

namespace {

// a + (b - a) * w / 256 on each channel of two premultiplied pixels, two channels per multiply.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w)
{
    const uint32_t v = 256 - w;
    const uint32_t rb = (((a & 0x00ff00ffu) * v + (b & 0x00ff00ffu) * w) >> 8) & 0x00ff00ffu;
    const uint32_t ag = (((a >> 8) & 0x00ff00ffu) * v + ((b >> 8) & 0x00ff00ffu) * w) & 0xff00ff00u;
    return rb | ag;
}

// The texels around `at` (texel space) blended by distance; outside the picture counts as clear.
inline uint32_t Bilinear(const Canvas& src, Vec2 at)
{
    const float fx = at.x - 0.5f, fy = at.y - 0.5f;
    const int x = int(std::floor(fx)), y = int(std::floor(fy));
    if (x < -1 || y < -1 || x >= src.width || y >= src.height) return 0;
    uint32_t t00, t10, t01, t11;
    if (x >= 0 && y >= 0 && x + 1 < src.width && y + 1 < src.height) {
        const uint32_t* r0 = src.row(y) + x;
        const uint32_t* r1 = src.row(y + 1) + x;
        t00 = r0[0], t10 = r0[1], t01 = r1[0], t11 = r1[1];
    } else {
        auto texel = [&](int tx, int ty) -> uint32_t {
            return tx < 0 || ty < 0 || tx >= src.width || ty >= src.height ? 0u : src.row(ty)[tx];
        };
        t00 = texel(x, y), t10 = texel(x + 1, y), t01 = texel(x, y + 1), t11 = texel(x + 1, y + 1);
    }
    // Clear all round (most of a turned picture's box) or one colour (its inside): nothing to blend.
    if ((t00 | t10 | t01 | t11) == 0) return 0;
    if (t00 == t10 && t00 == t01 && t00 == t11) return t00;
    const uint32_t wx = uint32_t((fx - float(x)) * 256.0f), wy = uint32_t((fy - float(y)) * 256.0f);
    return Lerp(Lerp(t00, t10, wx), Lerp(t01, t11, wx), wy);
}

}  // namespace

void Transform(const Canvas& dst, const Canvas& src, const Affine2& toDst, Box clip, bool linear)
{
    if (src.width <= 0 || src.height <= 0) return;
    const Affine2 back = toDst.Inverse();
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vec2 c : {Vec2{0, 0}, Vec2{float(src.width), 0}, Vec2{0, float(src.height)},
                   Vec2{float(src.width), float(src.height)}}) {
        Vec2 q = toDst.Apply(c);
        x0 = std::min(x0, q.x), y0 = std::min(y0, q.y), x1 = std::max(x1, q.x), y1 = std::max(y1, q.y);
    }
    Box on = Box{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1)), int(std::ceil(y1))}
                 .Intersect(clip)
                 .Intersect(dst.box());
    const bool swap = src.bgr != dst.bgr;
    for (int y = on.y0; y < on.y1; ++y) {
        uint32_t* d = dst.row(y);
        Vec2 at = back.Apply({on.x0 + 0.5f, y + 0.5f});
        if (linear) {
            for (int x = on.x0; x < on.x1; ++x, at.x += back.a, at.y += back.b) {
                uint32_t c = Bilinear(src, at);
                const uint32_t a = c >> 24;
                if (a == 0) continue;
                if (swap) c = SwapRB(c);
                d[x] = a == 255 ? c : Over(c, d[x]);
            }
            continue;
        }
        for (int x = on.x0; x < on.x1; ++x, at.x += back.a, at.y += back.b) {
            const int sx = int(std::floor(at.x)), sy = int(std::floor(at.y));
            if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
            uint32_t c = src.row(sy)[sx];
            const uint32_t a = c >> 24;
            if (a == 0) continue;
            if (swap) c = SwapRB(c);
            d[x] = a == 255 ? c : Over(c, d[x]);
        }
    }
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
        for (int x = box.x0; x < box.x1; ++x, dst += 4) UnpremultiplyPixel(src[x], dst);
    }
}

}  // namespace ink::raster
