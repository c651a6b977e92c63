// DrawContext's retained drawings (see RetainedDraw.h).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Raster.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/SliceClock.h"

namespace ink {
namespace {

bool IsWholePixelShift(const Affine2& d)
{
    return d.a == 1 && d.d == 1 && d.b == 0 && d.c == 0 && d.tx == std::round(d.tx) &&
           d.ty == std::round(d.ty);
}

}  // namespace

bool DrawContext::Holds(const SDL_Rect& kept, const Affine2& d, const SDL_Rect& needed)
{
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vec2 c : {Vec2{float(kept.x), float(kept.y)}, Vec2{float(kept.x + kept.w), float(kept.y)},
                   Vec2{float(kept.x), float(kept.y + kept.h)},
                   Vec2{float(kept.x + kept.w), float(kept.y + kept.h)}}) {
        const Vec2 p = d.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // The margins of both boxes round differently by a pixel or so.
    const float slack = 2;
    return x0 <= float(needed.x) + slack && y0 <= float(needed.y) + slack &&
           x1 >= float(needed.x + needed.w) - slack && y1 >= float(needed.y + needed.h) - slack;
}

SDL_Rect DrawContext::ScreenArea(const Affine2& m, Rect b) const
{
    const Vec2 corners[4] = {{b.x, b.y}, {b.x + b.w, b.y}, {b.x, b.y + b.h}, {b.x + b.w, b.y + b.h}};
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (Vec2 c : corners) {
        Vec2 p = m.Apply(c);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    // One pixel of margin: the rasteriser may touch the pixel a boundary vertex lies on.
    x0 = std::max(std::floor(x0) - 1, 0.0f), y0 = std::max(std::floor(y0) - 1, 0.0f);
    x1 = std::min(std::ceil(x1) + 1, viewW_), y1 = std::min(std::ceil(y1) + 1, viewH_);
    if (!(x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

void DrawContext::DrawRetained(const void* owner, const RetainedSignature& signature, Rect localBounds,
                               const std::function<void()>& draw)
{
    if (measure_) {
        Measure& m = *measure_;
        m.flat = false;
        m.geometry.Add(signature.content.get());
        const Affine2& t = signature.toScreen;
        for (float f : {t.a, t.b, t.c, t.d, t.tx, t.ty}) m.geometry.Add(f);
        m.geometry.Add(uint64_t(signature.flags));
        for (float f : signature.params) m.geometry.Add(f);
        const SDL_Color c = signature.tint;
        m.colour.Add(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
        const Rect& b = localBounds;
        for (Vec2 p :
             {Vec2{b.x, b.y}, Vec2{b.x + b.w, b.y}, Vec2{b.x, b.y + b.h}, Vec2{b.x + b.w, b.y + b.h}}) {
            Vec2 q = t.Apply(p);
            m.Point(q.x, q.y);
        }
        if (!measureInGroup_ && retainedOn_) {
            RetainedCache::Entry& e = retained_.For(owner);
            e.changedBefore = e.changed;
            e.changed = !(signature == e.seen);
            e.seen = signature;
            // Holding still while the screen shows a moved copy. A large drawing is drawn sharp a
            // slice per frame, the screen keeping the moved copy until it is done; a small one is
            // drawn sharp this frame.
            auto job = retainedBuilds_.find(owner);
            const bool underWay = job != retainedBuilds_.end() && job->second->signature == signature;
            if (!e.changed && !e.shownExact && !underWay) {
                if (!e.kept() || !e.cached.SameContent(signature) || e.cheap ||
                    !StartRetainedBuild(owner, signature, localBounds, draw))
                    if (measuringItem_) measuringItem_->repaint = true;
            }
        }
        return;
    }
    // Not inside another retained drawing, nor outside a measured frame.
    if (!retainedOn_ || !culling_ || rebuilding_) {
        draw();
        return;
    }
    RetainedCache::Entry& e = retained_.For(owner);
    SDL_Rect area = ScreenArea(signature.toScreen, localBounds);
    if (area.w <= 0) return;  // nothing of it on screen
    const bool valid = e.kept() && e.cached == signature && SDL_RectEquals(&e.area, &area);
    if (preparing_) {
        // Made ahead of the frame that shows it: only a picture drawn anew is worth making.
        if (!valid && WayToDraw(owner, e, signature, area) == RetainedWay::Rebuild &&
            RebuildRetained(e, area, draw))
            e.cached = signature;
        return;
    }
    if (!valid) {
        RetainedWay way = WayToDraw(owner, e, signature, area);
        // A frame that is read shows no moved copy: what it looks like follows from the scene alone.
        if (exact_ && (way == RetainedWay::Moved || way == RetainedWay::Settling)) way = RetainedWay::Rebuild;
        switch (way) {
            case RetainedWay::Direct:
                draw();
                e.shownExact = true;
                return;
            case RetainedWay::ShiftedWhole:
                // Whole pixels, all of it on screen before and after: the same pixels, moved.
                e.cached = signature;
                e.area = area;
                break;
            case RetainedWay::Moved:
            case RetainedWay::Settling:
                // Moving, or drawn sharp a slice per frame and until then the moved copy.
                DrawMovedCopy(e.texture, &e.pixels, e.area, e.tiles,
                              signature.toScreen * e.cached.toScreen.Inverse(), area, area, draw,
                              (signature.flags & kRetainedSmoothTurns) != 0);
                e.shownExact = false;
                return;
            case RetainedWay::Rebuild:
                if (!RebuildRetained(e, area, draw)) {
                    draw();
                    e.shownExact = true;
                    return;
                }
                e.cached = signature;
                break;
        }
    }
    DrawTiled(e.texture, &e.pixels, area, e.tiles);
    e.shownExact = true;
}

DrawContext::RetainedWay DrawContext::WayToDraw(const void* owner, const RetainedCache::Entry& e,
                                                const RetainedSignature& signature, const SDL_Rect& area)
{
    // The software renderer pays far more for triangles, and for tinted copies, than this
    // context pays to rasterise them: there a drawing of a few triangles is rasterised again
    // whenever it changes, and only larger ones moving as a whole are drawn transformed.
    const bool moving = e.changed && e.kept() && e.cached.SameContent(signature);
    // Blown up past twice its size the kept picture shows its pixels as blocks (a drawing
    // growing from nothing): drawn anew instead, a few times over a whole grow.
    const bool magnified = area.w > 2 * e.area.w || area.h > 2 * e.area.h;
    const Affine2 delta = moving ? signature.toScreen * e.cached.toScreen.Inverse() : Affine2{};
    if (moving && !magnified && !(software_ && e.cheap) && MovedCopyServes(e.area, delta, area)) {
        if (e.cheap) return RetainedWay::Direct;
        const SDL_Rect shifted{e.area.x + int(delta.tx), e.area.y + int(delta.ty), e.area.w, e.area.h};
        return IsWholePixelShift(delta) && SDL_RectEquals(&shifted, &area) ? RetainedWay::ShiftedWhole
                                                                           : RetainedWay::Moved;
    }
    if (auto job = retainedBuilds_.find(owner);
        job != retainedBuilds_.end() && job->second->signature == signature && e.kept())
        return RetainedWay::Settling;
    // Its content changes every frame; the GPU draws triangles cheaply.
    if (!software_ && e.changed && e.changedBefore) return RetainedWay::Direct;
    return RetainedWay::Rebuild;
}

bool DrawContext::StartRetainedBuild(const void* owner, const RetainedSignature& signature, Rect localBounds,
                                     const std::function<void()>& draw)
{
    const SDL_Rect area = ScreenArea(signature.toScreen, localBounds);
    if (area.w <= 0) return false;
    auto job = std::make_unique<RetainedBuild>();
    job->signature = signature;
    job->item = measuringItem_ ? measuringItem_->id : owner;
    job->area = area;
    CaptureInto(job->capture, area, draw);
    job->sources.assign(job->capture.runs.size(), nullptr);
    for (std::size_t i = 0; i < job->capture.runs.size(); ++i)
        if (job->capture.runs[i].texture &&
            !(job->sources[i] = PixelsOfTexture(job->capture.runs[i].texture)))
            return false;  // a texture made elsewhere: drawn sharp at once instead
    retainedBuilds_[owner] = std::move(job);
    return true;
}

raster::Picture DrawContext::TakePicture(int width, int height)
{
    const std::size_t need = std::size_t(std::max(width, 0)) * std::max(height, 0);
    auto best = spare_.end();
    for (auto it = spare_.begin(); it != spare_.end(); ++it)
        if (it->px.capacity() >= need && (best == spare_.end() || it->px.capacity() < best->px.capacity()))
            best = it;
    raster::Picture p;
    if (best != spare_.end()) {
        p = std::move(*best);
        spare_.erase(best);
    }
    p.ResetUncleared(width, height);  // cleared by the build, a band at a time
    return p;
}

void DrawContext::WarmSpare(int width, int height)
{
    const std::size_t need = std::size_t(width) * height;
    raster::Picture* warm = nullptr;
    for (auto& p : spare_)
        if (p.px.size() >= need)
            return;  // one is ready
        else if (!warm || p.px.size() > warm->px.size())
            warm = &p;
    if (!warm) warm = &spare_.emplace_back();
    // Exactly a screen's worth, not what growing by halves would leave it.
    if (warm->px.capacity() < need) warm->px.reserve(need);
    // An eighth of a screen's worth of pages each idle frame.
    const std::size_t from = warm->px.size();
    warm->px.resize(std::min(need, from + need / 8 + 1));
    std::fill(warm->px.begin() + std::ptrdiff_t(from), warm->px.end(), 0u);  // the pages handed out now
}

void DrawContext::GiveBack(raster::Picture&& picture)
{
    if (picture.px.capacity() == 0) return;
    spare_.push_back(std::move(picture));
    // A few, the largest: enough for the pictures drawn again at once.
    std::sort(spare_.begin(), spare_.end(), [](const raster::Picture& a, const raster::Picture& b) {
        return a.px.capacity() > b.px.capacity();
    });
    if (spare_.size() > 3) spare_.resize(3);
}

bool DrawContext::StepRetainedBuild(RetainedBuild& b, Clock::time_point deadline)
{
    SliceClock slice(deadline);
    if (b.picture.px.empty()) {
        b.picture = TakePicture(b.area.w, b.area.h);
        b.cleared = 0;
    }
    const raster::Canvas into = b.picture.canvas();
    // Cleared a band per check: a fresh picture's pages cost the system more to hand out than
    // the drawing into them.
    for (bool first = true; b.cleared < into.height; first = false) {
        if (!first && slice.Over()) return false;
        const int y1 = std::min(into.height, b.cleared + 64);
        std::fill(into.row(b.cleared), into.row(y1), 0u);
        b.cleared = y1;
    }
    const raster::Box all = into.box();
    const auto& c = b.capture.corners;
    for (; b.run < b.capture.runs.size(); ++b.run, b.corner = 0) {
        const Capture::Run& run = b.capture.runs[b.run];
        for (; b.corner + 2 < run.count; b.corner += 3) {
            const std::size_t i = run.first + b.corner;
            auto corner = [&](std::size_t k) {
                const SDL_Vertex& v = c[k];
                return raster::Corner{int(v.position.x), int(v.position.y), v.color.r,
                                      v.color.g,         v.color.b,         v.color.a};
            };
            raster::Triangle t(corner(i), corner(i + 1), corner(i + 2));
            if (slice.Late(t, all)) return false;
            if (!run.texture) {
                raster::Draw(into, t, all);
                continue;
            }
            const raster::Canvas src = b.sources[b.run]->canvas();
            int texel[3][2];
            for (int k = 0; k < 3; ++k) {
                texel[k][0] = int(c[i + k].tex_coord.x * float(src.width));
                texel[k][1] = int(c[i + k].tex_coord.y * float(src.height));
            }
            raster::DrawTextured(into, t, texel, src, all);
        }
    }
    return true;
}

bool DrawContext::InstallRetainedBuild(RetainedCache::Entry& e, RetainedBuild& b)
{
    const SDL_Rect area = b.area;
    e.tiles.Reset(area.w, area.h);
    e.tiles.Classify(reinterpret_cast<const uint8_t*>(b.picture.px.data()) + 3, area.w, area.h, 4,
                     {0, 0, area.w, area.h});
    if (cpu_) {
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        GiveBack(std::move(e.pixels));
        e.pixels = std::move(b.picture);
    } else {
        e.pixels = {};
        if (!e.texture || e.area.w != area.w || e.area.h != area.h || e.renderTarget) {
            if (e.texture) SDL_DestroyTexture(e.texture);
            e.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                          area.w, area.h);
            if (!e.texture) return false;
            e.renderTarget = false;
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        }
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) return false;
        raster::Unpremultiply(b.picture, b.picture.box(), static_cast<uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(e.texture);
        GiveBack(std::move(b.picture));
    }
    e.area = area;
    e.cached = b.signature;
    ++stats_.retainedRebuilds;
    return true;
}

void DrawContext::RunRetainedBuilds(Clock::time_point deadline)
{
    // A group's picture took this frame's budget: these go on next frame.
    if (!retainedBuilds_.empty() && Clock::now() >= deadline) return;
    for (auto it = retainedBuilds_.begin(); it != retainedBuilds_.end();) {
        RetainedCache::Entry* e = retained_.Find(it->first);
        // Moved again, or changed, or gone: this picture is of no use any more.
        if (!e || !(e->seen == it->second->signature)) {
            it = retainedBuilds_.erase(it);
            continue;
        }
        // Every picture under way advances by at least a slice each frame.
        if (!StepRetainedBuild(*it->second, deadline)) {
            ++it;
            continue;
        }
        if (InstallRetainedBuild(*e, *it->second))
            for (Item& item : items_)
                if (item.id == it->second->item)
                    item.repaint = true;  // the sharp picture replaces the moved copy
        retainedBuilds_.erase(it);
        return;  // this frame draws it: no more slices
    }
}

void DrawContext::CaptureInto(Capture& capture, SDL_Rect area, const std::function<void()>& draw)
{
    Flush();
    bool keepCulling = culling_;
    float keep[4] = {cullX0_, cullY0_, cullX1_, cullY1_};
    culling_ = true;
    cullX0_ = 0, cullY0_ = 0, cullX1_ = float(area.w), cullY1_ = float(area.h);
    // Whole pixels subtracted from each screen position, so every vertex keeps exactly the
    // fraction it has on screen and the rasteriser covers the same pixels.
    targetOffset_ = {float(area.x), float(area.y)};
    bool wasRebuilding = rebuilding_;
    rebuilding_ = true;
    Capture* outer = capture_;
    capture_ = &capture;
    // A capture may start while drawings are being measured (a picture drawn sharp over frames).
    Measure* measuring = measure_;
    Item* item = measuringItem_;
    const bool inGroup = measureInGroup_;
    measure_ = nullptr, measuringItem_ = nullptr, measureInGroup_ = false;
    draw();
    Flush();
    measure_ = measuring, measuringItem_ = item, measureInGroup_ = inGroup;
    capture_ = outer;
    rebuilding_ = wasRebuilding;
    targetOffset_ = {0, 0};
    batchTexture_ = nullptr;
    culling_ = keepCulling;
    cullX0_ = keep[0], cullY0_ = keep[1], cullX1_ = keep[2], cullY1_ = keep[3];
}

namespace {

// Whether a picture of this size and this many triangles is worth splitting over the workers.
bool WorthBands(int width, int height, std::size_t triangles)
{
    return long(width) * height >= 192L * 192 || triangles >= 4096;
}

}  // namespace

void DrawContext::RasteriseCapture(const Capture& capture, const std::vector<const raster::Picture*>& sources,
                                   const raster::Canvas& into, raster::Tiles* tiles, bool clear)
{
    // Every band draws the triangles that reach its rows, in order, clipped to them.
    auto band = [&](int, int y0, int y1) {
        const raster::Box clip{0, y0, into.width, y1};
        if (clear)
            for (int y = y0; y < y1; ++y) std::fill(into.row(y), into.row(y) + into.width, 0u);
        DrawCaptureClipped(capture, sources, into, clip);
        if (tiles)
            tiles->Classify(reinterpret_cast<const uint8_t*>(into.px) + 3, into.width, into.height, 4, clip);
    };
    if (tiles) tiles->Reset(into.width, into.height);
    if (WorthBands(into.width, into.height, capture.triangles()))
        raster::InBands(0, into.height, raster::Tiles::kSize, raster::Tiles::kSize, band);
    else
        band(0, 0, into.height);
}

bool DrawContext::RebuildRetained(RetainedCache::Entry& e, SDL_Rect area, const std::function<void()>& draw)
{
    // Collect the triangles first, then rasterise them here. The frame's pending operations run
    // first: they may read the picture about to be replaced.
    RunOps();
    Capture capture;
    CaptureInto(capture, area, draw);
    e.cheap = capture.triangles() <= 8;
    // Textured runs are rasterised here too when their pictures' pixels are at hand (sprites);
    // otherwise the renderer draws the capture into a target texture that is read back.
    std::vector<const raster::Picture*> sources(capture.runs.size(), nullptr);
    bool onCpu = true;
    for (std::size_t i = 0; i < capture.runs.size(); ++i) {
        if (!capture.runs[i].texture) continue;
        sources[i] = PixelsOfTexture(capture.runs[i].texture);
        onCpu = onCpu && sources[i];
    }
    if (cpu_) {
        // Drawing into a surface here: the picture is kept as it is, no texture.
        if (!onCpu) return false;
        if (e.texture) SDL_DestroyTexture(e.texture);
        e.texture = nullptr;
        e.area = area;
        e.pixels.ResetUncleared(area.w, area.h);
        RasteriseCapture(capture, sources, e.pixels.canvas(), &e.tiles, true);
        ++stats_.retainedRebuilds;
        return true;
    }
    e.pixels = {};
    bool wantTarget = !onCpu;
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
    if (onCpu) {
        raster::Picture& picture = scratch_;
        picture.Reset(area.w, area.h);
        const raster::Box all = picture.box();
        RasteriseCapture(capture, sources, picture.canvas());
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(e.texture, nullptr, &pixels, &pitch) != 0) {
            Log::Error(std::string("cannot fill a retained drawing's texture: ") + SDL_GetError());
            return false;
        }
        raster::Unpremultiply(picture, all, static_cast<uint8_t*>(pixels), pitch);
        SDL_UnlockTexture(e.texture);
        e.tiles.Reset(area.w, area.h);
        e.tiles.Classify(reinterpret_cast<const uint8_t*>(picture.px.data()) + 3, area.w, area.h, 4, all);
        ++stats_.retainedRebuilds;
        return true;
    }
    std::vector<uint8_t> px(std::size_t(area.w) * area.h * 4);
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
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), area.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!ok) {
        Log::Error(std::string("cannot read a retained drawing back: ") + SDL_GetError());
        return false;
    }
    UnpremultiplyRgba(px.data(), std::size_t(area.w) * area.h);
    SDL_UpdateTexture(e.texture, nullptr, px.data(), area.w * 4);
    e.tiles.Reset(area.w, area.h);
    e.tiles.Classify(px.data() + 3, area.w, area.h, 4, {0, 0, area.w, area.h});
    ++stats_.retainedRebuilds;
    return true;
}

void DrawContext::DrawTransformed(SDL_Texture* texture, SDL_Rect area, const Affine2& d, bool smooth)
{
    FlushIndices();
    ++stats_.transformedDraws;
    const float x0 = float(area.x), y0 = float(area.y), x1 = x0 + area.w, y1 = y0 + area.h;
    const bool upright = std::abs(d.b) < 1e-6f && std::abs(d.c) < 1e-6f && d.a > 0 && d.d > 0;
    if (upright) {
        // A copy (scaled when it must be): SDL copies rectangles far faster than it maps triangles.
        float dx0 = d.a * x0 + d.tx, dy0 = d.d * y0 + d.ty, sx = d.a, sy = d.d;
        if (std::abs(sx - 1) < 1e-4f && std::abs(sy - 1) < 1e-4f) {
            SDL_Rect dst{int(std::lround(dx0)), int(std::lround(dy0)), area.w, area.h};
            SDL_RenderCopy(renderer_, texture, nullptr, &dst);
            ++stats_.drawCalls;
            return;
        }
        // Only the part inside the cull box: SDL scales a copy that leaves the target through a
        // scratch surface of the whole copy.
        float vx0 = std::max(dx0, cullX0_), vy0 = std::max(dy0, cullY0_);
        float vx1 = std::min(dx0 + sx * area.w, cullX1_), vy1 = std::min(dy0 + sy * area.h, cullY1_);
        if (!(vx1 > vx0 && vy1 > vy0)) return;
        int sx0 = std::clamp(int(std::floor((vx0 - dx0) / sx)), 0, area.w);
        int sy0 = std::clamp(int(std::floor((vy0 - dy0) / sy)), 0, area.h);
        int sx1 = std::clamp(int(std::ceil((vx1 - dx0) / sx)), 0, area.w);
        int sy1 = std::clamp(int(std::ceil((vy1 - dy0) / sy)), 0, area.h);
        if (sx1 <= sx0 || sy1 <= sy0) return;
        SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
        int ox0 = int(std::lround(dx0 + sx * sx0)), oy0 = int(std::lround(dy0 + sy * sy0));
        int ox1 = int(std::lround(dx0 + sx * sx1)), oy1 = int(std::lround(dy0 + sy * sy1));
        SDL_Rect dst{ox0, oy0, std::max(ox1 - ox0, 1), std::max(oy1 - oy0, 1)};
        SDL_RenderCopy(renderer_, texture, &src, &dst);
        ++stats_.drawCalls;
        return;
    }
    const Vec2 p[4] = {d.Apply({x0, y0}), d.Apply({x1, y0}), d.Apply({x1, y1}), d.Apply({x0, y1})};
    const SDL_Color white{255, 255, 255, 255};
    SDL_Vertex v[4] = {{{p[0].x, p[0].y}, white, {0, 0}},
                       {{p[1].x, p[1].y}, white, {1, 0}},
                       {{p[2].x, p[2].y}, white, {1, 1}},
                       {{p[3].x, p[3].y}, white, {0, 1}}};
    static const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (smooth) {
        SDL_GetTextureScaleMode(texture, &mode);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    SDL_RenderGeometry(renderer_, texture, v, 4, idx, 6);
    if (smooth) SDL_SetTextureScaleMode(texture, mode);
    ++stats_.drawCalls;
    stats_.triangles += 2;
}

void DrawContext::DrawTiled(SDL_Texture* texture, const raster::Picture* pixels, SDL_Rect area,
                            const raster::Tiles& tiles, const Affine2& d, const SDL_Rect* within, bool smooth)
{
    const bool upright = std::abs(d.b) < 1e-6f && std::abs(d.c) < 1e-6f && d.a > 0 && d.d > 0;
    const bool here = cpu_ && pixels && !pixels->px.empty();
    if (!here && !texture) return;
    FlushIndices();
    const bool moved = !(d.a == 1 && d.d == 1 && d.tx == 0 && d.ty == 0);
    if (!here) RunOps();  // the renderer draws into the same surface, in order
    const raster::Canvas into = cpu_;
    raster::Box clip = CullBox();
    if (within) clip = clip.Intersect({within->x, within->y, within->x + within->w, within->y + within->h});
    if (clip.empty()) return;
    // The renderer's copies are held to the same box through its clip rectangle.
    SDL_Rect keptClip{0, 0, 0, 0};
    const bool narrowed = !here && within;
    if (narrowed) {
        SDL_RenderGetClipRect(renderer_, &keptClip);
        const SDL_Rect box{clip.x0, clip.y0, clip.width(), clip.height()};
        SDL_RenderSetClipRect(renderer_, &box);
    }
    struct Restore
    {
        SDL_Renderer* renderer;
        const SDL_Rect* rect;
        ~Restore()
        {
            if (rect) SDL_RenderSetClipRect(renderer, rect->w > 0 ? rect : nullptr);
        }
    } restore{renderer_, narrowed ? &keptClip : nullptr};
    if (!upright || tiles.cols == 0) {
        // Only a turned copy is smoothed: an upright one drawn whole (no tiles) keeps its texels.
        const bool turned = std::abs(d.b) > 1e-6f || std::abs(d.c) > 1e-6f;
        if (!here) {
            DrawTransformed(texture, area, d, smooth && turned);
            return;
        }
        if (moved) ++stats_.transformedDraws;
        ++stats_.drawCalls;
        const raster::Canvas from = pixels->canvas();
        const Affine2 toDst = d * Affine2{1, 0, 0, 1, float(area.x), float(area.y)};
        const bool linear = smooth && turned;
        Emit(clip, [into, from, toDst, linear](const raster::Box& c) {
            raster::Transform(into, from, toDst, c, linear);
        });
        return;
    }
    if (moved) ++stats_.transformedDraws;
    const bool unscaled = std::abs(d.a - 1) < 1e-4f && std::abs(d.d - 1) < 1e-4f;
    // Where texel column s and row t of the texture land: shared by neighbouring copies.
    const float ox = d.a * area.x + d.tx, oy = d.d * area.y + d.ty;
    const int ix = int(std::lround(ox)), iy = int(std::lround(oy));
    auto ex = [&](int s) { return unscaled ? ix + s : int(std::lround(ox + d.a * s)); };
    auto ey = [&](int t) { return unscaled ? iy + t : int(std::lround(oy + d.d * t)); };
    const int T = raster::Tiles::kSize;
    const int vw = int(viewW_), vh = int(viewH_);
    SDL_BlendMode current = SDL_BLENDMODE_BLEND;
    for (int r = 0; r < tiles.rows; ++r) {
        int t0 = r * T, t1 = std::min(t0 + T, area.h);
        if (ey(t1) <= int(cullY0_) || ey(t0) >= int(std::ceil(cullY1_))) continue;
        for (int c = 0; c < tiles.cols;) {
            const raster::Tiles::Kind k = tiles.At(c, r);
            int c1 = c + 1;
            while (c1 < tiles.cols && tiles.At(c1, r) == k) ++c1;
            int s0 = c * T, s1 = std::min(c1 * T, area.w);
            c = c1;
            if (k == raster::Tiles::kEmpty) continue;
            int u0 = t0, u1 = t1;
            if (here) {
                const raster::Canvas from = pixels->canvas();
                const bool opaque = k == raster::Tiles::kOpaque;
                const raster::Box texels{s0, u0, s1, u1};
                if (unscaled) {
                    const int x = ex(s0), y = ey(u0);
                    Emit(clip, [into, from, texels, x, y, opaque](const raster::Box& c) {
                        raster::Copy(into, x, y, from, texels, c, opaque);
                    });
                } else {
                    const raster::Box to{ex(s0), ey(u0), ex(s1), ey(u1)};
                    Emit(clip, [into, from, texels, to, opaque](const raster::Box& c) {
                        raster::Stretch(into, to, from, texels, c, 0xffffffffu, opaque);
                    });
                }
                ++stats_.drawCalls;
                continue;
            }
            if (!unscaled) {
                // SDL scales a copy that leaves the target through a scratch surface of the whole
                // copy: only the texels that land on the target are copied.
                while (s0 < s1 && ex(s0 + 1) <= 0) ++s0;
                while (s1 > s0 && ex(s1 - 1) >= vw) --s1;
                while (u0 < u1 && ey(u0 + 1) <= 0) ++u0;
                while (u1 > u0 && ey(u1 - 1) >= vh) --u1;
                if (s0 >= s1 || u0 >= u1) continue;
            }
            SDL_Rect src{s0, u0, s1 - s0, u1 - u0};
            SDL_Rect dst{ex(s0), ey(u0), ex(s1) - ex(s0), ey(u1) - ey(u0)};
            if (!unscaled) {
                int x0 = std::max(dst.x, 0), y0 = std::max(dst.y, 0);
                int x1 = std::min(dst.x + dst.w, vw), y1 = std::min(dst.y + dst.h, vh);
                dst = {x0, y0, x1 - x0, y1 - y0};
            }
            if (dst.w <= 0 || dst.h <= 0) continue;
            SDL_BlendMode want = k == raster::Tiles::kOpaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            if (want != current) SDL_SetTextureBlendMode(texture, current = want);
            SDL_RenderCopy(renderer_, texture, &src, &dst);
            ++stats_.drawCalls;
        }
    }
    if (current != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void DrawContext::SetSurface(SDL_Surface* surface)
{
    if (surface) {
        const Uint32 f = surface->format->format;
        if (f != SDL_PIXELFORMAT_RGBA32 && f != SDL_PIXELFORMAT_BGRA32 && f != SDL_PIXELFORMAT_RGB888 &&
            f != SDL_PIXELFORMAT_ARGB8888 && f != SDL_PIXELFORMAT_ABGR8888 && f != SDL_PIXELFORMAT_BGR888) {
            Log::Info(std::string("drawing through the renderer: the surface's format is ") +
                      SDL_GetPixelFormatName(f));
            surface = nullptr;
        }
    }
    if (surface == surface_) return;
    surface_ = surface;
    textures_.SetPixelsOnly(surface != nullptr);
    text_.SetPixelsOnly(surface != nullptr);
    // Kept pictures are textures for the renderer, pixels for the surface: drawn again either way.
    DropRetained();
}

void DrawContext::SetRetainedDrawing(bool on)
{
    if (on == retainedOn_) return;
    retainedOn_ = on;
    DropRetained();
}

std::size_t DrawContext::ReleaseCaches(bool deviceLost)
{
    std::size_t dropped = retained_.size() + groups_.size();
    DropRetained();
    dropped += textures_.DropAll() + text_.DropLines();
    if (deviceLost && frameTexture_) {
        SDL_DestroyTexture(frameTexture_);
        frameTexture_ = nullptr;
        ++dropped;
    }
    InvalidateFrame();
    return dropped;
}

void DrawContext::DropRetained()
{
    retainedBuilds_.clear();
    retained_.Clear();
    spare_.clear();
    ForgetGroups();
    frameValid_ = false;
}

}  // namespace ink
