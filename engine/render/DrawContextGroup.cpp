// DrawContext's group pictures (see RenderGroup.h). The leading members that are one plain colour
// each (a design's parts) are kept as a map of which member covers each pixel, the members after
// them (the outlines) as premultiplied pixels above; the picture is their composite. A member
// taking another colour recomposites only the pixels it covers.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderer.h"

namespace ink {

struct DrawContext::GroupPicture
{
    ~GroupPicture()
    {
        if (texture) SDL_DestroyTexture(texture);
    }

    // What the picture shows.
    bool built = false;
    Affine2 at;                        // the group's screen transform it was drawn at
    SDL_Rect area{0, 0, 0, 0};         // the screen pixels it covers
    uint64_t layout = 0;               // the members, their shapes, and which of them are plain colours
    std::vector<Member> members;       // as drawn
    std::size_t baseCount = 0;         // leading members of one plain colour each
    std::vector<uint16_t> top, below;  // per pixel: the topmost plain member + 1, the one under it
    std::unordered_map<uint32_t, std::vector<uint16_t>> deeper;  // further down, bottom first
    raster::Picture overlay;                                     // the other members, premultiplied
    SDL_Texture* texture = nullptr;
    raster::Picture picture;     // drawing into a surface here: the composite itself, no texture
    std::vector<uint8_t> alpha;  // the composite's alpha, for its tiles
    bool kept() const { return texture || !picture.px.empty(); }
    raster::Tiles tiles;
    bool unbuildable = false;  // a textured member: its layout is drawn directly
    long lastUsed = 0;

    // This frame.
    Affine2 lastAt;  // the screen transform of the last frame
    bool seenBefore = false;
    bool shownExact = true;  // the screen shows it as drawn, not a moved copy
    enum class Plan { Copy, Repaint, Transform, Rebuild, Direct } plan = Plan::Rebuild;
    bool planDone = false;
    std::vector<Member> pending;
    uint64_t pendingLayout = 0;
    std::size_t pendingBase = 0;
    Rect localBounds;
    std::vector<std::size_t> changed;
};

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

    bool moving = g.seenBefore && !SameMatrix(at, g.lastAt);
    g.lastAt = at;
    g.seenBefore = true;
    g.pending = std::move(members);
    g.pendingLayout = layout.value();
    g.pendingBase = base;
    g.planDone = false;
    g.changed.clear();
    if (!retainedOn_) {
        g.plan = GroupPicture::Plan::Direct;
    } else if (g.unbuildable && g.layout == g.pendingLayout) {
        g.plan = GroupPicture::Plan::Direct;
    } else if (!g.built || g.layout != g.pendingLayout) {
        g.plan = GroupPicture::Plan::Rebuild;
    } else if (!SameMatrix(at, g.at)) {
        // Moving: the kept picture, transformed; holding still again: drawn sharp.
        g.plan = moving ? GroupPicture::Plan::Transform : GroupPicture::Plan::Rebuild;
        if (!moving) item.repaint = true;
    } else {
        for (std::size_t i = 0; i < g.pendingBase; ++i)
            if (!SameColour(g.pending[i].flatColour, g.members[i].flatColour)) g.changed.push_back(i);
        g.plan = g.changed.empty() ? GroupPicture::Plan::Copy : GroupPicture::Plan::Repaint;
        for (std::size_t i : g.changed) {
            const raster::Box& b = g.members[i].box;
            item.precise.push_back(b.empty()
                                       ? SDL_Rect{0, 0, 0, 0}
                                       : SDL_Rect{g.area.x + b.x0, g.area.y + b.y0, b.width(), b.height()});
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
    if (g.plan == Plan::Transform) {
        if (g.kept()) DrawTiled(g.texture, &g.picture, g.area, g.tiles, item.state.toScreen * g.at.Inverse());
        g.shownExact = false;
        return;
    }
    if (!g.planDone) {
        g.planDone = true;
        if (g.plan == Plan::Rebuild) {
            SDL_Rect area = ScreenArea(item.state.toScreen, g.localBounds);
            if (!RebuildGroup(g, item.state.toScreen, area)) {
                g.plan = Plan::Direct;
                DrawMembersDirectly(item, g);
                g.shownExact = true;
                return;
            }
        } else if (g.plan == Plan::Repaint) {
            for (std::size_t i : g.changed) {
                g.members[i].flatColour = g.pending[i].flatColour;
                g.members[i].colour = g.pending[i].colour;
            }
            // Every pixel of each changed member's box: a locked texture need not hold its old
            // pixels on every renderer.
            for (std::size_t i : g.changed) Composite(g, g.members[i].box);
            stats_.partRepaints += int(g.changed.size());
        }
    }
    if (g.kept() && g.area.w > 0) DrawTiled(g.texture, &g.picture, g.area, g.tiles);
    g.shownExact = true;
}

bool DrawContext::RebuildGroup(GroupPicture& g, const Affine2& at, SDL_Rect area)
{
    g.built = false;
    g.unbuildable = false;
    g.at = at;
    g.area = area;
    g.layout = g.pendingLayout;
    g.baseCount = g.pendingBase;
    g.members = g.pending;
    if (area.w <= 0 || area.h <= 0) {
        g.built = true;  // nothing of it on screen
        return true;
    }
    const int w = area.w, h = area.h;
    const std::size_t n = std::size_t(w) * h;
    g.top.assign(n, 0);
    g.below.assign(n, 0);
    g.deeper.clear();
    g.overlay.Reset(w, h);
    g.alpha.assign(n, 0);
    g.tiles.Reset(w, h);
    const raster::Box all{0, 0, w, h};
    auto corner = [](const SDL_Vertex& v) {
        return raster::Corner{int(v.position.x), int(v.position.y), v.color.r,
                              v.color.g,         v.color.b,         v.color.a};
    };
    for (std::size_t i = 0; i < g.members.size(); ++i) {
        Member& m = g.members[i];
        const bool base = i < g.baseCount;
        Capture capture;
        keepInvisible_ = base;  // a part not coloured yet still owns its pixels
        DrawState st = m.local;
        st.toScreen = at * m.local.toScreen;
        CaptureInto(capture, area, [&] { Guarded("drawing", [&] { m.renderer->Draw(*this, st); }); });
        keepInvisible_ = false;
        if (capture.textured) {
            g.unbuildable = true;
            g.built = false;
            return false;
        }
        const auto& c = capture.corners;
        m.box = {};
        for (std::size_t k = 0; k + 2 < c.size(); k += 3) {
            raster::Triangle t(corner(c[k]), corner(c[k + 1]), corner(c[k + 2]));
            if (!base) {
                raster::Draw(g.overlay.canvas(), t, all);
                continue;
            }
            const uint16_t v = uint16_t(i + 1);
            raster::ForEachSpan(t, all, [&](int y, int x0, int x1) {
                m.box = m.box.Union({x0, y, x1, y + 1});
                for (int x = x0; x < x1; ++x) {
                    std::size_t p = std::size_t(y) * w + x;
                    uint16_t& top = g.top[p];
                    if (top == v) continue;
                    if (top) {
                        if (g.below[p]) g.deeper[uint32_t(p)].push_back(g.below[p]);
                        g.below[p] = top;
                    }
                    top = v;
                }
            });
        }
    }
    if (cpu_) {
        // Drawing into a surface here: the composite is kept as pixels.
        if (g.texture) SDL_DestroyTexture(g.texture);
        g.texture = nullptr;
        g.picture.Reset(w, h);
    } else {
        g.picture = {};
        int tw = 0, th = 0;
        if (g.texture) SDL_QueryTexture(g.texture, nullptr, nullptr, &tw, &th);
        if (!g.texture || tw != w || th != h) {
            if (g.texture) SDL_DestroyTexture(g.texture);
            g.texture =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
            if (!g.texture) {
                Log::Error(std::string("cannot create a group's texture: ") + SDL_GetError());
                return false;
            }
            SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
        }
    }
    if (!Composite(g, all)) return false;
    g.built = true;
    ++stats_.retainedRebuilds;
    return true;
}

bool DrawContext::Composite(GroupPicture& g, raster::Box box)
{
    const int w = g.area.w;
    box = box.Intersect({0, 0, w, g.area.h});
    if (box.empty() || !g.kept()) return true;
    std::vector<uint32_t> colour(g.members.size() + 1, 0);
    for (std::size_t i = 0; i < g.baseCount; ++i) {
        const SDL_Color c = g.members[i].flatColour;
        colour[i + 1] = raster::Premultiply(c.r, c.g, c.b, c.a);
    }
    void* pixels = nullptr;
    int pitch = 0;
    const bool here = !g.texture;
    SDL_Rect rect{box.x0, box.y0, box.width(), box.height()};
    if (here) {
        pixels = g.picture.px.data() + std::size_t(box.y0) * w + box.x0;
        pitch = w * 4;
    } else if (SDL_LockTexture(g.texture, &rect, &pixels, &pitch) != 0) {
        Log::Error(std::string("cannot fill a group's texture: ") + SDL_GetError());
        return false;
    }
    for (int y = box.y0; y < box.y1; ++y) {
        auto* out = static_cast<uint8_t*>(pixels) + std::size_t(y - box.y0) * pitch;
        for (int x = box.x0; x < box.x1; ++x) {
            const std::size_t p = std::size_t(y) * w + x;
            const uint16_t top = g.top[p], below = g.below[p];
            const std::vector<uint16_t>* deeper = nullptr;
            if (below) {
                auto it = g.deeper.find(uint32_t(p));
                if (it != g.deeper.end()) deeper = &it->second;
            }
            uint8_t* o = out + std::size_t(x - box.x0) * 4;
            uint32_t c = 0;
            if (top) {
                c = colour[top];
                if ((c >> 24) != 255) {
                    uint32_t under = 0;
                    if (deeper)
                        for (uint16_t d : *deeper) under = raster::Over(colour[d], under);
                    if (below) under = raster::Over(colour[below], under);
                    c = raster::Over(c, under);
                }
            }
            c = raster::Over(g.overlay.px[p], c);
            uint32_t a = c >> 24;
            g.alpha[p] = uint8_t(a);
            if (here || a == 255 || a == 0) {
                std::memcpy(o, &c, 4);
                continue;
            }
            for (int k = 0; k < 3; ++k) {
                uint32_t v = (((c >> (8 * k)) & 255) * 255 + a / 2) / a;
                o[k] = uint8_t(std::min<uint32_t>(v, 255));
            }
            o[3] = uint8_t(a);
        }
    }
    if (!here) SDL_UnlockTexture(g.texture);
    g.tiles.Classify(g.alpha.data(), w, g.area.h, 1, box);
    return true;
}

}  // namespace ink
