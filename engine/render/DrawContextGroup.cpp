// DrawContext's group pictures (see RenderGroup.h). The leading members that are one plain colour
// each (a design's parts) are kept as a map of which member covers each pixel, the members after
// them (the outlines) as premultiplied pixels above; the picture is their composite. A member
// taking another colour recomposites only the pixels it covers. Once a moved group holds still its
// sharp picture is drawn again a slice per frame, the moved copy shown until it is done.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/DrawContextGroupPicture.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderer.h"
#include "engine/render/SliceClock.h"

namespace ink {

// Here, where a group's picture is a complete type.
DrawContext::DrawContext(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer), retained_(renderer)
{
    // Untextured triangles blend with the renderer's draw blend mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

DrawContext::~DrawContext()
{
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
}

void DrawContext::SweepGroups()
{
    ++groupFrame_;
    for (const Item& i : items_)
        if (i.group) groups_.at(i.group)->lastUsed = groupFrame_;
    for (auto it = groups_.begin(); it != groups_.end();)
        it = groupFrame_ - it->second->lastUsed > RetainedCache::kKeepFrames ? groups_.erase(it)
                                                                             : std::next(it);
}

std::size_t DrawContext::settlingCount() const
{
    std::size_t n = retainedBuilds_.size();
    for (const auto& [group, g] : groups_) n += g->build ? 1 : 0;
    return n;
}

void DrawContext::ForgetGroups()
{
    groups_.clear();
}

namespace {

bool SameMatrix(const Affine2& m, const Affine2& n)
{
    return m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty;
}

bool SameColour(SDL_Color a, SDL_Color b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

raster::Corner CornerOf(const SDL_Vertex& v)
{
    return {int(v.position.x), int(v.position.y), v.color.r, v.color.g, v.color.b, v.color.a};
}

// Recomposites a sheet's pixels in `box` into its picture (or its texture, through a lock).
template <class Sheet>
bool Composite(Sheet& s, raster::Box box)
{
    const int w = s.area.w;
    box = box.Intersect({0, 0, w, s.area.h});
    if (box.empty() || !s.kept()) return true;
    std::vector<uint32_t> colour(s.members.size() + 1, 0);
    for (std::size_t i = 0; i < s.baseCount; ++i) {
        const SDL_Color c = s.members[i].flatColour;
        colour[i + 1] = raster::Premultiply(c.r, c.g, c.b, c.a);
    }
    void* pixels = nullptr;
    int pitch = 0;
    const bool here = !s.texture;
    SDL_Rect rect{box.x0, box.y0, box.width(), box.height()};
    if (here) {
        pixels = s.picture.px.data() + std::size_t(box.y0) * w + box.x0;
        pitch = w * 4;
    } else if (SDL_LockTexture(s.texture, &rect, &pixels, &pitch) != 0) {
        Log::Error(std::string("cannot fill a group's texture: ") + SDL_GetError());
        return false;
    }
    for (int y = box.y0; y < box.y1; ++y) {
        auto* out = static_cast<uint8_t*>(pixels) + std::size_t(y - box.y0) * pitch;
        for (int x = box.x0; x < box.x1; ++x) {
            const std::size_t p = std::size_t(y) * w + x;
            const uint16_t top = s.top[p], below = s.below[p];
            uint8_t* o = out + std::size_t(x - box.x0) * 4;
            uint32_t c = 0;
            if (top) {
                c = colour[top];
                if ((c >> 24) != 255) {
                    uint32_t under = 0;
                    if (below) {
                        if (auto it = s.deeper.find(uint32_t(p)); it != s.deeper.end())
                            for (uint16_t d : it->second) under = raster::Over(colour[d], under);
                        under = raster::Over(colour[below], under);
                    }
                    c = raster::Over(c, under);
                }
            }
            c = raster::Over(s.overlay.px[p], c);
            s.alpha[p] = uint8_t(c >> 24);
            if (here)
                std::memcpy(o, &c, 4);
            else
                raster::UnpremultiplyPixel(c, o);
        }
    }
    if (!here) SDL_UnlockTexture(s.texture);
    s.tiles.Classify(s.alpha.data(), w, s.area.h, 1, box);
    return true;
}

// A plain member's span laid into a sheet's maps: it becomes the topmost member of each pixel, the
// one it covers moves below, and one already below that moves to `deeper`.
template <class Sheet>
void CoverSpan(Sheet& s, uint16_t member, int y, int x0, int x1,
               std::unordered_map<uint32_t, std::vector<uint16_t>>& deeper)
{
    for (int x = x0; x < x1; ++x) {
        const std::size_t p = std::size_t(y) * s.area.w + x;
        uint16_t& top = s.top[p];
        if (top == member) continue;
        if (top) {
            if (s.below[p]) deeper[uint32_t(p)].push_back(s.below[p]);
            s.below[p] = top;
        }
        top = member;
    }
}

// A group picture's members drawn at once, in bands on the raster workers.
template <class Sheet, class Captures>
void RasteriseInBands(Sheet& s, const Captures& captures)
{
    const int w = s.area.w, h = s.area.h;
    struct Band
    {
        std::unordered_map<uint32_t, std::vector<uint16_t>> deeper;
        std::vector<raster::Box> boxes;
    };
    std::vector<Band> bands(std::size_t(raster::Workers::Shared().threads()) * 2 + 2);
    // Each band draws every member in order, clipped to its rows: the maps and the overlay come
    // out as drawn in one piece.
    raster::InBands(0, h, 1, 32, [&](int index, int y0, int y1) {
        Band& band = bands.at(std::size_t(index));
        band.boxes.assign(s.members.size(), {});
        const raster::Box clip{0, y0, w, y1};
        for (std::size_t m = 0; m < s.members.size(); ++m) {
            const bool base = m < s.baseCount;
            const uint16_t v = uint16_t(m + 1);
            raster::Box& box = band.boxes[m];
            const auto& c = captures[m].corners;
            for (std::size_t k = 0; k + 2 < c.size(); k += 3) {
                const float ya = c[k].position.y, yb = c[k + 1].position.y, yc = c[k + 2].position.y;
                if (std::max({ya, yb, yc}) < float(y0) || std::min({ya, yb, yc}) > float(y1)) continue;
                raster::Triangle t(CornerOf(c[k]), CornerOf(c[k + 1]), CornerOf(c[k + 2]));
                if (!base) {
                    raster::Draw(s.overlay.canvas(), t, clip);
                    continue;
                }
                raster::ForEachSpan(t, clip, [&](int y, int x0, int x1) {
                    box = box.Union({x0, y, x1, y + 1});
                    CoverSpan(s, v, y, x0, x1, band.deeper);
                });
            }
        }
    });
    for (Band& band : bands) {
        for (std::size_t m = 0; m < band.boxes.size(); ++m)
            s.members[m].box = s.members[m].box.Union(band.boxes[m]);
        for (auto& [p, list] : band.deeper) s.deeper[p] = std::move(list);
    }
}

}  // namespace

void DrawContext::MeasureGroup(Item& item, std::vector<Member> members)
{
    auto& slot = groups_[item.group];
    if (!slot) slot = std::make_unique<GroupPicture>();
    GroupPicture& g = *slot;
    measureInGroup_ = true;
    Measure all;
    for (Member& m : members) {
        Measure mm;
        measure_ = &mm;
        Guarded("measuring a drawing", [&] { m.renderer->Draw(*this, m.local); });
        measure_ = nullptr;
        m.geometry = mm.geometry.value();
        m.colour = mm.colour.value();
        m.flat = mm.flat && mm.haveColour;
        m.flatColour = mm.flatColour;
        if (mm.x1 >= mm.x0) all.Point(mm.x0, mm.y0), all.Point(mm.x1, mm.y1);
    }
    measureInGroup_ = false;
    std::size_t base = 0;
    while (base < members.size() && members[base].flat) ++base;
    DrawHash layout, colours;
    layout.Add(uint64_t(base));
    for (std::size_t i = 0; i < members.size(); ++i) {
        layout.Add(members[i].renderer);
        layout.Add(members[i].geometry);
        if (i < base) {
            const SDL_Color c = members[i].flatColour;
            colours.Add(uint64_t(c.r) | uint64_t(c.g) << 8 | uint64_t(c.b) << 16 | uint64_t(c.a) << 24);
        } else {
            layout.Add(members[i].colour);  // a change there draws the picture again
        }
    }
    const Affine2& at = item.state.toScreen;
    DrawHash sig;
    sig.Add(layout.value());
    sig.Add(colours.value());
    for (float f : {at.a, at.b, at.c, at.d, at.tx, at.ty}) sig.Add(f);
    item.signature = sig.value();
    Measure screen;
    g.localBounds = all.x1 >= all.x0 ? Rect{all.x0, all.y0, all.x1 - all.x0, all.y1 - all.y0} : Rect{};
    if (all.x1 >= all.x0)
        for (Vec2 p :
             {Vec2{all.x0, all.y0}, Vec2{all.x1, all.y0}, Vec2{all.x0, all.y1}, Vec2{all.x1, all.y1}}) {
            Vec2 q = at.Apply(p);
            screen.Point(q.x, q.y);
        }
    item.bounds = ScreenBox(screen);

    g.moving = g.seenBefore && !SameMatrix(at, g.lastAt);
    g.lastAt = at;
    g.seenBefore = true;
    g.pending = std::move(members);
    g.pendingLayout = layout.value();
    g.pendingBase = base;
    PlanGroup(item, g);
}

void DrawContext::PlanGroup(Item& item, GroupPicture& g)
{
    using Plan = GroupPicture::Plan;
    const Affine2& at = item.state.toScreen;
    g.planDone = false;
    g.changed.clear();
    item.precise.clear();
    // A picture under way for another place or another layout is of no use any more.
    if (g.build && (!SameMatrix(g.build->sheet->at, at) || g.build->sheet->layout != g.pendingLayout))
        g.build.reset();
    if (!retainedOn_ || (g.unbuildable && g.unbuildableLayout == g.pendingLayout)) {
        g.plan = Plan::Direct;
    } else if (!g.shown || g.shown->layout != g.pendingLayout) {
        g.plan = Plan::Rebuild;
    } else if (!SameMatrix(at, g.shown->at)) {
        // A frame that is read shows no moved copy (see DrawSceneExactly).
        if (exact_ ||
            !MovedCopyServes(g.shown->area, at * g.shown->at.Inverse(), ScreenArea(at, g.localBounds))) {
            g.plan = Plan::Rebuild;  // moved on screen from partly off it: the picture lacks too much
        } else if (g.moving) {
            g.plan = Plan::Transform;  // the kept picture, transformed, while it moves
        } else {
            // Drawn sharp a slice per frame; until it is done the screen keeps the moved copy.
            if (!g.build) StartGroupBuild(g, at, ScreenArea(at, g.localBounds));
            g.plan = Plan::Hold;
        }
    } else {
        const GroupPicture::Sheet& s = *g.shown;
        for (std::size_t i = 0; i < g.pendingBase; ++i)
            if (!SameColour(g.pending[i].flatColour, s.members[i].flatColour)) g.changed.push_back(i);
        g.plan = g.changed.empty() ? Plan::Copy : Plan::Repaint;
        for (std::size_t i : g.changed) {
            const raster::Box& b = s.members[i].box;
            item.precise.push_back(b.empty()
                                       ? SDL_Rect{0, 0, 0, 0}
                                       : SDL_Rect{s.area.x + b.x0, s.area.y + b.y0, b.width(), b.height()});
        }
        if (!g.shownExact) item.repaint = true;
    }
}

void DrawContext::DrawMembersDirectly(const Item& item, const GroupPicture& g)
{
    for (const Member& m : g.pending) {
        DrawState st = m.local;
        st.toScreen = item.state.toScreen * m.local.toScreen;
        Guarded("drawing", [&] { m.renderer->Draw(*this, st); });
    }
}

void DrawContext::PaintGroup(Item& item)
{
    GroupPicture& g = *groups_.at(item.group);
    using Plan = GroupPicture::Plan;
    if (g.plan == Plan::Direct || !culling_ || rebuilding_) {
        DrawMembersDirectly(item, g);
        return;
    }
    auto moved = [&] {
        const GroupPicture::Sheet& s = *g.shown;
        if (s.kept())
            DrawMovedCopy(s.texture, &s.picture, s.area, s.tiles, item.state.toScreen * s.at.Inverse(),
                          ScreenArea(item.state.toScreen, g.localBounds), item.bounds,
                          [&] { DrawMembersDirectly(item, g); });
        g.shownExact = false;
    };
    if (g.plan == Plan::Transform || g.plan == Plan::Hold) {
        moved();
        return;
    }
    if (!g.planDone) {
        g.planDone = true;
        // The frame's pending operations first: they may read the pixels changed here.
        if (g.plan == Plan::Rebuild || g.plan == Plan::Settle || g.plan == Plan::Repaint) RunOps();
        if (g.plan == Plan::Rebuild || g.plan == Plan::Settle) {
            // A picture begun ahead of this frame goes on from where it stopped.
            if (!(g.plan == Plan::Rebuild && g.build))
                StartGroupBuild(g, item.state.toScreen, ScreenArea(item.state.toScreen, g.localBounds));
            // Nothing to show meanwhile: drawn now, whatever it costs; else a slice of it now.
            const bool now = g.plan == Plan::Rebuild;
            const auto deadline = now ? Clock::time_point::max() : settleDeadline_;
            if (!StepGroupBuild(g, deadline)) {
                if (!g.build) {  // it cannot be drawn here (a textured member)
                    g.plan = Plan::Direct;
                    DrawMembersDirectly(item, g);
                    g.shownExact = true;
                    return;
                }
                g.plan = Plan::Hold;
                moved();
                return;
            }
        } else if (g.plan == Plan::Repaint) {
            GroupPicture::Sheet& s = *g.shown;
            for (std::size_t i : g.changed) {
                s.members[i].flatColour = g.pending[i].flatColour;
                s.members[i].colour = g.pending[i].colour;
            }
            // Every pixel of each changed member's box: a locked texture need not hold its old
            // pixels on every renderer.
            for (std::size_t i : g.changed) Composite(s, s.members[i].box);
            stats_.partRepaints += int(g.changed.size());
        }
    }
    const GroupPicture::Sheet& s = *g.shown;
    if (s.kept() && s.area.w > 0) DrawTiled(s.texture, &s.picture, s.area, s.tiles);
    g.shownExact = true;
}

void DrawContext::StartGroupBuild(GroupPicture& g, const Affine2& at, SDL_Rect area)
{
    g.build = std::make_unique<GroupPicture::Build>();
    auto& s = g.build->sheet = g.spare ? std::move(g.spare) : std::make_unique<GroupPicture::Sheet>();
    if (s->texture) SDL_DestroyTexture(s->texture);
    s->texture = nullptr;
    s->deeper.clear();
    s->at = at;
    s->area = area;
    s->layout = g.pendingLayout;
    s->baseCount = g.pendingBase;
    s->members = g.pending;
}

bool DrawContext::StepGroupBuild(GroupPicture& g, Clock::time_point deadline)
{
    using Step = GroupPicture::Build::Step;
    GroupPicture::Build& b = *g.build;
    GroupPicture::Sheet& s = *b.sheet;
    const int w = s.area.w, h = s.area.h;
    if (w <= 0 || h <= 0) b.step = Step::Done;  // nothing of it on screen
    if (b.step == Step::Capture) {
        if (b.captures.empty()) {
            // The sheet's memory a piece per slice: fresh pages cost the system more to hand out
            // than the drawing into them.
            const std::size_t n = std::size_t(w) * h;
            if (b.allocated == 0) s.top.assign(n, 0), ++b.allocated;
            if (b.allocated == 1 && Clock::now() < deadline) s.below.assign(n, 0), ++b.allocated;
            if (b.allocated == 2 && Clock::now() < deadline) s.alpha.assign(n, 0), ++b.allocated;
            if (b.allocated == 3 && Clock::now() < deadline) s.overlay.Reset(w, h), ++b.allocated;
            if (b.allocated < 4) return false;
            s.tiles.Reset(w, h);
            b.captures.resize(s.members.size());
        }
        // A member that took long to collect last time (a design's outlines) waits for a slice
        // of its own rather than overrunning this one.
        g.captureCost.resize(s.members.size(), Clock::duration::zero());
        const std::size_t first = b.member;
        for (std::size_t i = b.member; i < s.members.size(); b.member = ++i) {
            const Clock::time_point now = Clock::now();
            if (i > 0 && (now >= deadline || (i > first && now + g.captureCost[i] > deadline))) return false;
            Member& m = s.members[i];
            keepInvisible_ = i < s.baseCount;  // a part not coloured yet still owns its pixels
            DrawState st = m.local;
            st.toScreen = s.at * m.local.toScreen;
            CaptureInto(b.captures[i], s.area,
                        [&] { Guarded("drawing", [&] { m.renderer->Draw(*this, st); }); });
            g.captureCost[i] = Clock::now() - now;
            keepInvisible_ = false;
            if (b.captures[i].textured) {
                g.unbuildable = true;
                g.unbuildableLayout = s.layout;
                g.build.reset();
                return false;
            }
            m.box = {};
        }
        b.step = Step::Raster;
        b.member = 0;
    }
    const raster::Box all{0, 0, w, h};
    if (b.step == Step::Raster && deadline == Clock::time_point::max() && cpu_ && b.member == 0 &&
        b.corner == 0) {
        RasteriseInBands(s, b.captures);
        b.captures.clear();
        b.step = Step::Composite;
    }
    SliceClock slice(deadline);
    while (b.step == Step::Raster) {
        if (b.member >= s.members.size()) {
            b.step = Step::Composite;
            break;
        }
        Member& m = s.members[b.member];
        const bool base = b.member < s.baseCount;
        const uint16_t v = uint16_t(b.member + 1);
        const auto& c = b.captures[b.member].corners;
        for (; b.corner + 2 < c.size(); b.corner += 3) {
            raster::Triangle t(CornerOf(c[b.corner]), CornerOf(c[b.corner + 1]), CornerOf(c[b.corner + 2]));
            if (slice.Late(t, all)) return false;
            if (!base) {
                raster::Draw(s.overlay.canvas(), t, all);
                continue;
            }
            raster::ForEachSpan(t, all, [&](int y, int x0, int x1) {
                m.box = m.box.Union({x0, y, x1, y + 1});
                CoverSpan(s, v, y, x0, x1, s.deeper);
            });
        }
        b.captures[b.member] = {};
        ++b.member;
        b.corner = 0;
    }
    if (b.step == Step::Composite) {
        if (b.row == 0 && !b.pictureReady) {
            b.pictureReady = true;
            if (cpu_) {
                s.picture.Reset(w, h);  // drawing into a surface here: the composite is kept as pixels
                if (Clock::now() >= deadline) return false;
            } else {
                s.texture =
                    SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
                if (!s.texture) {
                    Log::Error(std::string("cannot create a group's texture: ") + SDL_GetError());
                    g.build.reset();
                    return false;
                }
                SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
            }
        }
        if (deadline == Clock::time_point::max() && cpu_ && b.row == 0) {
            // All of it now: in bands of whole tile rows on the raster workers.
            raster::InBands(0, h, raster::Tiles::kSize, raster::Tiles::kSize, [&](int, int y0, int y1) {
                Composite(s, {0, y0, w, y1});
            });
            b.row = h;
        }
        constexpr int kRows = 32;
        for (bool first = true; b.row < h; first = false) {
            if (!first && Clock::now() >= deadline) return false;
            const int r1 = std::min(h, b.row + kRows);
            if (!Composite(s, {0, b.row, w, r1})) {
                g.build.reset();
                return false;
            }
            b.row = r1;
        }
        b.step = Step::Done;
    }
    // Done: the new sheet is shown from now on; the old one's memory serves the next build.
    g.spare = std::move(g.shown);
    g.shown = std::move(b.sheet);
    g.build.reset();
    ++stats_.retainedRebuilds;
    return true;
}

bool DrawContext::PrepareGroup(Item& item, Clock::time_point deadline)
{
    GroupPicture& g = *groups_.at(item.group);
    if (g.plan != GroupPicture::Plan::Rebuild) return true;
    if (!g.build) StartGroupBuild(g, item.state.toScreen, ScreenArea(item.state.toScreen, g.localBounds));
    const bool done = StepGroupBuild(g, deadline);
    if (!done && g.build) return false;
    // Ready, or to be drawn directly (a textured member): the paint shows it as it now stands.
    PlanGroup(item, g);
    return true;
}

bool DrawContext::GroupRebuilds(const Item& item) const
{
    return groups_.at(item.group)->plan == GroupPicture::Plan::Rebuild;
}

bool DrawContext::RunGroupBuilds(Clock::time_point deadline)
{
    for (Item& item : items_) {
        if (!item.group) continue;
        GroupPicture& g = *groups_.at(item.group);
        if (!g.build || g.plan != GroupPicture::Plan::Hold) continue;
        // Every picture under way advances by at least a slice each frame; the frame that
        // finishes one draws it and does no more.
        if (StepGroupBuild(g, deadline)) {
            PlanGroup(item, g);
            item.repaint = true;  // the sharp picture replaces the moved copy
            return true;
        }
        if (!g.build) {  // it cannot be drawn here (a textured member)
            PlanGroup(item, g);
            item.repaint = true;
        }
    }
    return false;
}

}  // namespace ink
