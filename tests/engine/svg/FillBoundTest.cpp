// The tessellator's work per fill and per document is bounded: shapes whose outline folds or
// crosses itself too often are refused with an SvgError instead of taking minutes and gigabytes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>

#include "engine/svg/Svg.h"
#include "tests/engine/svg/SvgTestUtil.h"

namespace ink::svg {
namespace {

using Contour = std::vector<Vec2>;

// A closed curve that crosses itself: x = sin(a t), y = sin(b t).
Contour Lissajous(int points, int a, int b)
{
    Contour c;
    for (int i = 0; i < points; ++i) {
        double t = 2 * kPi * i / points;
        c.push_back({float(100 * std::sin(a * t)), float(100 * std::sin(b * t))});
    }
    return c;
}

Contour RandomPoints(int points)
{
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> u(0, 100);
    Contour c;
    for (int i = 0; i < points; ++i) c.push_back({u(rng), u(rng)});
    return c;
}

// Teeth stacked along y: every vertical line meets every tooth.
Contour Comb(int points)
{
    Contour c;
    for (int i = 0; i < points; ++i) c.push_back({i % 2 ? 100.0f : 0.0f, i * 0.01f});
    return c;
}

// A circle whose radius waves points / 4 times: it never crosses itself, but a vertical line
// meets it about points / 4 times.
Contour Wavy(int points)
{
    Contour c;
    for (int i = 0; i < points; ++i) {
        double a = 2 * kPi * i / points, r = 100 + 10 * std::sin(a * points / 4);
        c.push_back({float(r * std::cos(a)), float(r * std::sin(a))});
    }
    return c;
}

Contour Circle(int points, float r = 100)
{
    Contour c;
    for (int i = 0; i < points; ++i) {
        double a = 2 * kPi * i / points;
        c.push_back({float(r * std::cos(a)), float(r * std::sin(a))});
    }
    return c;
}

std::string PathData(const Contour& c)
{
    std::ostringstream d;
    for (std::size_t i = 0; i < c.size(); ++i) d << (i ? " L" : "M") << c[i].x << " " << c[i].y;
    d << " Z";
    return d.str();
}

TEST(FillBound, ShapesTooCostlyToFillAreRefused)
{
    struct Case
    {
        const char* name;
        Contour contour;
        FillRule rule;
        const char* why;
    };
    const Case cases[] = {
        {"self-crossing path of 200 000 points", Lissajous(200'000, 51, 50), FillRule::NonZero,
         "200000 points"},
        {"3 000 random points, even-odd", RandomPoints(3000), FillRule::EvenOdd, "crosses itself"},
        {"3 000 random points, non-zero", RandomPoints(3000), FillRule::NonZero, "crosses itself"},
        {"comb of 3 000 teeth", Comb(3000), FillRule::NonZero, "folds"},
        {"wavy outline of 20 000 points", Wavy(20'000), FillRule::NonZero, "folds"},
    };
    for (const Case& c : cases) {
        try {
            TessellateFill({c.contour}, c.rule, Color::Black());
            ADD_FAILURE() << c.name << ": filled";
        } catch (const SvgError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("too complex to fill"), std::string::npos) << c.name << ": " << what;
            EXPECT_NE(what.find(c.why), std::string::npos) << c.name << ": " << what;
        }
    }
}

TEST(FillBound, LargeButSimpleShapesStillFill)
{
    struct Case
    {
        const char* name;
        Contour contour;
        FillRule rule;
        float area;  // expected area, or 0 to only check that triangles came out
    };
    const Case cases[] = {
        {"circle of 50 000 points", Circle(50'000), FillRule::NonZero, float(kPi * 100 * 100)},
        {"self-crossing curve of 2 000 points", Lissajous(2000, 3, 4), FillRule::NonZero, 0},
        {"200 random points, even-odd", RandomPoints(200), FillRule::EvenOdd, 0},
        {"comb of 1 000 teeth", Comb(1000), FillRule::NonZero, 0},
    };
    for (const Case& c : cases) {
        Mesh m = TessellateFill({c.contour}, c.rule, Color::Black());
        EXPECT_FALSE(m.empty()) << c.name;
        if (c.area > 0) EXPECT_NEAR(testing::MeshArea(m), c.area, c.area * 1e-3) << c.name;
    }
}

TEST(FillBound, WorkGrowsWithFoldsAndCrossingsNotWithLength)
{
    // A long simple outline costs little more than a short one per point; folds cost quadratically.
    const double circleSmall = FillWork({Circle(1000)}), circleLarge = FillWork({Circle(10'000)});
    EXPECT_LT(circleLarge, 20 * circleSmall);
    const double combSmall = FillWork({Comb(100)}), combLarge = FillWork({Comb(1000)});
    EXPECT_GT(combLarge, 80 * combSmall);
    EXPECT_EQ(FillWork({}), 0);
    EXPECT_EQ(FillWork({{{0, 0}, {1, 1}}}), 0);  // two points enclose nothing
    // Counting stops soon after the limit: the check itself stays cheap on hostile input.
    EXPECT_GT(FillWork({Comb(20'000)}, 1e5), 1e5);
    EXPECT_LT(FillWork({Comb(20'000)}, 1e5), 2e5);
}

TEST(FillBound, TheLoaderNamesTheElementOfAShapeItRefuses)
{
    const std::string text = "<svg viewBox='0 0 100 100'><path id='knot' fill-rule='evenodd' d='" +
                             PathData(RandomPoints(3000)) + "'/></svg>";
    try {
        Parse(text, "knot.svg");
        FAIL() << "loaded";
    } catch (const SvgError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("knot.svg: <path id=\"knot\">: shape too complex to fill", 0),
                  0u)
            << e.what();
    }
}

TEST(FillBound, ADocumentOfManyCostlyFillsIsRefusedAsAWhole)
{
    // Each knot is within the bound of one fill; nine of them are not within the document's.
    const Contour knot = RandomPoints(450);
    ASSERT_LT(FillWork({knot}), kMaxFillWork);
    ASSERT_GT(9 * FillWork({knot}), kMaxDocumentFillWork);
    std::string text = "<svg viewBox='0 0 100 100'>";
    for (int i = 0; i < 9; ++i)
        text += "<path id='knot" + std::to_string(i) + "' d='" + PathData(knot) + "'/>";
    text += "</svg>";
    try {
        Parse(text, "knots.svg");
        FAIL() << "loaded";
    } catch (const SvgError& e) {
        EXPECT_NE(std::string(e.what()).find("too complex together"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace ink::svg
