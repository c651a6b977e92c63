/*
 * Builds a box as one four-cornered ring around its offset; a size of zero or less on either axis
 * gives no ring, hence no shape.
 */
#include "engine/physics/BoxCollider.h"

namespace ink {

void BoxCollider::SetSize(Vec2 s)
{
    size_ = s;
    ShapeChanged();
}

void BoxCollider::SetOffset(Vec2 o)
{
    offset_ = o;
    ShapeChanged();
}

void BoxCollider::BuildLocalRings(std::vector<geom::Ring>& out) const
{
    if (size_.x <= 0 || size_.y <= 0) return;
    Vec2 h = size_ * 0.5f;
    Vec2 c = offset_;
    out.push_back(
        {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
}

}  // namespace ink
