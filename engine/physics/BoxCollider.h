#pragma once
// A rectangle of `size` centred on `offset` in local space (turns and scales with the object).
#include "engine/physics/Collider.h"

namespace ink {

class BoxCollider final : public Collider
{
    INK_COMPONENT(BoxCollider)
  public:
    geom::FillRule fillRule() const override { return geom::FillRule::AnyRing; }

    Vec2 size() const { return size_; }
    Vec2 offset() const { return offset_; }
    void SetSize(Vec2 s);
    void SetOffset(Vec2 o);

  protected:
    void BuildLocalRings(std::vector<geom::Ring>& out) const override;

  private:
    Vec2 size_{1, 1};
    Vec2 offset_;
};

}  // namespace ink
