// Path data: command parsing (absolute, relative, implicit repeats, number forms) and flattening.
#include <gtest/gtest.h>

#include "engine/svg/SvgParsing.h"
#include "tests/engine/svg/SvgTestUtil.h"

namespace ink::svg {
namespace {

using testing::Cubic;
using testing::DistanceToPolyline;

struct Flattened
{
    std::vector<std::vector<Vec2>> contours;
    std::vector<bool> closed;
};

Flattened Flatten(std::string_view d, float tolerance = 0.25f)
{
    PathBuilder b(Affine2{}, tolerance);
    ParsePathData(d, b);
    b.Finish();
    return {b.contours(), b.closed()};
}

struct ExactCase
{
    const char* d;
    std::vector<std::vector<Vec2>> contours;
    std::vector<bool> closed;
};
void PrintTo(const ExactCase& c, std::ostream* os)
{
    *os << c.d;
}

class PathPoints : public ::testing::TestWithParam<ExactCase>
{
};

TEST_P(PathPoints, FlattenToTheExpectedPoints)
{
    const ExactCase& c = GetParam();
    Flattened f = Flatten(c.d);
    ASSERT_EQ(f.contours.size(), c.contours.size()) << c.d;
    EXPECT_EQ(f.closed, c.closed) << c.d;
    for (std::size_t i = 0; i < c.contours.size(); ++i) {
        ASSERT_EQ(f.contours[i].size(), c.contours[i].size()) << c.d << " contour " << i;
        for (std::size_t k = 0; k < c.contours[i].size(); ++k) {
            EXPECT_NEAR(f.contours[i][k].x, c.contours[i][k].x, 1e-4) << c.d << " point " << k;
            EXPECT_NEAR(f.contours[i][k].y, c.contours[i][k].y, 1e-4) << c.d << " point " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, PathPoints,
    ::testing::Values(
        ExactCase{"M 10 20 L 30 40", {{{10, 20}, {30, 40}}}, {false}},
        ExactCase{"m 10 20 l 5 5 l 5 -5 z", {{{10, 20}, {15, 25}, {20, 20}}}, {true}},
        ExactCase{"M0 0 H10 V10 H0 Z", {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}}, {true}},
        ExactCase{"M2 3 h10 v10 h-10 z", {{{2, 3}, {12, 3}, {12, 13}, {2, 13}}}, {true}},
        // A closing point equal to the start is not repeated.
        ExactCase{"M0 0 L10 0 L10 10 L0 0 Z", {{{0, 0}, {10, 0}, {10, 10}}}, {true}},
        // Coordinates after a moveto are linetos, relative after a relative moveto.
        ExactCase{"M0 0 10 0 10 10", {{{0, 0}, {10, 0}, {10, 10}}}, {false}},
        ExactCase{"m1 1 2 0 0 2", {{{1, 1}, {3, 1}, {3, 3}}}, {false}},
        ExactCase{"M0,0L1,1,2,0,3,1", {{{0, 0}, {1, 1}, {2, 0}, {3, 1}}}, {false}},
        ExactCase{"M0 0 h1 2 3 v-1-1", {{{0, 0}, {1, 0}, {3, 0}, {6, 0}, {6, -1}, {6, -2}}}, {false}},
        // Numbers that run together: "-.5.5" is two numbers, exponents, a leading plus.
        ExactCase{"M-.5.5L1.5e1-2", {{{-0.5f, 0.5f}, {15, -2}}}, {false}},
        ExactCase{"M+1E1 2.5e-1 l.5-.5", {{{10, 0.25f}, {10.5f, -0.25f}}}, {false}},
        ExactCase{"M7. 1 L8 1", {{{7, 1}, {8, 1}}}, {false}},
        // Several subpaths; a moveto with nothing after it draws nothing.
        ExactCase{"M0 0 L1 0 M5 5 L6 5 M9 9", {{{0, 0}, {1, 0}}, {{5, 5}, {6, 5}}}, {false, false}},
        // After a close, drawing continues from the subpath's start; m is relative to it.
        ExactCase{
            "M10 10 h10 v10 z l5 0", {{{10, 10}, {20, 10}, {20, 20}}, {{10, 10}, {15, 10}}}, {true, false}},
        ExactCase{"M10 10 h10 v10 z m5 5 h1",
                  {{{10, 10}, {20, 10}, {20, 20}}, {{15, 15}, {16, 15}}},
                  {true, false}},
        // An arc with a zero radius is a line; an arc to its own start draws nothing.
        ExactCase{"M0 0 A0 5 0 0 1 10 0", {{{0, 0}, {10, 0}}}, {false}},
        ExactCase{"M0 0 L4 0 A5 5 0 0 1 4 0", {{{0, 0}, {4, 0}}}, {false}},
        // A straight cubic stays two points at any tolerance.
        ExactCase{"M0 0 C 2 0 8 0 10 0", {{{0, 0}, {10, 0}}}, {false}}));

struct ArcCase
{
    const char* d;
    Vec2 centre;
    float radius;
    float side;  // +1: the arc bulges towards +y (y down, so below the chord), -1 towards -y
};
void PrintTo(const ArcCase& c, std::ostream* os)
{
    *os << c.d;
}

class ArcPoints : public ::testing::TestWithParam<ArcCase>
{
};

TEST_P(ArcPoints, LieOnTheCircleOnTheRightSide)
{
    const ArcCase& c = GetParam();
    Flattened f = Flatten(c.d, 0.05f);
    ASSERT_EQ(f.contours.size(), 1u) << c.d;
    const auto& pts = f.contours[0];
    ASSERT_GT(pts.size(), 4u) << c.d;
    EXPECT_NEAR(pts.back().x, 10, 1e-4);
    EXPECT_NEAR(pts.back().y, 0, 1e-4);
    float extreme = 0;
    for (Vec2 p : pts) {
        EXPECT_NEAR((p - c.centre).Length(), c.radius, 1e-3) << c.d;
        if (std::fabs(p.y) > std::fabs(extreme)) extreme = p.y;
    }
    EXPECT_GT(extreme * c.side, 0) << c.d;
    // The chords stay within the tolerance of the circle.
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        Vec2 mid = (pts[i] + pts[i + 1]) * 0.5f;
        EXPECT_LE(c.radius - (mid - c.centre).Length(), 0.05f + 1e-4) << c.d;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ArcPoints,
    ::testing::Values(
        // Flags without separators: "1010 0" is large=1, sweep=0, x=10, y=0.
        ArcCase{"M0 0a5 5 0 1010 0", {5, 0}, 5, +1}, ArcCase{"M0 0a5 5 0 1110 0", {5, 0}, 5, -1},
        ArcCase{"M0 0A5,5,0,0,1,10,0", {5, 0}, 5, -1},
        // Radii too small for the chord grow until they fit.
        ArcCase{"M0 0 A1 1 0 0 0 10 0", {5, 0}, 5, +1},
        // Small arc versus large arc of the same circle (radius 10 through the same chord).
        ArcCase{"M0 0 A10 10 0 0 1 10 0", {5, 8.660254f}, 10, -1},
        ArcCase{"M0 0 A10 10 0 1 1 10 0", {5, -8.660254f}, 10, -1}));

// Curves: every flattened point lies on the curve, and the curve stays within tolerance of the polyline.
void ExpectFollows(const std::vector<Vec2>& pts, const std::function<Vec2(float)>& curve, float tolerance)
{
    ASSERT_GE(pts.size(), 2u);
    for (int i = 0; i <= 1000; ++i)
        EXPECT_LE(DistanceToPolyline(curve(i / 1000.0f), pts, false), tolerance + 1e-3f)
            << "t=" << i / 1000.0f;
    std::vector<Vec2> dense;
    for (int i = 0; i <= 4000; ++i) dense.push_back(curve(i / 4000.0f));
    for (Vec2 p : pts) EXPECT_LE(DistanceToPolyline(p, dense, false), 0.02f);
}

TEST(PathCurves, CubicAbsoluteAndRelativeAgree)
{
    auto curve = [](float t) { return Cubic({0, 0}, {0, 40}, {40, 40}, {40, 0}, t); };
    Flattened abs = Flatten("M0 0 C 0 40 40 40 40 0");
    Flattened rel = Flatten("M0 0 c 0 40 40 40 40 0");
    ExpectFollows(abs.contours.at(0), curve, 0.25f);
    ExpectFollows(rel.contours.at(0), curve, 0.25f);
    EXPECT_EQ(abs.contours.at(0).size(), rel.contours.at(0).size());
}

TEST(PathCurves, SmoothCubicReflectsThePreviousControlPoint)
{
    Flattened f = Flatten("M0 0 C0 10 10 10 10 0 s 10 -10 10 0");
    // The second piece starts with control (10,-10): the reflection of (10,10) about (10,0).
    auto curve = [](float t) {
        return t < 0.5f ? Cubic({0, 0}, {0, 10}, {10, 10}, {10, 0}, t * 2)
                        : Cubic({10, 0}, {10, -10}, {20, -10}, {20, 0}, t * 2 - 1);
    };
    ExpectFollows(f.contours.at(0), curve, 0.25f);
    // Without a previous cubic the first control point is the current point.
    Flattened alone = Flatten("M0 0 S 10 10 10 0");
    ExpectFollows(
        alone.contours.at(0),
        [](float t) {
            return Cubic({0, 0}, {0, 0}, {10, 10}, {10, 0}, t);
        },
        0.25f);
}

TEST(PathCurves, QuadraticAndSmoothQuadratic)
{
    auto quad = [](Vec2 a, Vec2 c, Vec2 b, float t) {
        return a * ((1 - t) * (1 - t)) + c * (2 * t * (1 - t)) + b * (t * t);
    };
    Flattened f = Flatten("M0 0 Q5 10 10 0 T20 0");
    auto curve = [&](float t) {
        return t < 0.5f ? quad({0, 0}, {5, 10}, {10, 0}, t * 2)
                        : quad({10, 0}, {15, -10}, {20, 0}, t * 2 - 1);
    };
    ExpectFollows(f.contours.at(0), curve, 0.25f);
    Flattened rel = Flatten("m0 0 q5 10 10 0 t10 0");
    ExpectFollows(rel.contours.at(0), curve, 0.25f);
}

TEST(PathCurves, FinerToleranceGivesMorePointsAndStaysWithinIt)
{
    auto curve = [](float t) { return Cubic({0, 0}, {0, 100}, {100, 100}, {100, 0}, t); };
    Flattened coarse = Flatten("M0 0 C0 100 100 100 100 0", 2.0f);
    Flattened fine = Flatten("M0 0 C0 100 100 100 100 0", 0.05f);
    EXPECT_LT(coarse.contours[0].size() * 3, fine.contours[0].size());
    ExpectFollows(coarse.contours[0], curve, 2.0f);
    ExpectFollows(fine.contours[0], curve, 0.05f);
}

TEST(PathCurves, ToleranceIsMeasuredAfterTheTransform)
{
    PathBuilder small(Affine2{}, 0.25f), big(Affine2{10, 0, 0, 10, 0, 0}, 0.25f);
    ParsePathData("M0 0 C0 10 10 10 10 0", small);
    ParsePathData("M0 0 C0 10 10 10 10 0", big);
    EXPECT_GT(big.contours()[0].size(), small.contours()[0].size() * 2);
    EXPECT_NEAR(big.contours()[0].back().x, 100, 1e-3);
}

TEST(PathData, MalformedDataNamesThePlace)
{
    struct Bad
    {
        const char* d;
        const char* at;
    };
    const Bad cases[] = {
        {"M 0 0 Q 1", "'Q 1'"},
        {"L 1 2", "'L 1 2'"},
        {"M 0", "'M 0'"},
        {"M 0 0 L 1e", "'L 1e'"},
        {"M0 0 Z 5 5", "'5 5'"},
        {"M0 0 X 1 1", "'X 1 1'"},
        {"M0 0 A 5 5 0 2 0 1 1", "'A 5 5 0 2 0 1 1'"},
        {"M0 0 L 1,,2", "'L 1,,2'"},
        {"M0 0 L 1e999 0", "'L 1e999 0'"},
        {"M 0 0 C 1 1 2 2", "'C 1 1 2 2'"},
    };
    for (const Bad& c : cases) {
        PathBuilder b(Affine2{}, 0.25f);
        try {
            ParsePathData(c.d, b);
            ADD_FAILURE() << "no error for " << c.d;
        } catch (const SvgError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("bad path data at ") + c.at), std::string::npos)
                << c.d << " -> " << e.what();
        }
    }
}

TEST(PathData, EmptyDataDrawsNothing)
{
    EXPECT_TRUE(Flatten("").contours.empty());
    EXPECT_TRUE(Flatten("   ").contours.empty());
}

}  // namespace
}  // namespace ink::svg
