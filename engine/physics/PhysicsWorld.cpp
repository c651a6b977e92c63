/*
 * Answers point, ray and touch queries over the registered colliders; it moves nothing itself.
 * colliders_ is held in creation order, present_ runs parallel to it and the grid stores indexes
 * into it, so an insertion or removal has to adjust present_ and mark the grid dirty. Point and
 * ray queries call Sync first, which settles which colliders are present. Point queries then look
 * in one grid cell plus the list of large colliders, while rays go through the present colliders
 * directly. Step marks who took part, which IsTouching requires.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/physics/Collider.h"

namespace ink {

PhysicsWorld& PhysicsWorld::Of(Runtime& runtime)
{
    if (auto* world = runtime.FindSystem<PhysicsWorld>()) return *world;
    auto& world = runtime.AddSystem(std::make_unique<PhysicsWorld>());
    runtime.SetStage(Runtime::Stage::Physics, [&world](float fixedDt) { world.Step(fixedDt); });
    return world;
}

PhysicsWorld::~PhysicsWorld()
{
    // Colliders may outlive the world; without this their destructors would call into a destroyed
    // object.
    for (auto* c : colliders_) c->world_ = nullptr;
}

void PhysicsWorld::Register(Collider& c)
{
    // Sorted by creation, not by registration: a collider numbered 5 that is first enabled after
    // number 8 still goes in before it.
    auto it = std::lower_bound(colliders_.begin(), colliders_.end(), &c, [](Collider* a, Collider* b) {
        return a->creationOrder() < b->creationOrder();
    });
    // Done before colliders_.insert, which invalidates the iterator used for the position. The new
    // entry counts as absent until the next Sync.
    present_.insert(present_.begin() + (it - colliders_.begin()), 0);
    colliders_.insert(it, &c);
    gridDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c)
{
    auto it = std::find(colliders_.begin(), colliders_.end(), &c);
    if (it == colliders_.end()) return;
    present_.erase(present_.begin() + (it - colliders_.begin()));
    colliders_.erase(it);
    c.world_ = nullptr;
    gridDirty_ = true;
}

void PhysicsWorld::Step(float)
{
    ++stepCount_;
    for (auto* c : colliders_) {
        c->inLastStep_ = c->isActiveAndEnabled();
        if (c->inLastStep_) c->Refresh();
    }
}

void PhysicsWorld::Sync()
{
    bool dirty = gridDirty_;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        bool present = c->isActiveAndEnabled();
        if (present) {
            if (c->Refresh()) dirty = true;
            // A shape thrown to infinity (or NaN) by a broken transform cannot be placed in the grid.
            const Rect& b = c->worldBounds_;
            present = !c->worldRings_.empty() && std::isfinite(b.x) && std::isfinite(b.y) &&
                      std::isfinite(b.x + b.w) && std::isfinite(b.y + b.h);
        }
        if (present != static_cast<bool>(present_[i])) {
            present_[i] = present;
            dirty = true;
        }
    }
    if (dirty) RebuildGrid();
    gridDirty_ = false;
}

void PhysicsWorld::RebuildGrid()
{
    cellItems_.clear();
    large_.clear();
    std::size_t count = 0;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (!present_[i]) continue;
        const Rect& b = colliders_[i]->worldBounds_;
        x0 = std::min(x0, b.x);
        y0 = std::min(y0, b.y);
        x1 = std::max(x1, b.x + b.w);
        y1 = std::max(y1, b.y + b.h);
        ++count;
    }
    if (count == 0) {
        cols_ = rows_ = 0;
        cellStart_.assign(1, 0);
        return;
    }
    gridArea_ = {x0, y0, x1 - x0, y1 - y0};
    // About two cells per collider, shaped like the area, at most 64 x 64.
    float cells = std::clamp(static_cast<float>(count) * 2, 1.0f, 4096.0f);
    // For example, 8 colliders over 40 x 10 ask for 16 cells at aspect 4, giving 8 columns and 2
    // rows of 5 x 5 cells. An area with no width or height gets a substitute aspect and a cell
    // size of 1, which avoids dividing by zero.
    float aspect = gridArea_.h > 0 ? gridArea_.w / gridArea_.h : 1.0f;
    if (gridArea_.w <= 0) aspect = 1.0f / 64;
    cols_ = std::clamp(static_cast<int>(std::lround(std::sqrt(cells * aspect))), 1, 64);
    rows_ = std::clamp(static_cast<int>(std::lround(cells / cols_)), 1, 64);
    cellW_ = gridArea_.w > 0 ? gridArea_.w / cols_ : 1.0f;
    cellH_ = gridArea_.h > 0 ? gridArea_.h / rows_ : 1.0f;

    auto cellRange = [&](const Rect& b, int& cx0, int& cy0, int& cx1, int& cy1) {
        // The far edge of the area computes to cols_ or rows_, one past the last cell; the clamp
        // pulls it back in.
        cx0 = std::clamp(static_cast<int>((b.x - x0) / cellW_), 0, cols_ - 1);
        cx1 = std::clamp(static_cast<int>((b.x + b.w - x0) / cellW_), 0, cols_ - 1);
        cy0 = std::clamp(static_cast<int>((b.y - y0) / cellH_), 0, rows_ - 1);
        cy1 = std::clamp(static_cast<int>((b.y + b.h - y0) / cellH_), 0, rows_ - 1);
    };
    std::size_t cellCount = static_cast<std::size_t>(cols_) * rows_;
    // A collider covering more cells than this goes into large_ once instead of being listed in
    // each cell. A 32 x 32 grid gives 256; grids of up to 64 cells use 16.
    std::size_t largeLimit = std::max<std::size_t>(16, cellCount / 4);
    std::vector<std::uint32_t> counts(cellCount + 1, 0);
    // Two passes: count per cell, then fill, so each cell's list is ascending and contiguous.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            if (!present_[i]) continue;
            int cx0, cy0, cx1, cy1;
            cellRange(colliders_[i]->worldBounds_, cx0, cy0, cx1, cy1);
            std::size_t covered = static_cast<std::size_t>(cx1 - cx0 + 1) * (cy1 - cy0 + 1);
            if (covered > largeLimit) {
                if (pass == 0) large_.push_back(static_cast<std::uint32_t>(i));
                continue;
            }
            for (int cy = cy0; cy <= cy1; ++cy)
                for (int cx = cx0; cx <= cx1; ++cx) {
                    std::size_t cell = static_cast<std::size_t>(cy) * cols_ + cx;
                    if (pass == 0)
                        ++counts[cell + 1];
                    else
                        cellItems_[counts[cell]++] = static_cast<std::uint32_t>(i);
                }
        }
        if (pass == 0) {
            // Turns counts into start offsets: cells holding 2, 0 and 3 items go from 0, 2, 0, 3
            // to 0, 2, 2, 5. cellStart_ must be copied now, since the second pass advances counts
            // as write positions.
            for (std::size_t k = 0; k < cellCount; ++k) counts[k + 1] += counts[k];
            cellStart_ = counts;
            cellItems_.resize(counts[cellCount]);
        }
    }
}

void PhysicsWorld::SortByDepth(std::vector<Collider*>& hits) const
{
    // Candidates arrive in creation order; a stable sort by z keeps it among equal depths.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Collider* a, const Collider* b) { return a->worldZ_ < b->worldZ_; });
}

void PhysicsWorld::OverlapPointAll(Vec2 p, std::vector<Collider*>& out)
{
    out.clear();
    Sync();
    if (cols_ == 0 || !gridArea_.Contains(p)) return;
    int cx = std::clamp(static_cast<int>((p.x - gridArea_.x) / cellW_), 0, cols_ - 1);
    int cy = std::clamp(static_cast<int>((p.y - gridArea_.y) / cellH_), 0, rows_ - 1);
    // With 8 columns and 5 x 5 cells, a point at offset (12, 7) from the area's corner lands in
    // column 2, row 1, which is cell 10.
    std::size_t cell = static_cast<std::size_t>(cy) * cols_ + cx;
    auto first = cellItems_.begin() + cellStart_[cell], last = cellItems_.begin() + cellStart_[cell + 1];
    candidates_.clear();
    // Both lists are ascending and share no index, so the merge yields each candidate once in
    // creation order, as SortByDepth expects.
    std::merge(first, last, large_.begin(), large_.end(), std::back_inserter(candidates_));
    for (std::uint32_t i : candidates_) {
        Collider* c = colliders_[i];
        if (c->worldBounds_.Contains(p) && geom::InsideRings(c->worldRings_, p, c->fillRule()))
            out.push_back(c);
    }
    SortByDepth(out);
}

std::vector<Collider*> PhysicsWorld::OverlapPointAll(Vec2 p)
{
    std::vector<Collider*> out;
    OverlapPointAll(p, out);
    return out;
}

Collider* PhysicsWorld::OverlapPoint(Vec2 p)
{
    auto hits = OverlapPointAll(p);
    return hits.empty() ? nullptr : hits.front();
}

std::vector<RaycastHit2D> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance)
{
    std::vector<RaycastHit2D> out;
    float len = direction.Length();
    if (len == 0 || distance <= 0) {
        for (auto* c : OverlapPointAll(origin)) out.push_back({c, origin, 0});
        return out;
    }
    Sync();
    if (cols_ == 0) return out;
    Vec2 dir = direction / len;
    // An infinite length times a zero component of dir would give NaN, so a finite reach is worked
    // out instead.
    if (!std::isfinite(distance)) {
        // Far enough to leave every collider behind.
        Vec2 far{std::max(std::abs(gridArea_.x - origin.x), std::abs(gridArea_.x + gridArea_.w - origin.x)),
                 std::max(std::abs(gridArea_.y - origin.y), std::abs(gridArea_.y + gridArea_.h - origin.y))};
        distance = far.Length() + 1;
    }
    Vec2 delta = dir * distance;
    Vec2 end = origin + delta;
    Rect seg{std::min(origin.x, end.x), std::min(origin.y, end.y), std::abs(delta.x), std::abs(delta.y)};
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        if (!present_[i]) continue;
        Collider* c = colliders_[i];
        if (!c->worldBounds_.Overlaps(seg)) continue;
        if (c->worldBounds_.Contains(origin) && geom::InsideRings(c->worldRings_, origin, c->fillRule())) {
            out.push_back({c, origin, 0});
            continue;
        }
        // Starts above any valid fraction, so an unchanged value means a miss. SegmentHit returns
        // a fraction of delta: 0.25 on a ray of length 8 is a hit at distance 2.
        float best = 2;
        for (auto& ring : c->worldRings_)
            for (std::size_t k = 0; k < ring.size(); ++k) {
                float t = geom::SegmentHit(origin, delta, ring[k], ring[(k + 1) % ring.size()]);
                if (t >= 0 && t < best) best = t;
            }
        if (best <= 1) out.push_back({c, origin + delta * best, best * distance});
    }
    // Equal distances fall back to z, then to creation order through the stable sort.
    std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->worldZ_ < b.collider->worldZ_;
    });
    return out;
}

bool PhysicsWorld::IsTouching(const Collider& a, const Collider& b)
{
    if (&a == &b || a.world_ != this || b.world_ != this) return false;
    // A collider enabled since the last step does not touch yet, and one disabled since then no
    // longer does.
    if (!a.inLastStep_ || !b.inLastStep_ || !a.isActiveAndEnabled() || !b.isActiveAndEnabled()) return false;
    // worldRings() refreshes the collider, so both calls must come before worldBounds_ is read
    // below.
    const auto& ra = a.worldRings();
    const auto& rb = b.worldRings();
    return geom::AreasTouch(ra, a.fillRule(), a.worldBounds_, rb, b.fillRule(), b.worldBounds_);
}

}  // namespace ink
