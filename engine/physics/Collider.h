#pragma once
// Base of the 2D colliders. A collider's shape is given in its object's local space; the world
// shape (vertices and bounds) is cached and rebuilt when the object's transform or the shape
// changes. Disabled colliders and colliders on inactive objects are never reported by queries.
// Trigger colliders are reported like any other; isTrigger only marks them for game code.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/Geometry.h"

namespace ink {

class PhysicsWorld;

class Collider : public Component
{
  public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;

    // World-space bounding box of the shape (empty at the origin when there is no shape).
    Rect bounds() const;
    // The world point lies inside the shape.
    bool OverlapPoint(Vec2 worldPoint) const;
    // Both colliders took part in the last physics step and their shapes share a point now.
    bool IsTouching(const Collider& other) const;

    // The world shape: closed rings of world vertices, combined by fillRule().
    const std::vector<geom::Ring>& worldRings() const;
    virtual geom::FillRule fillRule() const = 0;

    // Creation order, the tie-break of every query's ordering.
    std::uint64_t creationOrder() const { return creationOrder_; }
    // World z of the object when the shape was last refreshed.
    float worldZ() const;

  protected:
    // The shape in local space, as rings (at least three vertices each are kept).
    virtual void BuildLocalRings(std::vector<geom::Ring>& out) const = 0;
    // Call after changing the shape so that the world cache is rebuilt.
    void ShapeChanged() { ++shapeVersion_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    // Rebuilds the world cache when stale; true when it changed.
    bool Refresh() const;

    std::uint64_t creationOrder_;
    unsigned shapeVersion_ = 0;
    PhysicsWorld* world_ = nullptr;
    bool inLastStep_ = false;  // enabled and active at the last physics step

    mutable std::vector<geom::Ring> localRings_;  // rebuilt only when the shape changes
    mutable unsigned localShapeVersion_ = 0;
    mutable bool localValid_ = false;
    mutable std::vector<geom::Ring> worldRings_;
    mutable Rect worldBounds_;
    mutable float worldZ_ = 0;
    mutable bool cacheValid_ = false;
    mutable unsigned cachedTransformVersion_ = 0;
    mutable unsigned cachedShapeVersion_ = 0;
};

}  // namespace ink
