/*
 * Keeps each collider's world-space rings, bounds and depth cached behind version numbers, so the
 * getters can call Refresh freely and pay for a rebuild just after a change. The first OnEnable
 * enters the collider into its runtime's physics world, where it stays, even while disabled, until
 * the destructor takes it out.
 */
#include "engine/physics/Collider.h"

#include <atomic>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace ink {
namespace {
std::uint64_t NextCreationOrder()
{
    // Atomic, so colliders created on different threads still get distinct numbers.
    static std::atomic<std::uint64_t> next{0};
    return next++;
}
}  // namespace

Collider::Collider() : creationOrder_(NextCreationOrder()) {}

// A copy is a new collider: its own creation order, not yet known to any world.
Collider::Collider(const Collider& other)
    : Component(other), isTrigger(other.isTrigger), creationOrder_(NextCreationOrder())
{
}

Collider::~Collider()
{
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable()
{
    if (!world_) {
        world_ = &PhysicsWorld::Of(runtime());
        world_->Register(*this);
    }
}

void Collider::OnDisable()
{
    // IsTouching reads this mark, so a collider switched off and on again touches nothing until
    // the next physics step sets it.
    inLastStep_ = false;
}

bool Collider::Refresh() const
{
    unsigned tv = transform().version();
    // Movement alone redoes just the world copy; the local rings below are rebuilt on first use or
    // when shapeVersion_ has changed.
    if (cacheValid_ && tv == cachedTransformVersion_ && shapeVersion_ == cachedShapeVersion_) return false;
    if (!localValid_ || localShapeVersion_ != shapeVersion_) {
        localRings_.clear();
        BuildLocalRings(localRings_);
        std::erase_if(localRings_, [](const geom::Ring& r) { return r.size() < 3; });
        localShapeVersion_ = shapeVersion_;
        localValid_ = true;
    }
    // Transform in place: a moving object reuses its vertex storage every frame.
    const Affine2& m = transform().LocalToWorld();
    worldRings_.resize(localRings_.size());
    for (std::size_t i = 0; i < localRings_.size(); ++i) {
        const geom::Ring& from = localRings_[i];
        geom::Ring& to = worldRings_[i];
        to.resize(from.size());
        for (std::size_t k = 0; k < from.size(); ++k) to[k] = m.Apply(from[k]);
    }
    worldBounds_ = geom::BoundsOf(worldRings_);
    worldZ_ = transform().position().z;
    cacheValid_ = true;
    cachedTransformVersion_ = tv;
    cachedShapeVersion_ = shapeVersion_;
    return true;
}

const std::vector<geom::Ring>& Collider::worldRings() const
{
    Refresh();
    return worldRings_;
}

Rect Collider::bounds() const
{
    Refresh();
    return worldBounds_;
}

float Collider::worldZ() const
{
    Refresh();
    return worldZ_;
}

bool Collider::OverlapPoint(Vec2 p) const
{
    Refresh();
    // The box test rejects far points before the costlier ring test.
    return worldBounds_.Contains(p) && geom::InsideRings(worldRings_, p, fillRule());
}

bool Collider::IsTouching(const Collider& other) const
{
    if (!world_) return false;
    return world_->IsTouching(*this, other);
}

}  // namespace ink
