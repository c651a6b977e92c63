#pragma once
// A CPU rasteriser for coloured triangles that covers the same pixels as SDL's software renderer:
// corners cut to whole pixels (towards zero), pixel centres sampled, the top-left rule on shared
// edges, colours interpolated across the triangle with the same integer arithmetic. It walks each
// triangle row by row instead of testing its whole bounding box and needs no scratch surface per
// translucent triangle, so a picture of tens of thousands of small triangles takes a fraction of
// the time. With the software renderer the frame itself is drawn here (see DrawContext): the
// copies, stretches and fills below beat SDL's own blitters several times over.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace ink::raster {

// A triangle corner in pixels of the picture, and its colour (plain, not premultiplied).
struct Corner
{
    int x = 0, y = 0;
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

// A box of whole pixels, x1 and y1 excluded.
struct Box
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    int width() const { return x1 - x0; }
    int height() const { return y1 - y0; }
    Box Intersect(const Box& o) const
    {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    Box Union(const Box& o) const
    {
        if (empty()) return o;
        if (o.empty()) return *this;
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    bool operator==(const Box&) const = default;
};

// 32-bit premultiplied pixels to draw into or read from, rows top down: bytes R, G, B, A
// (SDL_PIXELFORMAT_RGBA32), or B, G, R, A when `bgr` (the usual order of a window's surface).
struct Canvas
{
    uint32_t* px = nullptr;
    int width = 0, height = 0;
    std::size_t stride = 0;  // pixels from one row to the next
    bool bgr = false;

    Box box() const { return {0, 0, width, height}; }
    uint32_t* row(int y) const { return px + std::size_t(y) * stride; }
    explicit operator bool() const { return px != nullptr; }
};

// Hands out memory without clearing it: a picture's pixels are written before they are read, and
// a large picture is cleared in bands by the threads that then draw into them.
template <class T>
struct UnclearedAllocator : std::allocator<T>
{
    template <class U>
    struct rebind
    {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept
    {
    }
    template <class U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

// A picture of its own: premultiplied RGBA.
struct Picture
{
    int width = 0, height = 0;
    std::vector<uint32_t, UnclearedAllocator<uint32_t>> px;

    void Reset(int w, int h);           // resized and cleared to transparent
    void ResetUncleared(int w, int h);  // resized; the pixels are whatever the memory held
    Box box() const { return {0, 0, width, height}; }
    Canvas canvas() const
    {
        return {const_cast<uint32_t*>(px.data()), width, height, std::size_t(width), false};
    }
};

// Red and blue exchanged: RGBA <-> BGRA.
inline uint32_t SwapRB(uint32_t v)
{
    return (v & 0xff00ff00u) | ((v >> 16) & 0xffu) | ((v & 0xffu) << 16);
}

// One triangle set up for covering: the three edge functions of SDL's rasteriser.
class Triangle
{
  public:
    Triangle(const Corner& a, const Corner& b, const Corner& c);
    bool empty() const { return area_ == 0; }
    // The pixels whose centres may lie inside (between the lowest and highest corner each way).
    Box bounds() const { return bounds_; }
    bool uniform() const { return uniform_; }
    bool uniformRgb() const { return uniformRgb_; }  // only alpha varies (an outline's fringe)
    bool opaque() const { return c_[0].a == 255 && c_[1].a == 255 && c_[2].a == 255; }
    const Corner& corner(int i) const { return c_[i]; }

    // Calls run(y, x0, x1, w) for each run of covered pixels inside `clip`, row by row from the
    // top; w holds the three edge values at (x0, y), each growing by step(i) per pixel to the right.
    template <class Run>
    void Cover(Box clip, Run&& run) const;
    int64_t step(int i) const { return e_[i].ax; }
    int64_t area() const { return area_; }

    // A value given at the corners (a0, a1, a2), interpolated as SDL does it: the barycentric sum
    // divided by the area, rounded down; stepped exactly from pixel to pixel along a run.
    class Across
    {
      public:
        Across() = default;
        Across(const Triangle& t, const int64_t w[3], int64_t a0, int64_t a1, int64_t a2);
        int64_t value() const { return q_; }
        void Next()
        {
            q_ += dq_;
            r_ += dr_;
            if (r_ >= d_) {
                ++q_;
                r_ -= d_;
            }
        }

      private:
        int64_t q_ = 0, r_ = 0, dq_ = 0, dr_ = 0, d_ = 1;
    };

  private:
    struct Edge
    {
        // Value at pixel (x, y): ax * x + by * y + c (signs folded in); left unset for an empty
        // triangle, which is most of a fine outline's triangles once cut to whole pixels.
        int64_t ax, by, c;
        int64_t threshold;  // covered where value >= threshold (0 on top and left edges, else 1)
    };
    // Where each edge crosses a row, stepped exactly from row to row (no division per row).
    struct Crossing
    {
        int kind = 0;            // 1: first covered x, -1: last covered x, 0: the edge is level
        int64_t x = 0;           // the crossing on this row
        int64_t rest = 0;        // remainder of the exact division, in [0, step)
        int64_t stepX = 1;       // |ax|
        int64_t dq = 0, dr = 0;  // how x and rest move from one row to the next
    };
    void StartCrossing(int i, int y, Crossing& c) const;
    static void NextCrossing(Crossing& c);
    int64_t Value(int i, int64_t x, int64_t y) const { return e_[i].ax * x + e_[i].by * y + e_[i].c; }
    bool Inside(const int64_t w[3]) const
    {
        return w[0] >= e_[0].threshold && w[1] >= e_[1].threshold && w[2] >= e_[2].threshold;
    }

    Corner c_[3];
    Edge e_[3];
    int64_t area_ = 0;
    Box bounds_;
    bool uniform_ = false, uniformRgb_ = false;
};

template <class Run>
void Triangle::Cover(Box clip, Run&& run) const
{
    if (area_ == 0) return;
    Box b = bounds_.Intersect(clip);
    if (b.empty()) return;
    // Testing every pixel of the box costs about a nanosecond and a half a pixel; walking the
    // edges some eighty to set up and six a row: the box for narrow or small triangles.
    if (b.width() <= 4 || b.width() * b.height() * 3 < 160 + 12 * b.height()) {
        // The edge values stepped by additions across the box.
        for (int y = b.y0; y < b.y1; ++y) {
            int64_t w[3] = {Value(0, b.x0, y), Value(1, b.x0, y), Value(2, b.x0, y)};
            int x = b.x0;
            while (x < b.x1) {
                if (!Inside(w)) {
                    for (int i = 0; i < 3; ++i) w[i] += e_[i].ax;
                    ++x;
                    continue;
                }
                int start = x;
                const int64_t first[3] = {w[0], w[1], w[2]};
                do {
                    for (int i = 0; i < 3; ++i) w[i] += e_[i].ax;
                    ++x;
                } while (x < b.x1 && Inside(w));
                run(y, start, x, first);
                break;  // a triangle covers one run per row
            }
        }
        return;
    }
    // The rows above the middle corner are bounded by the long edge and the upper short one, the
    // rows below it by the long edge and the lower one: two crossings stepped per row. (Corners
    // are on whole pixels and centres between them, so no centre lies on a level edge.)
    int top = 0, mid = 1, bot = 2;
    if (c_[top].y > c_[mid].y) std::swap(top, mid);
    if (c_[mid].y > c_[bot].y) std::swap(mid, bot);
    if (c_[top].y > c_[mid].y) std::swap(top, mid);
    const int split = std::clamp(c_[mid].y, b.y0, b.y1);
    // Edge i lies opposite corner i: the long edge is opposite the middle corner.
    auto half = [&](int y0, int y1, int ea, int eb) {
        if (y0 >= y1) return;
        Crossing ca, cb;
        StartCrossing(ea, y0, ca);
        StartCrossing(eb, y0, cb);
        for (int y = y0; y < y1; ++y) {
            int64_t lo = b.x0, hi = b.x1;
            for (const Crossing* c : {&ca, &cb}) {
                if (c->kind == 1)
                    lo = std::max(lo, c->x);
                else if (c->kind == -1)
                    hi = std::min(hi, c->x + 1);
            }
            if (lo < hi) {
                const int64_t w[3] = {Value(0, lo, y), Value(1, lo, y), Value(2, lo, y)};
                run(y, int(lo), int(hi), w);
            }
            NextCrossing(ca);
            NextCrossing(cb);
        }
    };
    half(b.y0, split, mid, bot);
    half(split, b.y1, mid, top);
}

// Calls span(y, x0, x1) for every row of pixels the triangle covers inside `clip`, top down.
template <class Span>
void ForEachSpan(const Triangle& t, Box clip, Span&& span)
{
    t.Cover(clip, [&](int y, int x0, int x1, const int64_t*) { span(y, x0, x1); });
}

// Draws the triangle into the picture: corners all opaque overwrite (as SDL draws them unblended),
// anything else blends over what is there.
void Draw(const Canvas& canvas, const Triangle& t, Box clip);

// Draws a textured triangle: `texel` holds each corner's texel (the texture coordinate times the
// texture's size, cut to whole texels, as SDL takes it); the texel of `source` (premultiplied)
// found by nearest sampling is multiplied by the interpolated corner colour and blended over.
void DrawTextured(const Canvas& canvas, const Triangle& t, const int texel[3][2], const Canvas& source,
                  Box clip);

// Writes `value` at every covered pixel of a map with one entry per pixel (width `stride`).
void Mark(uint16_t* map, int stride, const Triangle& t, Box clip, uint16_t value);

// Premultiplied -> plain colours with alpha, as SDL's blended copy expects, into `out` (RGBA32 rows
// of `outPitch` bytes) for the pixels of `box`.
void Unpremultiply(const Picture& picture, Box box, uint8_t* out, int outPitch);
// One premultiplied pixel as plain RGBA bytes.
inline void UnpremultiplyPixel(uint32_t v, uint8_t* out)
{
    const uint32_t a = v >> 24;
    if (a == 255 || a == 0) {
        std::memcpy(out, &v, 4);
        return;
    }
    for (int k = 0; k < 3; ++k) {
        const uint32_t c = (((v >> (8 * k)) & 255) * 255 + a / 2) / a;
        out[k] = uint8_t(std::min<uint32_t>(c, 255));
    }
    out[3] = uint8_t(a);
}

// Plain RGBA (a decoded image) multiplied by `tint` (plain RGBA) and premultiplied.
void PremultiplyInto(Picture& out, const uint8_t* rgba, int width, int height, std::size_t pitch,
                     const uint8_t tint[4]);

// Fills `box` (within `clip`) with a premultiplied RGBA colour, over what is there unless opaque.
void Fill(const Canvas& dst, Box box, uint32_t colour, Box clip);

// Lays the pixels of `from` in `src` onto `dst` with their top-left corner at (x, y), multiplied by
// `modulate` (premultiplied RGBA; 0xffffffff leaves them), over what is there, or replacing it
// when `opaque` (every pixel of `from` has alpha 255 and nothing modulates them).
void Copy(const Canvas& dst, int x, int y, const Canvas& src, Box from, Box clip, bool opaque = false,
          uint32_t modulate = 0xffffffffu);

// Stretches the texels `from` of `src` over the pixels of `to` as SDL's scaled copy samples them
// (nearest: 16.16 steps from half a step in; linear: the four texels around each pixel centre),
// mirrored when flipX / flipY, multiplied by `modulate` (premultiplied RGBA; 0xffffffff leaves
// it) and laid over what is there. `clip` only limits which pixels are written: the sampling is
// that of the whole rectangle.
void Stretch(const Canvas& dst, Box to, const Canvas& src, Box from, Box clip,
             uint32_t modulate = 0xffffffffu, bool opaque = false, bool flipX = false, bool flipY = false,
             bool linear = false);

// Draws `src` mapped by `toDst` (texel space -> dst pixels; any affine map), over what is there:
// the nearest texel at each pixel centre, or with `linear` the four texels around it blended by
// distance (smooth edges on a turned copy, at about three times the cost).
void Transform(const Canvas& dst, const Canvas& src, const Affine2& toDst, Box clip, bool linear = false);

// How each square tile of a picture covers what is under it: a copy of the picture draws its
// opaque tiles unblended (several times cheaper on the software renderer) and skips empty ones.
struct Tiles
{
    static constexpr int kSize = 64;
    enum Kind : uint8_t { kEmpty, kOpaque, kMixed };
    int cols = 0, rows = 0;
    std::vector<uint8_t> kind;

    void Reset(int width, int height);  // every tile mixed
    // Classifies the tiles that `box` touches from per-pixel alpha (rows of `width` values,
    // stride `step` bytes apart, starting at `alpha`).
    void Classify(const uint8_t* alpha, int width, int height, std::size_t step, Box box);
    Kind At(int col, int row) const { return Kind(kind[std::size_t(row) * cols + col]); }
};

// Source-over of premultiplied pixels: below * (1 - alpha) + top, two channels per multiply.
inline uint32_t Over(uint32_t top, uint32_t below)
{
    const uint32_t a = top >> 24;
    if (a == 255) return top;
    if (a == 0) return below;
    const uint32_t k = 255 - a;
    uint32_t rb = (below & 0x00ff00ffu) * k + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    uint32_t ag = ((below >> 8) & 0x00ff00ffu) * k + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    // A premultiplied channel is at most its alpha, so no channel carries into the next.
    return top + (rb | ag);
}

// A plain colour with alpha, premultiplied.
inline uint32_t Premultiply(uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    auto m = [a](uint32_t c) {
        uint32_t v = c * a + 128;
        return (v + (v >> 8)) >> 8;
    };
    return m(r) | (m(g) << 8) | (m(b) << 16) | (uint32_t(a) << 24);
}

}  // namespace ink::raster
