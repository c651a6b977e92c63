#pragma once
// The 2D collision world of a runtime: every collider registers here when first enabled. Queries
// see only colliders that are enabled and on active objects, with their current world shapes.
//
// Order of results: ascending world z (nearer the camera first, as the camera looks along +z),
// then creation order of the collider components (a template copy's colliders are created in
// hierarchy order). Ray hits come by distance first, then in that order.
//
// Touching: IsTouching answers for colliders that were enabled and active at the last physics
// step (contacts exist only after a step, so a collider switched on this frame touches nothing
// until the next step), comparing their current shapes.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"

namespace ink {

class Collider;
class Runtime;

struct RaycastHit2D
{
    Collider* collider = nullptr;
    Vec2 point;          // where the ray enters the shape (the origin when it starts inside)
    float distance = 0;  // from the origin, world units
};

class PhysicsWorld
{
  public:
    PhysicsWorld() = default;
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The runtime's collision world, made on first use (a collider's first enabling, a query) and
    // stepped by the runtime from then on, at every fixed physics step.
    static PhysicsWorld& Of(Runtime& runtime);

    // One fixed step: records which colliders take part in contacts and refreshes their shapes.
    void Step(float fixedDt);
    long stepCount() const { return stepCount_; }

    // Every collider containing the world point, in the order above.
    std::vector<Collider*> OverlapPointAll(Vec2 worldPoint);
    void OverlapPointAll(Vec2 worldPoint, std::vector<Collider*>& out);  // reuses out's storage
    // The first of OverlapPointAll, or nullptr.
    Collider* OverlapPoint(Vec2 worldPoint);

    // Colliders met by the ray within `distance`, nearest first. A zero direction is a point
    // query: the same colliders as OverlapPointAll, in the same order, at distance 0.
    std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction,
                                         float distance = std::numeric_limits<float>::infinity());

    bool IsTouching(const Collider& a, const Collider& b);

    // Registered colliders (enabled or not) in creation order.
    const std::vector<Collider*>& colliders() const { return colliders_; }

  private:
    friend class Collider;
    void Register(Collider& c);
    void Unregister(Collider& c);
    // Brings shape caches and the grid up to date with the scene.
    void Sync();
    void RebuildGrid();
    void SortByDepth(std::vector<Collider*>& hits) const;

    std::vector<Collider*> colliders_;
    std::vector<char> present_;  // per collider: enabled, active and with a shape at the last Sync
    bool gridDirty_ = true;
    long stepCount_ = 0;

    // Uniform grid over the present colliders' bounds. Each cell lists the indices (ascending) of
    // the colliders whose bounds cover it; colliders covering much of the grid sit in `large_`.
    Rect gridArea_;
    int cols_ = 0, rows_ = 0;
    float cellW_ = 1, cellH_ = 1;
    std::vector<std::uint32_t> cellStart_, cellItems_, large_;
    std::vector<std::uint32_t> candidates_;
};

}  // namespace ink
