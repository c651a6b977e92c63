#include "engine/render/UIRect.h"

#include "engine/core/Transform.h"

namespace ink {

std::array<Vec2, 4> UIRect::WorldCorners() const
{
    const Affine2& m = transform().LocalToWorld();
    float x0 = -pivot.x * size.x, y0 = -pivot.y * size.y;
    float x1 = x0 + size.x, y1 = y0 + size.y;
    return {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
}

bool UIRect::ContainsCanvasPoint(Vec2 p) const
{
    auto c = WorldCorners();
    // Inside a convex quad: the same side of all four edges (either winding).
    int pos = 0, neg = 0;
    for (int i = 0; i < 4; ++i) {
        float s = Cross(c[(i + 1) % 4] - c[i], p - c[i]);
        if (s > 0) ++pos;
        if (s < 0) ++neg;
    }
    return pos == 0 || neg == 0;
}

}  // namespace ink
