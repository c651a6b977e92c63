// A kept picture drawn moved when the move brought on screen what it lacks: the copy where it
// reaches, the drawing itself along the uncovered edges. Redrawing a screen-sized picture every
// frame of a drag costs several times the copy and the edges.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Raster.h"

namespace ink {

// Splits the area a moved picture must fill into the rectangle the kept copy reaches and up to
// four bare strips around it, and draws each part separately. MovedCopyServes weighs that split,
// and DrawMovedCopy works it out again with the same function before drawing. The strips go to
// DrawWithin. With a surface and every texture's pixels at hand, it captures the drawing once and
// DrawCaptureClipped replays it into each strip; otherwise the drawing runs again for each strip.
int DrawContext::UncoveredEdges(const SDL_Rect& kept, const Affine2& d, const SDL_Rect& needed,
                                SDL_Rect& covered, SDL_Rect edges[4])
{
    const bool upright = std::abs(d.b) < 1e-6f && std::abs(d.c) < 1e-6f && d.a > 0 && d.d > 0;
    // Turned, skewed or mirrored, the copy has no simple strips round it. -1 says so and leaves
    // covered and edges unset, while 0 means nothing is uncovered.
    if (!upright) return -1;
    // Where the copy's texels land, rounded as DrawTiled rounds them.
    const int x0 = int(std::lround(d.a * float(kept.x) + d.tx));
    const int y0 = int(std::lround(d.d * float(kept.y) + d.ty));
    const int x1 = int(std::lround(d.a * float(kept.x + kept.w) + d.tx));
    const int y1 = int(std::lround(d.d * float(kept.y + kept.h) + d.ty));
    const int nx0 = needed.x, ny0 = needed.y, nx1 = needed.x + needed.w, ny1 = needed.y + needed.h;
    // Clamping to the needed area makes a copy that misses it collapse to no width or height,
    // which the next test catches.
    const int cx0 = std::clamp(x0, nx0, nx1), cx1 = std::clamp(x1, nx0, nx1);
    const int cy0 = std::clamp(y0, ny0, ny1), cy1 = std::clamp(y1, ny0, ny1);
    if (cx0 >= cx1 || cy0 >= cy1) {
        covered = {0, 0, 0, 0};
        edges[0] = needed;
        return 1;
    }
    covered = {cx0, cy0, cx1 - cx0, cy1 - cy0};
    // Whole rows above and below, then the columns beside the copy between them.
    int n = 0;
    auto add = [&](int ax0, int ay0, int ax1, int ay1) {
        if (ax1 > ax0 && ay1 > ay0) edges[n++] = {ax0, ay0, ax1 - ax0, ay1 - ay0};
    };
    // For a 100 by 100 picture moved by (30, 20) over its old area, covered is {30, 20, 70, 80},
    // the top strip {0, 0, 100, 20} and the left one {0, 20, 30, 80}; the other two are empty and
    // dropped. The strips never overlap, so no translucent pixel is blended twice.
    add(nx0, ny0, nx1, cy0);
    add(nx0, cy1, nx1, ny1);
    add(nx0, cy0, cx0, cy1);
    add(cx1, cy0, nx1, cy1);
    return n;
}

// A copy that holds the whole area serves even when exact_ is set; one that needs strips does not.
// A move by (30, 20) of a 100 by 100 picture bares 4400 pixels, and 8800 is within 10000, so it
// serves; a move by (30, 50) bares 6500 and does not.
bool DrawContext::MovedCopyServes(const SDL_Rect& kept, const Affine2& delta, const SDL_Rect& needed) const
{
    if (Holds(kept, delta, needed)) return true;
    if (exact_) return false;
    SDL_Rect covered, edges[4];
    const int n = UncoveredEdges(kept, delta, needed, covered, edges);
    if (n < 0) return false;
    long uncovered = 0;
    for (int i = 0; i < n; ++i) uncovered += long(edges[i].w) * edges[i].h;
    // Past half of it, drawing it anew once is cheaper than drawing that much directly each frame.
    return 2 * uncovered <= long(needed.w) * needed.h;
}

void DrawContext::DrawMovedCopy(SDL_Texture* texture, const raster::Picture* pixels, SDL_Rect keptArea,
                                const raster::Tiles& tiles, const Affine2& delta, const SDL_Rect& needed,
                                const SDL_Rect& within, const std::function<void()>& draw, bool smooth)
{
    if (Holds(keptArea, delta, needed)) {
        DrawTiled(texture, pixels, keptArea, tiles, delta, &within, smooth);
        return;
    }
    SDL_Rect covered, edges[4];
    const int n = UncoveredEdges(keptArea, delta, needed, covered, edges);
    if (n < 0) {  // turned: the copy alone, as before
        DrawTiled(texture, pixels, keptArea, tiles, delta, &within, smooth);
        return;
    }
    // Held to covered, the copy stays out of the strips. Its width is 0 when it misses the area,
    // and then the single edge is all of needed.
    if (covered.w > 0) DrawTiled(texture, pixels, keptArea, tiles, delta, &covered);
    DrawWithin(edges, n, draw);
}

void DrawContext::DrawWithin(const SDL_Rect* boxes, int count, const std::function<void()>& draw)
{
    const raster::Box cull = CullBox();
    std::vector<raster::Box> within;
    raster::Box all{0, 0, 0, 0};
    for (int i = 0; i < count; ++i) {
        const raster::Box b =
            raster::Box{boxes[i].x, boxes[i].y, boxes[i].x + boxes[i].w, boxes[i].y + boxes[i].h}.Intersect(
                cull);
        if (b.empty()) continue;
        // The first box replaces the zero box, which would otherwise stretch the union to the
        // origin.
        all = within.empty() ? b
                             : raster::Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0),
                                           std::max(all.x1, b.x1), std::max(all.y1, b.y1)};
        within.push_back(b);
    }
    if (within.empty()) return;
    FlushIndices();
    if (cpu_) {
        // The triangles collected once for the box round them all, then drawn into each box.
        auto capture = std::make_shared<Capture>();
        CaptureInto(*capture, SDL_Rect{all.x0, all.y0, all.width(), all.height()}, draw);
        auto sources = std::make_shared<std::vector<const raster::Picture*>>(capture->runs.size(), nullptr);
        // One texture without pixels rules out the replay. The capture is then dropped and draw
        // runs again below, so it must be repeatable.
        bool here = true;
        for (std::size_t i = 0; i < capture->runs.size(); ++i)
            if (capture->runs[i].texture)
                here = here && ((*sources)[i] = PixelsOfTexture(capture->runs[i].texture));
        if (here) {
            const raster::Canvas frame = cpu_;
            raster::Canvas sub = frame;
            // CaptureInto made the corners relative to the union's top left, so the canvas starts
            // there and each clip is shifted alike: with all.x0 at 40, a box from 60 to 80 is
            // clipped from 20 to 40.
            sub.px = frame.row(all.y0) + all.x0;
            sub.width = all.width(), sub.height = all.height();
            const int ox = all.x0, oy = all.y0;
            for (const raster::Box& b : within)
                Emit(b, [capture, sources, sub, ox, oy](const raster::Box& c) {
                    const raster::Box clip{c.x0 - ox, c.y0 - oy, c.x1 - ox, c.y1 - oy};
                    DrawCaptureClipped(*capture, *sources, sub, clip);
                });
            ++stats_.drawCalls;
            return;
        }
    }
    // Through the renderer (or with textures whose pixels are not at hand): drawn once per box.
    const float keep[4] = {cullX0_, cullY0_, cullX1_, cullY1_};
    SDL_Rect keptClip{0, 0, 0, 0};
    SDL_RenderGetClipRect(renderer_, &keptClip);
    for (const raster::Box& b : within) {
        cullX0_ = float(b.x0), cullY0_ = float(b.y0), cullX1_ = float(b.x1), cullY1_ = float(b.y1);
        const SDL_Rect r{b.x0, b.y0, b.width(), b.height()};
        if (!cpu_) RunOps(), SDL_RenderSetClipRect(renderer_, &r);
        draw();
        // Flushed inside the loop, while this box's limits are still in force.
        Flush();
    }
    cullX0_ = keep[0], cullY0_ = keep[1], cullX1_ = keep[2], cullY1_ = keep[3];
    // An empty rectangle from SDL means that no clipping was set, and null restores that.
    if (!cpu_) SDL_RenderSetClipRect(renderer_, keptClip.w > 0 ? &keptClip : nullptr);
}

// Corners and clip are both in the coordinates of into. Triangles keep their captured order, since
// later ones blend over earlier ones, and sources needs a picture for each textured run.
void DrawContext::DrawCaptureClipped(const Capture& capture,
                                     const std::vector<const raster::Picture*>& sources,
                                     const raster::Canvas& into, const raster::Box& clip)
{
    const auto& c = capture.corners;
    const float bx0 = float(clip.x0), by0 = float(clip.y0), bx1 = float(clip.x1), by1 = float(clip.y1);
    auto corner = [](const SDL_Vertex& v) {
        return raster::Corner{int(v.position.x), int(v.position.y), v.color.r,
                              v.color.g,         v.color.b,         v.color.a};
    };
    for (std::size_t r = 0; r < capture.runs.size(); ++r) {
        const Capture::Run& run = capture.runs[r];
        for (std::size_t i = run.first; i + 2 < run.first + run.count; i += 3) {
            const SDL_FPoint &a = c[i].position, &b = c[i + 1].position, &d = c[i + 2].position;
            // Most of a drawing lies outside a thin edge: skipped before any setting up.
            if (std::max({a.x, b.x, d.x}) < bx0 - 1 || std::min({a.x, b.x, d.x}) > bx1 ||
                std::max({a.y, b.y, d.y}) < by0 - 1 || std::min({a.y, b.y, d.y}) > by1)
                continue;
            raster::Triangle t(corner(c[i]), corner(c[i + 1]), corner(c[i + 2]));
            if (!run.texture) {
                raster::Draw(into, t, clip);
                continue;
            }
            const raster::Canvas src = sources[r]->canvas();
            int texel[3][2];
            for (int k = 0; k < 3; ++k) {
                // Texture coordinates run from 0 to 1, so 0.5 across a picture 64 wide becomes
                // texel 32.
                texel[k][0] = int(c[i + k].tex_coord.x * float(src.width));
                texel[k][1] = int(c[i + k].tex_coord.y * float(src.height));
            }
            raster::DrawTextured(into, t, texel, src, clip);
        }
    }
}

}  // namespace ink
