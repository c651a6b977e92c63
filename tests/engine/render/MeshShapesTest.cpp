#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/MeshShapes.h"

using namespace ink;

namespace {

// The most opaque alpha any triangle of `m` gives at `p` (colours interpolated across it); -1 where
// no triangle covers the point.
float AlphaAt(const Mesh& m, Vec2 p)
{
    float best = -1;
    const std::vector<Color> colours = m.Colors();
    for (std::size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const uint32_t ia = m.indices[i], ib = m.indices[i + 1], ic = m.indices[i + 2];
        const Vec2 a = m.positions[ia], b = m.positions[ib], c = m.positions[ic];
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        if (std::abs(area) < 1e-9f) continue;
        const float wa = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
        const float wb = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
        const float wc = 1 - wa - wb;
        if (wa < -1e-5f || wb < -1e-5f || wc < -1e-5f) continue;
        best = std::max(best, wa * colours[ia].a + wb * colours[ib].a + wc * colours[ic].a);
    }
    return best;
}

}  // namespace

TEST(MeshShapes, ARoundedRimCoversOnlyTheBandInsideTheEdge)
{
    // A 200 x 100 card at (0, 0), corners of 20, an outline 6 wide whose edges fade across 1.
    const Rect card{0, 0, 200, 100};
    const Mesh rim = MakeRoundedRimMesh(card, 20, 6, 8, 1, Color{0, 0, 0, 1});
    struct Case
    {
        const char* where;
        Vec2 at;
        float alpha;  // -1: nothing drawn there
    };
    const Case cases[] = {
        {"middle of the band, left side", {3, 50}, 1},
        {"middle of the band, top side", {100, 97}, 1},
        {"on the band at the corner's diagonal", {20 - 17 * 0.7071f, 20 - 17 * 0.7071f}, 1},
        {"the card's middle", {100, 50}, -1},
        {"just inside the band", {8, 50}, -1},
        {"outside the card", {-2, 50}, -1},
        {"the square corner the rounding cuts off", {1, 1}, -1},
        {"on the outer edge: half faded", {0, 50}, 0.5f},
    };
    for (const Case& c : cases) {
        const float got = AlphaAt(rim, c.at);
        if (c.alpha < 0)
            EXPECT_LT(got, 0.01f) << c.where;
        else
            EXPECT_NEAR(got, c.alpha, 0.05f) << c.where;
    }
}

TEST(MeshShapes, ARimWiderThanItsCornersHasSquareInnerCorners)
{
    // Corners of 4 and a band of 10: inside the band the corner is square, so a point 7 in from
    // both sides near the corner is on the outline, and one 12 in is inside the card's face.
    const Mesh rim = MakeRoundedRimMesh({0, 0, 100, 100}, 4, 10, 4, 1, Color{0, 0, 0, 1});
    EXPECT_NEAR(AlphaAt(rim, {7, 7}), 1, 0.05f);
    EXPECT_NEAR(AlphaAt(rim, {7, 50}), 1, 0.05f);
    EXPECT_LT(AlphaAt(rim, {12, 12}), 0.01f);
    EXPECT_TRUE(MakeRoundedRimMesh({0, 0, 0, 10}, 4, 2, 4, 1, Color{0, 0, 0, 1}).empty());
}
