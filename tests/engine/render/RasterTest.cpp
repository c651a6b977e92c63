#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/render/Raster.h"

using namespace ink;
using namespace ink::raster;

namespace {

constexpr int kW = 96, kH = 80;

struct Tri
{
    SDL_FPoint p[3];
    SDL_Color c[3];
};

// SDL's software renderer drawing the triangles one by one over an opaque background.
std::vector<uint32_t> DrawnBySdl(const std::vector<Tri>& tris, uint32_t background)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    SDL_FillRect(surface, nullptr, background);
    for (const Tri& t : tris) {
        bool opaque = t.c[0].a == 255 && t.c[1].a == 255 && t.c[2].a == 255;
        SDL_SetRenderDrawBlendMode(r, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_Vertex v[3];
        for (int i = 0; i < 3; ++i) v[i] = {t.p[i], t.c[i], {0, 0}};
        SDL_RenderGeometry(r, nullptr, v, 3, nullptr, 0);
    }
    SDL_RenderFlush(r);
    std::vector<uint32_t> out(std::size_t(kW) * kH);
    for (int y = 0; y < kH; ++y)
        std::memcpy(&out[std::size_t(y) * kW], static_cast<uint8_t*>(surface->pixels) + y * surface->pitch,
                    kW * 4);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return out;
}

// The same triangles rasterised here into a transparent picture, then laid over the background.
std::vector<uint32_t> DrawnHere(const std::vector<Tri>& tris, uint32_t background)
{
    Picture p;
    p.Reset(kW, kH);
    for (const Tri& t : tris) {
        Corner c[3];
        for (int i = 0; i < 3; ++i)
            c[i] = {int(t.p[i].x), int(t.p[i].y), t.c[i].r, t.c[i].g, t.c[i].b, t.c[i].a};
        Draw(p.canvas(), Triangle(c[0], c[1], c[2]), p.box());
    }
    for (auto& px : p.px) px = Over(px, background);
    return {p.px.begin(), p.px.end()};
}

// The largest difference of the colour channels (SDL rounds the screen's own alpha its own way).
int Difference(uint32_t a, uint32_t b)
{
    int worst = 0;
    for (int k = 0; k < 24; k += 8)
        worst = std::max(worst, std::abs(int((a >> k) & 255) - int((b >> k) & 255)));
    return worst;
}

// A small deterministic generator, so a failure names a reproducible case.
struct Lcg
{
    uint32_t s;
    float Next(float lo, float hi)
    {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(s >> 8) / float(1u << 24);
    }
    uint8_t Byte() { return uint8_t(Next(0, 256)); }
};

std::vector<Tri> Random(uint32_t seed, int count, bool opaque, bool gradients)
{
    Lcg g{seed};
    std::vector<Tri> out;
    for (int i = 0; i < count; ++i) {
        Tri t;
        for (int k = 0; k < 3; ++k) t.p[k] = {g.Next(-30, kW + 30), g.Next(-30, kH + 30)};
        SDL_Color base{g.Byte(), g.Byte(), g.Byte(), opaque ? uint8_t(255) : g.Byte()};
        for (int k = 0; k < 3; ++k) {
            t.c[k] = base;
            if (gradients) t.c[k] = {g.Byte(), g.Byte(), g.Byte(), opaque ? uint8_t(255) : g.Byte()};
        }
        out.push_back(t);
    }
    return out;
}

// A fan of thin wedges around a point and a strip of small triangles sharing every edge.
std::vector<Tri> SharedEdges(uint8_t alpha)
{
    std::vector<Tri> out;
    const float cx = 40.3f, cy = 37.6f;
    for (int i = 0; i < 48; ++i) {
        float a0 = i * 2 * 3.14159265f / 48, a1 = (i + 1) * 2 * 3.14159265f / 48;
        Tri t{{{cx, cy},
               {cx + 33 * std::cos(a0), cy + 33 * std::sin(a0)},
               {cx + 33 * std::cos(a1), cy + 33 * std::sin(a1)}},
              {{uint8_t(i * 5), 90, 200, alpha},
               {uint8_t(i * 5), 90, 200, alpha},
               {uint8_t(i * 5), 90, 200, alpha}}};
        out.push_back(t);
    }
    for (int i = 0; i < 20; ++i) {
        float x = 70 + i * 1.3f;
        SDL_Color c{200, uint8_t(i * 12), 40, alpha};
        out.push_back({{{x, 5.5f}, {x + 1.3f, 5.5f}, {x, 70.2f}}, {c, c, c}});
        out.push_back({{{x + 1.3f, 5.5f}, {x + 1.3f, 70.2f}, {x, 70.2f}}, {c, c, c}});
    }
    return out;
}

}  // namespace

TEST(Raster, CoversTheSamePixelsAsSdlsSoftwareRenderer)
{
    struct Case
    {
        const char* what;
        std::vector<Tri> tris;
        int tolerance;  // levels of 255 per channel
    };
    const Case cases[] = {
        {"opaque, one colour each", Random(1, 60, true, false), 0},
        {"opaque, colours across each triangle", Random(2, 60, true, true), 0},
        {"opaque fan and strip sharing edges", SharedEdges(255), 0},
        // SDL blends with a shift by 8 where this divides by 255: a level apart for each layer.
        {"translucent, one colour each", Random(3, 12, false, false), 6},
        {"translucent, colours and alpha across each triangle", Random(4, 12, false, true), 6},
        {"translucent fan and strip sharing edges", SharedEdges(140), 3},
    };
    const uint32_t background = 0xff204060u;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto sdl = DrawnBySdl(c.tris, background), here = DrawnHere(c.tris, background);
        int worst = 0, where = -1;
        for (std::size_t i = 0; i < sdl.size(); ++i)
            if (int d = Difference(sdl[i], here[i]); d > worst) worst = d, where = int(i);
        EXPECT_LE(worst, c.tolerance) << "at pixel (" << where % kW << ", " << where / kW << ")";
    }
}

TEST(Raster, ClipAndMarkStayInsideTheirBox)
{
    // One large triangle marked through a clip box: inside the box it matches the unclipped
    // marking, outside it nothing is written.
    Corner a{-10, -5}, b{90, 20}, c{30, 85};
    Triangle t(a, b, c);
    std::vector<uint16_t> full(std::size_t(kW) * kH, 0), clipped(full.size(), 0);
    Mark(full.data(), kW, t, {0, 0, kW, kH}, 7);
    const Box clip{20, 10, 61, 47};
    Mark(clipped.data(), kW, t, clip, 7);
    int marked = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            bool inside = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
            uint16_t v = clipped[std::size_t(y) * kW + x];
            EXPECT_EQ(v, inside ? full[std::size_t(y) * kW + x] : 0) << x << ", " << y;
            marked += v != 0;
        }
    EXPECT_GT(marked, 500);
}

TEST(Raster, UnpremultipliedPixelsBlendBackToThePremultipliedOnes)
{
    Picture p;
    p.Reset(4, 1);
    p.px = {Premultiply(255, 128, 0, 255), Premultiply(255, 128, 0, 128), Premultiply(10, 200, 90, 3), 0};
    uint8_t out[16];
    Unpremultiply(p, p.box(), out, 16);
    const uint8_t expected[16] = {255, 128, 0, 255, 255, 128, 0, 128, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(out[i], expected[i]) << i;
    EXPECT_EQ(out[11], 3);  // alpha kept; colour as exact as 3 levels of alpha allow
    for (int i = 12; i < 16; ++i) EXPECT_EQ(out[i], 0);
}
