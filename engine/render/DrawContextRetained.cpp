// DrawContext's retained drawings (see RetainedDraw.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Raster.h"

namespace ink {
namespace {

// The whole pixels the bounds cover on screen, clipped to the viewport.
SDL_Rect ScreenArea(const Affine2& m, Rect b, float viewW, float viewH)
{
    const Vec2 corners[4] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x, b.y + b.h}, {b.x + b.w, b.y + b.h}};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vec2 c : corners) {
        Vec2 p = m.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // One pixel of margin: the rasteriser may touch the pixel a boundary vertex lies on.
    x0 = std::max(std::floor(x0) - 1, 0.0f), y0 = std::max(std::floor(y0) - 1, 0.0f);
    x1 = std::min(std::ceil(x1) + 1, viewW), y1 = std::min(std::ceil(y1) + 1, viewH);
    if (!(x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

}  // namespace

void DrawContext::DrawRetained(const void* owner, const RetainedSignature& signature, Rect localBounds,
                               const std::function<void()>& draw)
{
    // Not inside another retained drawing, nor on a renderer without render targets.
    if (!retainedOn_ || cullW_ <= 0 || rebuilding_) {
        draw();
        return;
    }
    RetainedCache::Entry& e = retained_.For(owner);
    bool changed = !(signature == e.seen);
    bool changedBefore = e.changedLastFrame;
    e.seen = signature;
    e.changedLastFrame = changed;
    SDL_Rect area = ScreenArea(signature.toScreen, localBounds, cullW_, cullH_);
    if (area.w <= 0) return;  // nothing of it on screen
    bool valid = e.texture && e.cached == signature && SDL_RectEquals(&e.area, &area);
    if (!valid) {
        if ((changed && changedBefore) || !RebuildRetained(e, area, draw)) {
            draw();
            return;
        }
        e.cached = signature;
    }
    float x0 = float(area.x), y0 = float(area.y), x1 = float(area.x + area.w), y1 = float(area.y + area.h);
    // Whole-pixel corners and the full texture: SDL copies it as an unscaled rectangle.
    const Vec2 corners[4] = {{x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
    AddQuad(corners, Color::White(), e.texture);
}

bool DrawContext::RebuildRetained(RetainedCache::Entry& e, SDL_Rect area, const std::function<void()>& draw)
{
    Flush();
    // Collect the triangles first: untextured ones are rasterised here, the rest by the renderer.
    Capture capture;
    float keepW = cullW_, keepH = cullH_;
    cullW_ = float(area.w), cullH_ = float(area.h);
    // Whole pixels subtracted from each screen position, so every vertex keeps exactly the
    // fraction it has on screen and the rasteriser covers the same pixels.
    targetOffset_ = {float(area.x), float(area.y)};
    rebuilding_ = true;
    capture_ = &capture;
    draw();
    Flush();
    capture_ = nullptr;
    rebuilding_ = false;
    targetOffset_ = {0, 0};
    batchTexture_ = nullptr;
    cullW_ = keepW, cullH_ = keepH;
    bool wantTarget = capture.textured;
    if (wantTarget && !SDL_RenderTargetSupported(renderer_)) return false;
    if (!e.texture || e.area.w != area.w || e.area.h != area.h || e.renderTarget != wantTarget) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32,
                                      wantTarget ? SDL_TEXTUREACCESS_TARGET : SDL_TEXTUREACCESS_STREAMING,
                                      area.w, area.h);
        if (!e.texture) {
            Log::Error(std::string("cannot create a retained drawing's texture: ") + SDL_GetError());
            e.area = {0, 0, 0, 0};
            return false;
        }
        e.renderTarget = wantTarget;
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    }
    e.area = area;
    if (!wantTarget) {
        raster::Picture& picture = scratch_;
        picture.Reset(area.w, area.h);
        const raster::Box all = picture.box();
        auto corner = [](const SDL_Vertex& v) {
            // As SDL's software renderer takes a position: cut towards zero to a whole pixel.
            return raster::Corner{int(v.position.x), int(v.position.y), v.color.r,
                                  v.color.g,         v.color.b,         v.color.a};
        };
        const auto& c = capture.corners;
        for (std::size_t i = 0; i + 2 < c.size(); i += 3)
            raster::Draw(picture, raster::Triangle(corner(c[i]), corner(c[i + 1]), corner(c[i + 2])), all);
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) {
            Log::Error(std::string("cannot fill a retained drawing's texture: ") + SDL_GetError());
            return false;
        }
        raster::Unpremultiply(picture, all, static_cast<uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(e.texture);
        ++stats_.retainedRebuilds;
        return true;
    }
    std::vector<uint8_t> px(std::size_t(area.w) * area.h * 4);
    {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        if (SDL_SetRenderTarget(renderer_, e.texture) != 0) {
            Log::Error(std::string("cannot draw into a retained drawing's texture: ") + SDL_GetError());
            return false;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderClear(renderer_);
        for (const Capture::Run& run : capture.runs) {
            bool opaque = !run.texture;
            for (std::size_t i = run.first; opaque && i < run.first + run.count; ++i)
                opaque = capture.corners[i].color.a == 255;
            if (!run.texture)
                SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(renderer_, run.texture, capture.corners.data() + run.first, int(run.count),
                               nullptr, 0);
            ++stats_.drawCalls;
        }
        // Blending over transparent black leaves colours multiplied by coverage; undo that so the
        // texture blends over the screen like the triangles themselves.
        bool ok =
            SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), area.w * 4) == 0;
        SDL_SetRenderTarget(renderer_, previous);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        if (!ok) {
            Log::Error(std::string("cannot read a retained drawing back: ") + SDL_GetError());
            return false;
        }
        UnpremultiplyRgba(px.data(), std::size_t(area.w) * area.h);
    }
    SDL_UpdateTexture(e.texture, nullptr, px.data(), area.w * 4);
    ++stats_.retainedRebuilds;
    return true;
}

}  // namespace ink
