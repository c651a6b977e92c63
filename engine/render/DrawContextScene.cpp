// DrawContext's frame: every drawing measured, the changed boxes found, and only those drawn.
#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/core/Camera.h"
#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GroupAlpha.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/UIRect.h"

namespace ink {
namespace {

// Damage boxes closer than this are drawn as one.
constexpr int kMergeSlack = 16;
// Beyond this share of the screen the whole screen is drawn: fewer passes over the items.
constexpr double kWholeScreenShare = 0.6;

long long AreaOf(const SDL_Rect& r)
{
    return (long long)r.w * r.h;
}

SDL_Rect UnionOf(const SDL_Rect& a, const SDL_Rect& b)
{
    if (a.w <= 0 || a.h <= 0) return b;
    if (b.w <= 0 || b.h <= 0) return a;
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool Near(const SDL_Rect& a, const SDL_Rect& b)
{
    SDL_Rect grown{a.x - kMergeSlack, a.y - kMergeSlack, a.w + 2 * kMergeSlack, a.h + 2 * kMergeSlack};
    return SDL_HasIntersection(&grown, &b);
}

struct Unit
{
    RenderGroup* group = nullptr;
    Renderer* single = nullptr;
    int layer = 0, order = 0;
    float z = 0;
    std::vector<Renderer*> members;
};

struct SortKey
{
    int layer, order;
    float z;
};

bool Before(const SortKey& a, const SortKey& b)
{
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.z > b.z;
}

SortKey KeyOf(const Renderer& r)
{
    return {SortingLayerIndex(r.sortingLayer), r.sortingOrder, r.transform().position().z};
}

// The world in drawing order from renderers listed in creation order with their groups.
template <class Entries>
std::vector<Unit> OrderWorld(const Entries& entries)
{
    std::vector<Unit> units;
    std::vector<std::pair<RenderGroup*, std::size_t>> groupUnit;
    for (const auto& e : entries) {
        Renderer* r = e.renderer;
        if (!r->isActiveAndEnabled()) continue;
        RenderGroup* g = e.group && e.group->isActiveAndEnabled() ? e.group : nullptr;
        if (!g) {
            Unit u;
            u.single = r;
            units.push_back(std::move(u));
            continue;
        }
        auto it =
            std::find_if(groupUnit.begin(), groupUnit.end(), [g](const auto& p) { return p.first == g; });
        if (it == groupUnit.end()) {
            Unit u;
            u.group = g;
            groupUnit.emplace_back(g, units.size());
            units.push_back(std::move(u));
            it = groupUnit.end() - 1;
        }
        units[it->second].members.push_back(r);
    }
    for (Unit& u : units) {
        SortKey k = u.single ? KeyOf(*u.single)
                             : SortKey{SortingLayerIndex(u.group->sortingLayer), u.group->sortingOrder,
                                       u.group->transform().position().z};
        u.layer = k.layer, u.order = k.order, u.z = k.z;
        std::stable_sort(u.members.begin(), u.members.end(),
                         [](Renderer* a, Renderer* b) { return Before(KeyOf(*a), KeyOf(*b)); });
    }
    std::stable_sort(units.begin(), units.end(), [](const Unit& a, const Unit& b) {
        return Before({a.layer, a.order, a.z}, {b.layer, b.order, b.z});
    });
    return units;
}

struct Listed
{
    Renderer* renderer;
    RenderGroup* group;
};

// Top down, so each component is looked at once: below a canvas is interface, below an inactive
// object nothing is drawn, and a renderer belongs to the nearest group on its object or above it.
void ListWorld(const SceneObject& o, RenderGroup* group, std::vector<Listed>& out)
{
    if (!o.activeSelf() || o.destroyPending()) return;
    for (auto& c : o.components()) {
        const Component& component = *c;
        if (typeid(component) == typeid(Canvas)) return;
        if (typeid(component) == typeid(RenderGroup)) group = static_cast<RenderGroup*>(c.get());
    }
    for (auto& c : o.components())
        if (auto* r = dynamic_cast<Renderer*>(c.get())) out.push_back({r, group});
    for (const SceneObject* child : o.children()) ListWorld(*child, group, out);
}

std::vector<Listed> ListWorld(Scene& scene)
{
    std::vector<Listed> found;
    for (const SceneObject* root : scene.roots()) ListWorld(*root, nullptr, found);
    // In creation order, which breaks ties of the drawing order.
    std::sort(found.begin(), found.end(), [](const Listed& a, const Listed& b) {
        return Scene::CreationRank(*a.renderer) < Scene::CreationRank(*b.renderer);
    });
    return found;
}

// Group space -> a member's space: its local matrices up to the group's object, so the result
// does not move when the group does.
Affine2 RelativeTo(const Transform& member, const Transform& group)
{
    Affine2 m;
    for (const Transform* t = &member; t && t != &group; t = t->parent()) m = t->LocalMatrix() * m;
    return m;
}

}  // namespace

std::vector<Renderer*> DrawContext::WorldDrawOrder(Scene& scene)
{
    std::vector<Renderer*> out;
    for (const Unit& u : OrderWorld(ListWorld(scene))) {
        if (u.single) out.push_back(u.single);
        out.insert(out.end(), u.members.begin(), u.members.end());
    }
    return out;
}

SDL_Rect DrawContext::ScreenBox(const Measure& m) const
{
    if (!(m.x1 >= m.x0 && m.y1 >= m.y0)) return {0, 0, 0, 0};
    // As ScreenArea: one pixel of margin for the pixel a boundary vertex lies on.
    float x0 = std::max(std::floor(m.x0) - 1, 0.0f), y0 = std::max(std::floor(m.y0) - 1, 0.0f);
    float x1 = std::min(std::ceil(m.x1) + 1, viewW_), y1 = std::min(std::ceil(m.y1) + 1, viewH_);
    if (!(x1 > x0 && y1 > y0)) return {0, 0, 0, 0};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

void DrawContext::MeasureSingle(Item& item)
{
    Measure m;
    measure_ = &m;
    measuringItem_ = &item;
    Guarded("measuring a drawing", [&] { item.drawable->Draw(*this, item.state); });
    measure_ = nullptr;
    measuringItem_ = nullptr;
    DrawHash h;
    h.Add(m.geometry.value());
    h.Add(m.colour.value());
    item.signature = h.value();
    item.bounds = ScreenBox(m);
}

namespace {

// World units to screen pixels through the main camera; false when there is nothing to see.
bool WorldView(Runtime& runtime, Affine2& view, float& pixelsPerUnit)
{
    Camera* cam = Camera::Main(runtime.scene());
    if (!cam) return false;
    Vec2 screen = runtime.screenSize();
    Vec2 size = cam->ViewSize();
    if (size.x <= 0 || size.y <= 0) return false;
    Vec2 c = cam->transform().position().xy();
    float sx = screen.x / size.x, sy = -screen.y / size.y;
    view = Affine2{sx, 0, 0, sy, screen.x / 2 - c.x * sx, screen.y / 2 - c.y * sy};
    pixelsPerUnit = sx;
    return true;
}

}  // namespace

void DrawContext::CollectWorld(Runtime& runtime)
{
    Scene& scene = runtime.scene();
    if (&scene != worldScene_ || scene.structureVersion() != worldVersion_ ||
        scene.activationVersion() != worldActivation_) {
        worldScene_ = &scene;
        worldVersion_ = scene.structureVersion();
        worldActivation_ = scene.activationVersion();
        world_.clear();
        for (const Listed& l : ListWorld(scene)) world_.push_back({l.renderer, l.group});
    }
    Affine2 world;
    float sx = 1;
    if (!WorldView(runtime, world, sx)) return;
    for (Unit& u : OrderWorld(world_)) {
        if (PastMeasureDeadline()) return;
        Item item{};
        item.state.pixelsPerUnit = sx;
        if (u.single) {
            item.id = u.single;
            item.drawable = u.single;
            item.state.toScreen = world * u.single->transform().LocalToWorld();
            MeasureSingle(item);
        } else {
            item.id = u.group;
            item.group = u.group;
            item.state.toScreen = world * u.group->transform().LocalToWorld();
            std::vector<Member> members;
            members.reserve(u.members.size());
            for (Renderer* r : u.members) {
                Member m{r, {}, 0, 0, false, {0, 0, 0, 0}, {}};
                m.local.toScreen = RelativeTo(r->transform(), u.group->transform());
                m.local.pixelsPerUnit = sx;
                members.push_back(m);
            }
            MeasureGroup(item, std::move(members));
        }
        items_.push_back(std::move(item));
    }
}

void DrawContext::CollectCanvases(Runtime& runtime)
{
    canvasOrder_.Refresh(runtime.scene());
    const float canvasPpu = runtime.CanvasScale();
    Vec2 screen = runtime.screenSize();
    const Affine2 canvasView{canvasPpu, 0, 0, -canvasPpu, screen.x / 2, screen.y / 2};
    Affine2 worldView;
    float worldPpu = 1;
    const bool haveWorld = WorldView(runtime, worldView, worldPpu);
    const auto& pieces = canvasOrder_.pieces();
    std::vector<float> alpha;
    for (const CanvasOrder::Tree& tree : canvasOrder_.trees()) {
        if (!tree.canvas->isActiveAndEnabled()) continue;
        // A world-space canvas is laid out in world units and seen through the main camera.
        if (tree.canvas->worldSpace && !haveWorld) continue;
        const Affine2& view = tree.canvas->worldSpace ? worldView : canvasView;
        const float s = tree.canvas->worldSpace ? worldPpu : canvasPpu;
        const bool whole =
            canvasOrder_.VisitShown(tree, 0, alpha, [&](std::size_t, const CanvasOrder::Node& n, float a) {
                bool haveState = false;
                DrawState st;
                for (std::size_t k = n.firstPiece; k < n.firstPiece + n.pieceCount; ++k) {
                    const CanvasOrder::Piece& p = pieces[k];
                    if (!p.component->enabled()) continue;
                    if (!haveState) {
                        st.toScreen = view * n.object->transform().LocalToWorld();
                        st.alpha = a;
                        st.pixelsPerUnit = s;
                        haveState = true;
                    }
                    if (PastMeasureDeadline()) return false;
                    Item item{};
                    item.id = p.drawable;
                    item.drawable = p.drawable;
                    item.state = st;
                    MeasureSingle(item);
                    items_.push_back(std::move(item));
                }
                return true;
            });
        if (!whole) return;
    }
}

bool DrawContext::PastMeasureDeadline()
{
    // Each cut frame measures further than the one before, so a held change always gets on.
    const std::size_t next = items_.size();
    if (measureCut_ || next <= measureReach_ || measureDeadline_ == Clock::time_point::max())
        return measureCut_;
    // Only among drawings the last frame shown did not have: a scene slow to measure every frame
    // (a slow machine) is shown each frame, however late. While they are the same, the clock is
    // not read: a steady frame pays nothing here.
    while (measureMatched_ < next && measureMatched_ < previous_.size() &&
           items_[measureMatched_].id == previous_[measureMatched_].id)
        ++measureMatched_;
    if (measureMatched_ == next || Clock::now() < measureDeadline_) return false;
    measureCut_ = true;
    measureReach_ = next;
    return true;
}

void DrawContext::ComputeDamage(const SDL_Rect& viewport)
{
    damage_.clear();
    const SDL_Rect whole{0, 0, viewport.w, viewport.h};
    std::vector<SDL_Rect> boxes;
    // Matched by identity and order; anything else (an insertion, a removal, a new order) is
    // found through a map.
    bool sameOrder = previous_.size() == items_.size();
    for (std::size_t i = 0; sameOrder && i < items_.size(); ++i) sameOrder = previous_[i].id == items_[i].id;
    auto changed = [&](const Item& now, const Record& before) {
        if (now.signature == before.signature) {
            if (now.repaint) boxes.push_back(now.bounds);
            return;
        }
        if (!now.precise.empty() && SDL_RectEquals(&now.bounds, &before.bounds)) {
            boxes.insert(boxes.end(), now.precise.begin(), now.precise.end());
            return;
        }
        boxes.push_back(before.bounds);
        boxes.push_back(now.bounds);
    };
    if (sameOrder) {
        for (std::size_t i = 0; i < items_.size(); ++i) changed(items_[i], previous_[i]);
    } else {
        std::unordered_map<const void*, std::size_t> before;
        before.reserve(previous_.size());
        for (std::size_t i = 0; i < previous_.size(); ++i) before.emplace(previous_[i].id, i);
        std::vector<char> matched(previous_.size(), 0);
        std::size_t lastIndex = 0;
        bool reordered = false;
        for (const Item& now : items_) {
            auto it = before.find(now.id);
            if (it == before.end()) {
                boxes.push_back(now.bounds);
                continue;
            }
            matched[it->second] = 1;
            if (it->second < lastIndex) reordered = true;
            lastIndex = it->second;
            changed(now, previous_[it->second]);
        }
        for (std::size_t i = 0; i < previous_.size(); ++i)
            if (!matched[i]) boxes.push_back(previous_[i].bounds);
        if (reordered) boxes = {whole};  // drawings swapped places: everything is drawn again
    }
    boxes.insert(boxes.end(), drawnOver_.begin(), drawnOver_.end());
    long long total = 0;
    for (auto& b : boxes) {
        SDL_Rect clipped;
        if (!SDL_IntersectRect(&b, &whole, &clipped)) continue;
        damage_.push_back(clipped);
        total += AreaOf(clipped);
    }
    // Overlapping or close boxes become one, until no two are close.
    for (bool merged = true; merged && damage_.size() > 1;) {
        merged = false;
        if (damage_.size() > 64) {
            SDL_Rect u = damage_[0];
            for (auto& r : damage_) u = UnionOf(u, r);
            damage_ = {u};
            break;
        }
        for (std::size_t i = 0; i < damage_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < damage_.size() && !merged; ++j) {
                SDL_Rect u = UnionOf(damage_[i], damage_[j]);
                if (Near(damage_[i], damage_[j]) || AreaOf(u) <= AreaOf(damage_[i]) + AreaOf(damage_[j])) {
                    damage_[i] = u;
                    damage_.erase(damage_.begin() + long(j));
                    merged = true;
                }
            }
    }
    total = 0;
    for (auto& r : damage_) total += AreaOf(r);
    if (total > kWholeScreenShare * double(AreaOf(whole))) damage_ = {whole};
}

void DrawContext::Paint(const SDL_Rect& area, SDL_Color background)
{
    SDL_RenderSetClipRect(renderer_, &area);
    if (cpu_) {
        const raster::Box box{area.x, area.y, area.x + area.w, area.y + area.h};
        deferOps_ = true;
        opsArea_ = box;
        const raster::Canvas into = cpu_;
        const uint32_t colour = raster::Premultiply(background.r, background.g, background.b, 255);
        Emit(box, [into, box, colour](const raster::Box& c) { raster::Fill(into, box, colour, c); });
    } else {
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &area);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
    culling_ = true;
    cullX0_ = float(area.x), cullY0_ = float(area.y);
    cullX1_ = float(area.x + area.w), cullY1_ = float(area.y + area.h);
    for (Item& item : items_) {
        if (!SDL_HasIntersection(&item.bounds, &area)) continue;
        if (item.group)
            PaintGroup(item);
        else
            Guarded("drawing", [&] { item.drawable->Draw(*this, item.state); });
    }
    Flush();
    RunOps();
    deferOps_ = false;
    batchTexture_ = nullptr;
    culling_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    ++stats_.damageRects;
    stats_.damagePixels += AreaOf(area);
}

void DrawContext::Draw(Runtime& runtime, bool exact)
{
    exact_ = exact;
    struct Done
    {
        bool& exact;
        ~Done() { exact = false; }
    } done{exact_};
    if (exact) frameValid_ = false;  // what the target shows may hold moved copies
    const bool mayHold = !exact;
    stats_ = {};
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer_, &viewport);
    if (surface_ && viewport.x >= 0 && viewport.y >= 0 && viewport.x + viewport.w <= surface_->w &&
        viewport.y + viewport.h <= surface_->h) {
        // Straight into the surface: what the renderer queued (a clear around the viewport) first.
        SDL_RenderFlush(renderer_);
        if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
        const Uint32 f = surface_->format->format;
        const bool bgr =
            f == SDL_PIXELFORMAT_BGRA32 || f == SDL_PIXELFORMAT_RGB888 || f == SDL_PIXELFORMAT_ARGB8888;
        cpu_ = {reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface_->pixels) +
                                            viewport.y * surface_->pitch) +
                    viewport.x,
                viewport.w, viewport.h, std::size_t(surface_->pitch / 4), bgr};
        DrawFrame(runtime, SDL_Rect{0, 0, viewport.w, viewport.h}, mayHold);
        cpu_ = {};
        if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
        last_ = stats_;
        return;
    }
    if (!drawsThroughFrameTexture()) {
        // A back buffer that does not keep the last frame is drawn whole every time.
        if (!software_) frameValid_ = false;
        DrawFrame(runtime, viewport, mayHold && software_);
        last_ = stats_;
        return;
    }
    int tw = 0, th = 0;
    if (frameTexture_) SDL_QueryTexture(frameTexture_, nullptr, nullptr, &tw, &th);
    if (!frameTexture_ || tw != viewport.w || th != viewport.h) {
        if (frameTexture_) SDL_DestroyTexture(frameTexture_);
        frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                                          std::max(viewport.w, 1), std::max(viewport.h, 1));
        frameValid_ = false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (!frameTexture_ || SDL_SetRenderTarget(renderer_, frameTexture_) != 0) {
        frameValid_ = false;
        DrawFrame(runtime, viewport, false);
        last_ = stats_;
        return;
    }
    SDL_Rect inner{0, 0, viewport.w, viewport.h};
    DrawFrame(runtime, inner, mayHold);
    SDL_SetRenderTarget(renderer_, previous);
    SDL_RenderSetViewport(renderer_, &viewport);
    SDL_SetTextureBlendMode(frameTexture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, frameTexture_, nullptr, nullptr);
    last_ = stats_;
}

void DrawContext::DrawFrame(Runtime& runtime, const SDL_Rect& viewport, bool mayHold)
{
    viewW_ = float(viewport.w);
    viewH_ = float(viewport.h);
    Camera* cam = Camera::Main(runtime.scene());
    SDL_Color bg = ToSdlColor(cam ? cam->backgroundColor : Color::Black());
    auto ms = [](Clock::time_point a, Clock::time_point b) {
        return std::chrono::duration<double, std::milli>(b - a).count();
    };
    const Clock::time_point start = Clock::now();
    const bool newViewport = viewport.w != lastViewport_.w || viewport.h != lastViewport_.h ||
                             viewport.x != lastViewport_.x || viewport.y != lastViewport_.y;
    // What is new on screen is measured and made first, the target keeping the last frame while
    // that takes longer than the budget. A resized target has no last frame worth keeping.
    const bool mayPrepare = mayHold && prepareBudget_.count() > 0 && retainedOn_ &&
                            heldFrames_ < kMaxHeldFrames && (!frameValid_ || !newViewport);
    // A new screen's first measuring opens fonts and measures words: cut short, the next frame
    // measures again with those kept and gets further.
    measureDeadline_ = mayPrepare ? start + prepareBudget_ : Clock::time_point::max();
    measureCut_ = false;
    measureMatched_ = 0;
    items_.clear();
    if (cam) CollectWorld(runtime);
    if (!measureCut_) CollectCanvases(runtime);
    const Clock::time_point measured = Clock::now();
    // Pictures being drawn sharp again after a move advance; a finished one is drawn this frame.
    // One budget for the frame, shared by everything drawn sharp again in it.
    settleDeadline_ = measured + settleBudget_;
    if (retainedOn_ && !measureCut_ && !RunGroupBuilds(settleDeadline_)) RunRetainedBuilds(settleDeadline_);
    const Clock::time_point built = Clock::now();
    Clock::time_point prepared = built;
    bool hold = measureCut_;
    if (mayPrepare && !hold) {
        const bool ready = Prepare(start + prepareBudget_);
        prepared = Clock::now();
        // Made in time, but too late in the frame to paint as well: shown next frame.
        hold = !ready || (stats_.prepared > 0 && prepared - start > prepareBudget_);
    }
    stats_.measureMs = ms(start, measured);
    stats_.buildMs = ms(measured, built);
    stats_.prepareMs = ms(built, prepared);
    if (hold) {
        stats_.held = true;
        stats_.measureCut = measureCut_;
        stats_.heldFrames = ++heldFrames_;
    } else {
        heldFrames_ = 0;
        measureReach_ = 0;
        prepared_.clear();
        const bool whole = !frameValid_ || !retainedOn_ || newViewport || bg.r != lastBackground_.r ||
                           bg.g != lastBackground_.g || bg.b != lastBackground_.b;
        if (whole)
            damage_ = {SDL_Rect{0, 0, viewport.w, viewport.h}};
        else
            ComputeDamage(viewport);
        for (const SDL_Rect& area : damage_) Paint(area, bg);
        drawnOver_.clear();
        stats_.paintMs = ms(prepared, Clock::now());
    }
    batchTexture_ = nullptr;
    textures_.Sweep();
    retained_.Sweep();
    SweepGroups();
    text_.EndFrame();
    // A held frame leaves the target, and what it is known to show, as they were.
    if (hold) return;
    TrimCaches(viewport);
    previous_.clear();
    previous_.reserve(items_.size());
    for (const Item& i : items_) previous_.push_back({i.id, i.signature, i.bounds});
    frameValid_ = true;
    lastViewport_ = viewport;
    lastBackground_ = bg;
    // An idle frame readies memory for the next picture drawn sharp after a move.
    if (cpu_ && damage_.empty() && settlingCount() == 0) WarmSpare(viewport.w, viewport.h);
}

}  // namespace ink
