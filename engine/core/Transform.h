#pragma once
// Position, rotation about the view axis (degrees) and scale, relative to the parent. The world
// matrix is cached and invalidated for the whole subtree when anything above it changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ink {

class Transform final : public Component
{
    INK_COMPONENT(Transform)
  public:
    Transform() = default;
    Transform(const Transform& other);

    Vec3 localPosition() const { return localPosition_; }
    float localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec3 s);

    // World space. z adds up along the parents and is not scaled.
    Vec3 position() const;
    float rotation() const;
    Vec2 lossyScale() const;
    void SetPosition(Vec3 p);
    void SetRotation(float degrees);

    // Where the screen's shape moves the object from where its parent and its local position put
    // it: a translation in the parent's world units, added after the parent's transform (the
    // interface's anchoring sets it; see engine/ui/ScreenAnchor.h). Local positions, and tweens
    // of them, leave it alone; world positions include it.
    Vec2 layoutShift() const { return layoutShift_; }
    void SetLayoutShift(Vec2 shift);

    const Affine2& LocalToWorld() const;
    // Position, rotation and scale as a matrix into the parent's space (without the layout shift).
    const Affine2& LocalMatrix() const;
    Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

    Transform* parent() const;
    int childCount() const;
    Transform& GetChild(int index) const;  // throws std::out_of_range
    void SetParent(Transform* parent, bool worldPositionStays = true);

    // Bumped whenever the world matrix of this transform may have changed.
    unsigned version() const { return version_; }
    void Invalidate();  // marks this subtree's cached world matrices stale

  private:
    float WorldZ() const;
    Vec3 localPosition_{0, 0, 0};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Vec2 layoutShift_{0, 0};
    mutable Affine2 world_;
    mutable Affine2 local_;  // kept apart so a moving parent costs its children no trigonometry
    mutable bool dirty_ = true;
    mutable bool localDirty_ = true;
    mutable float worldZ_ = 0;  // refreshed with world_
    unsigned version_ = 0;
};

}  // namespace ink
