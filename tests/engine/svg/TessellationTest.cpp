// Fill triangles (areas, holes, winding rules) and stroke meshes (coverage, joins, caps, fringe).
#include <gtest/gtest.h>

#include "engine/svg/Svg.h"
#include "tests/engine/svg/SvgTestUtil.h"

namespace ink::svg {
namespace {

using testing::AlphaAt;
using testing::MeshArea;
using testing::PolygonArea;

using Contours = std::vector<std::vector<Vec2>>;

const std::vector<Vec2> kSquare10{{0, 0}, {10, 0}, {10, 10}, {0, 10}};  // counter-clockwise
// It measures 6 x 6, so cutting it out of the 10 x 10 square leaves 100 - 36 = 64.
const std::vector<Vec2> kHoleCw{{2, 2}, {2, 8}, {8, 8}, {8, 2}};        // clockwise
const std::vector<Vec2> kHoleCcw{{2, 2}, {8, 2}, {8, 8}, {2, 8}};       // same direction as the square

// ASSERT failures return from this helper only, so the calling test carries on with the mesh. With
// the two sizes equal, an index that is in range for positions is in range for colorIndex too.
void ExpectValid(const Mesh& m)
{
    ASSERT_EQ(m.positions.size(), m.colorIndex.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
}

TEST(Fill, TriangleAreasSumToThePolygonArea)
{
    // The notch at (5,3) takes a triangle of 10 x 7 / 2 = 35 out of the square, leaving 65. A
    // triangulation that filled the notch would come out at 100.
    const std::vector<Vec2> concave{{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}};
    for (const auto& poly : {kSquare10, concave}) {
        Mesh m = TessellateFill({poly}, FillRule::NonZero, Color{1, 0, 0, 1});
        ExpectValid(m);
        EXPECT_NEAR(MeshArea(m), PolygonArea(poly), 1e-3);
    }
}

struct HoleCase
{
    const char* name;
    std::vector<Vec2> hole;
    FillRule rule;
    float area;
    bool centreCovered;
};
// GoogleTest finds this overload through the namespace of HoleCase and prints the case's name in
// place of its raw bytes.
void PrintTo(const HoleCase& c, std::ostream* os)
{
    *os << c.name;
}

class FillHoles : public ::testing::TestWithParam<HoleCase>
{
};

TEST_P(FillHoles, FollowTheWindingRule)
{
    const HoleCase& c = GetParam();
    Mesh m = TessellateFill({kSquare10, c.hole}, c.rule, Color::White());
    ExpectValid(m);
    EXPECT_NEAR(MeshArea(m), c.area, 1e-3) << c.name;
    // (5,5) lies in the middle of the hole. These tests take a negative AlphaAt to mean that no
    // triangle covers the point, as opposed to 0 for a covered but transparent one.
    EXPECT_EQ(AlphaAt(m, {5, 5}) > 0, c.centreCovered) << c.name;
    // (1,1) lies between the two contours, so it has to be filled whatever the rule does with the
    // hole.
    EXPECT_GT(AlphaAt(m, {1, 1}), 0) << c.name;
}

// Inside the hole, opposite windings add up to 1 - 1 = 0, which is empty under both rules. Equal
// windings add up to 2: not zero, so NonZero fills the hole and the area is 100, but even, so
// EvenOdd leaves it open at 64.
INSTANTIATE_TEST_SUITE_P(
    Rules, FillHoles,
    ::testing::Values(HoleCase{"opposite winding, nonzero", kHoleCw, FillRule::NonZero, 64, false},
                      HoleCase{"same winding, nonzero", kHoleCcw, FillRule::NonZero, 100, true},
                      HoleCase{"opposite winding, evenodd", kHoleCw, FillRule::EvenOdd, 64, false},
                      HoleCase{"same winding, evenodd", kHoleCcw, FillRule::EvenOdd, 64, false}));

TEST(Fill, SelfIntersectingStarDiffersByRule)
{
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        // Steps of 144 degrees are two fifths of a turn, so the edges join every second point of a
        // pentagon and cross each other. The outline goes twice around the centre and once around
        // each tip.
        float a = DegToRad(90 + i * 144.0f);
        star.push_back({10 * std::cos(a), 10 * std::sin(a)});
    }
    Mesh nonzero = TessellateFill({star}, FillRule::NonZero, Color::White());
    Mesh evenodd = TessellateFill({star}, FillRule::EvenOdd, Color::White());
    ExpectValid(nonzero);
    ExpectValid(evenodd);
    EXPECT_GT(AlphaAt(nonzero, {0, 0}), 0);
    EXPECT_LT(AlphaAt(evenodd, {0, 0}), 0);
    EXPECT_GT(AlphaAt(evenodd, {0, 8}), 0);  // a point of the star is in both
    // The rules differ by the central pentagon. Its corners are about 3.8 from the centre, which
    // gives it an area near 35, so a margin of 10 leaves ample room.
    EXPECT_GT(MeshArea(nonzero), MeshArea(evenodd) + 10);
}

TEST(Fill, SeparateContoursAndColours)
{
    std::vector<Vec2> other{{20, 0}, {24, 0}, {24, 4}, {20, 4}};
    Color c{0.2f, 0.4f, 0.6f, 0.5f};
    Mesh m = TessellateFill({kSquare10, other}, FillRule::NonZero, c);
    // The two squares don't touch, so their areas add up: 100 + 16.
    EXPECT_NEAR(MeshArea(m), 116, 1e-3);
    for (const Color& v : m.Colors()) EXPECT_EQ(v, c);
    // Two points enclose no area, and neither does an empty list; both must give an empty mesh.
    EXPECT_TRUE(TessellateFill({{{0, 0}, {1, 1}}}, FillRule::NonZero, c).empty());
    EXPECT_TRUE(TessellateFill({}, FillRule::NonZero, c).empty());
}

// --- strokes ---------------------------------------------------------------------------------

constexpr float kFringe = 0.5f;

// Strokes every contour with the same closed flag and with the fixed fringe that the probe points
// below are chosen for. The default colour is opaque, so AlphaAt then reads directly as coverage.
Mesh Stroke(const Contours& c, bool closed, StrokeStyle style, Color color = Color{0, 0, 0, 1})
{
    Mesh m = TessellateStroke(c, std::vector<bool>(c.size(), closed), style, color, kFringe, 0.05f);
    ExpectValid(m);
    return m;
}

TEST(StrokeMesh, CoversTheLineAndHasATransparentFringe)
{
    Color ink{0.1f, 0.2f, 0.3f, 0.8f};
    Mesh m = Stroke({{{0, 0}, {10, 0}}}, false, {2, LineJoin::Miter, LineCap::Butt, 4}, ink);
    // Inside the stroke: full colour; near the edge: partly; beyond the fringe: nothing.
    EXPECT_NEAR(AlphaAt(m, {5, 0}), ink.a, 1e-4);
    EXPECT_NEAR(AlphaAt(m, {0.5f, 0.7f}), ink.a, 1e-4);
    // A width of 2 puts the edge at y = 1. A fringe of 0.5 centred there runs from 0.75 to 1.25,
    // so 0.7 has full colour, 1.3 has none and the edge itself is about half covered.
    float edge = AlphaAt(m, {5, 1.0f});
    EXPECT_GT(edge, 0.2f * ink.a);
    EXPECT_LT(edge, 0.8f * ink.a);
    EXPECT_LT(AlphaAt(m, {5, 1.3f}), 0);
    EXPECT_LT(AlphaAt(m, {-0.6f, 0}), 0);
    int transparent = 0;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        // Transparent vertices keep the ink's red, so blending towards them changes the alpha and
        // not the hue.
        EXPECT_EQ(m.ColorAt(i).r, ink.r);
        if (m.ColorAt(i).a == 0) {
            ++transparent;
            // Fringe vertices lie outside the stroke's edge.
            bool outside =
                std::fabs(m.positions[i].y) > 1.0f || m.positions[i].x < 0 || m.positions[i].x > 10;
            EXPECT_TRUE(outside) << m.positions[i].x << "," << m.positions[i].y;
        } else {
            // A vertex has either full or zero alpha; the partial values come from interpolating
            // across the fringe triangles.
            EXPECT_EQ(m.ColorAt(i).a, ink.a);
        }
    }
    // Without this count, a mesh with no fringe at all would pass the loop above.
    EXPECT_GE(transparent, 4);
}

struct JoinCase
{
    const char* name;
    LineJoin join;
    float miterLimit;
    Vec2 probe;
    bool covered;
};
void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << c.name;
}

class StrokeJoins : public ::testing::TestWithParam<JoinCase>
{
};

// A closed square 0..10 stroked 4 wide: at the corner (0,0) the outside corner (-2,-2) is
// filled by a miter, cut by a bevel (x + y = -2) and rounded by a round join (radius 2).
TEST_P(StrokeJoins, ShapeTheOutsideCorner)
{
    const JoinCase& c = GetParam();
    Mesh m = Stroke({kSquare10}, true, {4, c.join, LineCap::Butt, c.miterLimit});
    // 0.99 asks for full coverage, so a probe that falls in the fringe counts as not covered.
    EXPECT_EQ(AlphaAt(m, c.probe) >= 0.99f, c.covered) << c.name << " alpha " << AlphaAt(m, c.probe);
    // The stroke reaches 2 to either side of the outline; these two probes check the outer and the
    // inner half away from the corners.
    EXPECT_NEAR(AlphaAt(m, {5, -1}), 1, 1e-4) << c.name;
    EXPECT_NEAR(AlphaAt(m, {1, 5}), 1, 1e-4) << c.name;
    EXPECT_LT(AlphaAt(m, {5, 5}), 0) << c.name;  // the inside of the outline stays empty
}

INSTANTIATE_TEST_SUITE_P(
    Joins, StrokeJoins,
    ::testing::Values(JoinCase{"miter fills the corner", LineJoin::Miter, 4, {-1.6f, -1.6f}, true},
                      JoinCase{"miter over its limit bevels", LineJoin::Miter, 1.2f, {-1.6f, -1.6f}, false},
                      JoinCase{"bevel cuts the corner", LineJoin::Bevel, 4, {-1.6f, -1.6f}, false},
                      JoinCase{"bevel keeps the near corner", LineJoin::Bevel, 4, {-0.6f, -0.6f}, true},
                      JoinCase{"round keeps the arc", LineJoin::Round, 4, {-1.15f, -1.15f}, true},
                      JoinCase{"round cuts beyond the arc", LineJoin::Round, 4, {-1.6f, -1.6f}, false}));

struct CapCase
{
    LineCap cap;
    bool coversBeyondEnd;
    bool coversCorner;
};
void PrintTo(const CapCase& c, std::ostream* os)
{
    *os << "cap " << static_cast<int>(c.cap);
}

class StrokeCaps : public ::testing::TestWithParam<CapCase>
{
};

TEST_P(StrokeCaps, ExtendTheEnds)
{
    const CapCase& c = GetParam();
    // Half the width is 2, so a cap reaches x = 12 at most. (11.6,1.6) is 2.26 from the end point:
    // inside a square cap, outside a round one. (13,0) is beyond both.
    Mesh m = Stroke({{{0, 0}, {10, 0}}}, false, {4, LineJoin::Miter, c.cap, 4});
    EXPECT_EQ(AlphaAt(m, {11.5f, 0}) >= 0.99f, c.coversBeyondEnd);
    EXPECT_EQ(AlphaAt(m, {-1.5f, 0}) >= 0.99f, c.coversBeyondEnd);
    EXPECT_EQ(AlphaAt(m, {11.6f, 1.6f}) >= 0.99f, c.coversCorner);
    EXPECT_LT(AlphaAt(m, {13, 0}), 0);
}

INSTANTIATE_TEST_SUITE_P(Caps, StrokeCaps,
                         ::testing::Values(CapCase{LineCap::Butt, false, false},
                                           CapCase{LineCap::Square, true, true},
                                           CapCase{LineCap::Round, true, false}));

TEST(StrokeMesh, SharpSpikeRespectsTheMiterLimit)
{
    // A spike turning almost all the way back at (10,0).
    Contours spike{{{0, 0}, {10, 0}, {0, 1}}};
    // The segments meet at about 5.7 degrees, a miter ratio near 20. A limit of 4 turns that into
    // a bevel close to x = 10, while a limit of 100 lets the tip run to about x = 30.
    Mesh limited = Stroke(spike, false, {2, LineJoin::Miter, LineCap::Butt, 4});
    Mesh unlimited = Stroke(spike, false, {2, LineJoin::Miter, LineCap::Butt, 100});
    EXPECT_LT(limited.Bounds().x + limited.Bounds().w, 12);
    EXPECT_GT(unlimited.Bounds().x + unlimited.Bounds().w, 20);
}

TEST(StrokeMesh, CurvedPolylineHasNoGapsAndThinLinesFade)
{
    std::vector<Vec2> arc;
    for (int i = 0; i <= 40; ++i) {
        // Multiplying by kPi first avoids the integer division i / 40, which would give 0 for
        // every point but the last.
        float a = kPi * i / 40;
        arc.push_back({20 * std::cos(a), 20 * std::sin(a)});
    }
    Mesh m = Stroke({arc}, false, {3, LineJoin::Miter, LineCap::Butt, 4});
    // The samples are five times as dense as the arc's points, so they land on joints and between
    // them. Both end points are left out because the butt ends fade there.
    for (int i = 1; i < 200; ++i) {
        float a = kPi * i / 200;
        // The stroke spans radii 18.5 to 21.5 and fades over the outer 0.25 of each side, so 19 to
        // 21 must be solid.
        for (float r : {19.0f, 20.0f, 21.0f})
            EXPECT_NEAR(AlphaAt(m, {r * std::cos(a), r * std::sin(a)}), 1, 1e-4) << a;
    }
    // Narrower than the fringe: drawn fainter, not wider.
    Mesh thin = Stroke({{{0, 0}, {10, 0}}}, false, {0.25f, LineJoin::Miter, LineCap::Butt, 4});
    // The width is half the fringe, 0.25 / 0.5, and so is the alpha.
    EXPECT_NEAR(AlphaAt(thin, {5, 0}), 0.5f, 1e-3);
    EXPECT_TRUE(Stroke({{{0, 0}, {10, 0}}}, false, {0, LineJoin::Miter, LineCap::Butt, 4}).empty());
}

}  // namespace
}  // namespace ink::svg
