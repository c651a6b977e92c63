#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/render/DrawContext.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/UIRect.h"

namespace ink {
namespace {

// Where a ray from the centre at `deg` leaves the unit square.
Vec2 SquareEdgePoint(float deg)
{
    float r = DegToRad(deg);
    float dx = std::cos(r), dy = std::sin(r);
    float m = std::max(std::abs(dx), std::abs(dy));
    return {0.5f + 0.5f * dx / m, 0.5f + 0.5f * dy / m};
}

}  // namespace

std::vector<Vec2> Image::FillPolygon() const
{
    float f = std::clamp(fillAmount, 0.0f, 1.0f);
    if (!(f > 0)) return {};
    if (f >= 1) return {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    switch (fillMethod) {
        case FillMethod::Horizontal:
            if (fillOrigin == kOriginRight) return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
            return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
        case FillMethod::Vertical:
            if (fillOrigin == kOriginTop) return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
            return {{0, 0}, {1, 0}, {1, f}, {0, f}};
        case FillMethod::Radial360: {
            static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
            float start = kStart[std::clamp(fillOrigin, 0, 3)];
            float sweep = (fillClockwise ? -360.0f : 360.0f) * f;
            std::vector<Vec2> poly{{0.5f, 0.5f}, SquareEdgePoint(start)};
            // Corners crossed by the sweep keep the outline on the square's edges.
            float dir = sweep < 0 ? -1.0f : 1.0f;
            float first = dir > 0 ? std::floor((start - 45) / 90) * 90 + 45 + 90
                                  : std::ceil((start - 45) / 90) * 90 + 45 - 90;
            for (float a = first; dir * (a - (start + sweep)) < 0; a += dir * 90)
                poly.push_back(SquareEdgePoint(a));
            poly.push_back(SquareEdgePoint(start + sweep));
            return poly;
        }
    }
    return {};
}

void Image::DrawRounded(DrawContext& context, const DrawState& state, Rect box, const std::vector<Vec2>& poly,
                        Color colour)
{
    // Its edge fades across one screen pixel, whatever the canvas's scale; the corners get as many
    // segments as their size on screen wants.
    const Affine2& t = state.toScreen;
    const float scale = std::sqrt(std::abs(t.a * t.d - t.b * t.c));
    const float pixel = scale > 0 ? 1.0f / scale : 1.0f;
    const int segments = std::clamp(static_cast<int>(std::ceil(cornerRadius * scale / 4)), 2, 16);
    Rect clip{};
    if (fillAmount < 1) {
        float minX = 1, minY = 1, maxX = 0, maxY = 0;
        for (Vec2 p : poly) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        clip = {box.x + minX * box.w, box.y + minY * box.h, (maxX - minX) * box.w, (maxY - minY) * box.h};
    }
    const std::array<float, 12> madeFor = {box.x, box.y,  box.w,  box.h,  cornerRadius, float(segments),
                                           pixel, clip.x, clip.y, clip.w, clip.h,       rimWidth};
    if (madeFor != roundedFor_ || rounded_.empty()) {
        rounded_ = rimWidth > 0
                       ? MakeRoundedRimMesh(box, cornerRadius, rimWidth, segments, pixel, Color::White())
                       : MakeRoundedRectMesh(box, cornerRadius, segments, pixel, Color::White(), clip);
        roundedFor_ = madeFor;
    }
    context.AddMesh(rounded_, t, colour);
}

void Image::DrawElement(DrawContext& context, const DrawState& state, Vec2 offset, Color colour)
{
    const UIRect& r = rect();
    float x0 = -r.pivot.x * r.size.x + offset.x, y0 = -r.pivot.y * r.size.y + offset.y;
    float w = r.size.x, h = r.size.y;
    bool textured = sprite.valid();
    if (textured && preserveAspect && w > 0 && h > 0) {
        float a = sprite.aspect();
        if (w / h > a) {
            float nw = h * a;
            x0 += (w - nw) / 2;
            w = nw;
        } else {
            float nh = w / a;
            y0 += (h - nh) / 2;
            h = nh;
        }
    }
    std::vector<Vec2> poly = FillPolygon();
    if (poly.size() < 3) return;
    if (!textured && (cornerRadius > 0 || rimWidth > 0) &&
        (fillAmount >= 1 || fillMethod != FillMethod::Radial360)) {
        DrawRounded(context, state, {x0, y0, w, h}, poly, colour);
        return;
    }
    SDL_Texture* tex = textured ? context.textures().Get(sprite.texture) : nullptr;
    if (textured && !tex) return;
    Rect uv = sprite.uvRect();
    Mesh m;
    for (Vec2 p : poly) {
        m.positions.push_back({x0 + p.x * w, y0 + p.y * h});
        if (textured) m.uvs.push_back({uv.x + p.x * uv.w, uv.y + (1 - p.y) * uv.h});
    }
    bool upright = poly.size() == 4 && poly[0].y == poly[1].y && poly[1].x == poly[2].x &&
                   poly[2].y == poly[3].y && poly[3].x == poly[0].x;
    if (upright)  // split as SDL's software renderer recognises a rectangle (see AddQuad)
        m.indices = {0, 1, 3, 1, 2, 3};
    else
        for (uint32_t i = 1; i + 1 < poly.size(); ++i) m.indices.insert(m.indices.end(), {0, i, i + 1});
    const Affine2& t = state.toScreen;
    if (upright && t.b == 0 && t.c == 0) {
        // A rectangle on screen: SDL copies it. The tint is put into a copy of the sprite (or of one
        // white pixel) once, so the copy is a plain blended one, several times cheaper than a tinted
        // copy; an opaque plain colour is a fill.
        if (!textured && ToSdlColor(colour).a == 255) {
            context.AddMesh(m, t, colour);
            return;
        }
        // Drawing into a surface, the alpha is applied as the sprite is laid down: its stretched
        // copy is kept once, whatever alpha an animation gives it.
        const bool here = context.drawsIntoSurface() && textured;
        const Color opaque{colour.r, colour.g, colour.b, 1};
        SDL_Texture* plain = here       ? context.textures().Tinted(sprite.texture, opaque)
                             : textured ? context.textures().Tinted(sprite.texture, colour)
                                        : context.textures().Solid(colour);
        if (!plain) return;
        if (here) {
            context.AddMesh(m, t, {1, 1, 1, colour.a}, plain);
            return;
        }
        if (!textured) {
            // The whole of the one pixel, whatever part of the rect shows.
            float minX = std::min({poly[0].x, poly[1].x, poly[2].x, poly[3].x});
            float minY = std::min({poly[0].y, poly[1].y, poly[2].y, poly[3].y});
            for (Vec2 p : poly) m.uvs.push_back({p.x == minX ? 0.0f : 1.0f, p.y == minY ? 1.0f : 0.0f});
        }
        context.AddMesh(m, t, Color::White(), plain);
        return;
    }
    if (!retained || offset.x != 0 || offset.y != 0) {  // outline copies are drawn directly
        context.AddMesh(m, state.toScreen, colour, tex);
        return;
    }
    RetainedSignature sig;
    sig.content = sprite.texture;
    sig.toScreen = state.toScreen;
    sig.tint = ToSdlColor(colour);
    sig.flags = unsigned(fillMethod) | (fillClockwise ? 1u << 4 : 0u) | (textured ? 1u << 5 : 0u);
    sig.params = {
        std::clamp(fillAmount, 0.0f, 1.0f), float(fillOrigin), x0, y0, w, h, uv.x, uv.y, uv.w, uv.h};
    context.DrawRetained(this, sig, Rect{x0, y0, w, h},
                         [&] { context.AddMesh(m, state.toScreen, colour, tex); });
}

}  // namespace ink
