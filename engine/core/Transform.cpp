/*
 * Stores an object's placement relative to its parent and works out the world placement only when
 * asked. The local setters mark the whole subtree stale, and the next world query rebuilds the
 * matrix, refreshing stale ancestors first by recursion. The world setters convert to local values
 * and go through the local setters.
 */
#include "engine/core/Transform.h"

#include <stdexcept>

#include "engine/core/SceneObject.h"

namespace ink {

// Caches, dirty flags and version keep their defaults, so a copy starts stale and computes its
// world matrix under its own parent.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_),
      layoutShift_(other.layoutShift_)
{
}

void Transform::Invalidate()
{
    dirty_ = true;
    ++version_;
    // Descends even if this transform was already stale, so version() changes throughout the
    // subtree on every call.
    for (auto* child : gameObject().children()) child->transform().Invalidate();
}

void Transform::SetLocalPosition(Vec3 p)
{
    localPosition_ = p;
    localDirty_ = true;
    Invalidate();
}
void Transform::SetLocalRotation(float degrees)
{
    localRotation_ = degrees;
    localDirty_ = true;
    Invalidate();
}
void Transform::SetLocalScale(Vec3 s)
{
    localScale_ = s;
    localDirty_ = true;
    Invalidate();
}

void Transform::SetLayoutShift(Vec2 shift)
{
    // An unchanged shift keeps the subtree's caches valid.
    if (shift.x == layoutShift_.x && shift.y == layoutShift_.y) return;
    layoutShift_ = shift;
    Invalidate();
}

const Affine2& Transform::LocalMatrix() const
{
    if (localDirty_) {
        local_ = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
        localDirty_ = false;
    }
    return local_;
}

const Affine2& Transform::LocalToWorld() const
{
    if (dirty_) {
        LocalMatrix();
        Transform* p = parent();
        if (p) {
            world_ = p->LocalToWorld() * local_;
            // Must follow p->LocalToWorld(), which brings the parent's worldZ_ up to date.
            worldZ_ = p->worldZ_ + localPosition_.z;
        } else {
            world_ = local_;
            worldZ_ = localPosition_.z;
        }
        world_.tx += layoutShift_.x;
        world_.ty += layoutShift_.y;
        dirty_ = false;
    }
    return world_;
}

float Transform::WorldZ() const
{
    LocalToWorld();
    return worldZ_;
}

Vec3 Transform::position() const
{
    const Affine2& m = LocalToWorld();
    return {m.tx, m.ty, worldZ_};
}

float Transform::rotation() const
{
    Transform* p = parent();
    // A plain sum, not wrapped: 270 under a parent at 180 gives 450.
    return localRotation_ + (p ? p->rotation() : 0.0f);
}

Vec2 Transform::lossyScale() const
{
    Transform* p = parent();
    Vec2 s{localScale_.x, localScale_.y};
    if (!p) return s;
    Vec2 ps = p->lossyScale();
    return {s.x * ps.x, s.y * ps.y};
}

void Transform::SetPosition(Vec3 p)
{
    Transform* par = parent();
    // LocalToWorld adds the shift last, so it comes off first. With an unrotated parent at x 10,
    // scale 2, and a shift of 3, target 20 becomes 17, then local 3.5.
    const Vec2 at = p.xy() - layoutShift_;
    if (!par) {
        SetLocalPosition({at.x, at.y, p.z});
        return;
    }
    Vec2 local = par->InverseTransformPoint(at);
    SetLocalPosition({local.x, local.y, p.z - par->WorldZ()});
}

void Transform::SetRotation(float degrees)
{
    Transform* par = parent();
    SetLocalRotation(par ? degrees - par->rotation() : degrees);
}

Transform* Transform::parent() const
{
    SceneObject* p = gameObject().parent();
    return p ? &p->transform() : nullptr;
}

int Transform::childCount() const
{
    return gameObject().childCount();
}
Transform& Transform::GetChild(int index) const
{
    return gameObject().GetChild(index).transform();
}
void Transform::SetParent(Transform* parent, bool worldPositionStays)
{
    gameObject().SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

}  // namespace ink
