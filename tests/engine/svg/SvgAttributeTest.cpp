// Transforms, colours and number lists as attributes write them.
#include <gtest/gtest.h>

#include "engine/svg/SvgParsing.h"

namespace ink::svg {
namespace {

// Feeds attribute strings straight to the parsers for transforms, colours, number lists and
// lengths, with no document around them. Table rows pair a string with the value it must give, and
// the parameterised tests run one row at a time, so a failure names its row. Malformed strings go
// through plain loops that expect SvgError, while "none" and a percentage length must come back as
// an empty optional.
struct TransformCase
{
    const char* text;
    Vec2 in, out;
};
void PrintTo(const TransformCase& c, std::ostream* os)
{
    *os << c.text;
}

class Transforms : public ::testing::TestWithParam<TransformCase>
{
};

TEST_P(Transforms, MapPointsAsSvgDoes)
{
    const TransformCase& c = GetParam();
    Vec2 p = ParseTransform(c.text).Apply(c.in);
    EXPECT_NEAR(p.x, c.out.x, 1e-4) << c.text;
    EXPECT_NEAR(p.y, c.out.y, 1e-4) << c.text;
}

// In rotate(90, 10, 10) the point (10,0) sits at (0,-10) from the centre, turns to (10,0) and
// lands on (20,10). The matrix is given column by column: x = 1*1 + 3*1 + 5 = 9 and y = 2*1 + 4*1
// + 6 = 12.
INSTANTIATE_TEST_SUITE_P(
    Forms, Transforms,
    ::testing::Values(TransformCase{"translate(10,20)", {1, 1}, {11, 21}},
                      TransformCase{"translate(5)", {1, 1}, {6, 1}},
                      TransformCase{"scale(2)", {1, 1}, {2, 2}}, TransformCase{"scale(2 3)", {1, 1}, {2, 3}},
                      TransformCase{"rotate(90)", {1, 0}, {0, 1}},
                      TransformCase{"rotate(90, 10, 10)", {10, 0}, {20, 10}},
                      TransformCase{"skewX(45)", {0, 1}, {1, 1}}, TransformCase{"skewY(45)", {1, 0}, {1, 1}},
                      TransformCase{"matrix(1 2 3 4 5 6)", {1, 1}, {9, 12}},
                      // A list applies right to left: the last transform touches the point first.
                      TransformCase{"translate(10) scale(2)", {1, 1}, {12, 2}},
                      TransformCase{"scale(2),translate(10)", {1, 1}, {22, 2}},
                      TransformCase{"  rotate( -90 )translate(1e1 0) ", {0, 0}, {0, -10}},
                      TransformCase{"", {3, 4}, {3, 4}}));

TEST(TransformsBad, AreRefused)
{
    // Argument counts are strict: rotate takes one number or three, so two are refused. Text left
    // over after a valid transform, as in "scale(2) x", is an error too.
    for (const char* text : {"translate(", "foo(1)", "scale()", "rotate(1,2)", "matrix(1 2 3)",
                             "translate(1,2,3)", "scale(2) x", "translate 10", "rotate(a)"}) {
        EXPECT_THROW(ParseTransform(text), SvgError) << text;
    }
}

struct ColorCase
{
    const char* text;
    Color expected;
};
void PrintTo(const ColorCase& c, std::ostream* os)
{
    *os << c.text;
}

class Colors : public ::testing::TestWithParam<ColorCase>
{
};

TEST_P(Colors, Parse)
{
    const ColorCase& c = GetParam();
    auto color = ParseColor(c.text);
    // Fatal on purpose, because the lines below dereference the optional.
    ASSERT_TRUE(color.has_value()) << c.text;
    EXPECT_NEAR(color->r, c.expected.r, 1e-3) << c.text;
    EXPECT_NEAR(color->g, c.expected.g, 1e-3) << c.text;
    EXPECT_NEAR(color->b, c.expected.b, 1e-3) << c.text;
    EXPECT_NEAR(color->a, c.expected.a, 1e-3) << c.text;
}

// Short hex forms double each digit, so the 8 in #0f08 becomes 0x88 = 136. Channels out of range
// are clamped, 300 to 1 and -5 to 0.
INSTANTIATE_TEST_SUITE_P(
    Forms, Colors,
    ::testing::Values(ColorCase{"#f00", {1, 0, 0, 1}}, ColorCase{"#FF8000", {1, 128 / 255.f, 0, 1}},
                      ColorCase{"#ff800080", {1, 128 / 255.f, 0, 128 / 255.f}},
                      ColorCase{"#0f08", {0, 1, 0, 136 / 255.f}}, ColorCase{"rgb(255, 0, 0)", {1, 0, 0, 1}},
                      ColorCase{"rgb(100%,50%,0%)", {1, 0.5f, 0, 1}},
                      ColorCase{"rgba(0,0,255,0.5)", {0, 0, 1, 0.5f}},
                      ColorCase{"rgb(300,-5,0)", {1, 0, 0, 1}}, ColorCase{"red", {1, 0, 0, 1}},
                      ColorCase{"CornflowerBlue", {100 / 255.f, 149 / 255.f, 237 / 255.f, 1}},
                      ColorCase{"aliceblue", {240 / 255.f, 248 / 255.f, 1, 1}},
                      ColorCase{"yellowgreen", {154 / 255.f, 205 / 255.f, 50 / 255.f, 1}},
                      ColorCase{" white ", {1, 1, 1, 1}}, ColorCase{"transparent", {0, 0, 0, 0}}));

TEST(ColorsBad, NoneIsAbsentAndNonsenseIsRefused)
{
    EXPECT_FALSE(ParseColor("none").has_value());
    for (const char* text :
         {"#12", "#ggg", "rgb(1,2)", "blurple", "rgb(1,2,3", "", "#1234567", "rgb(1,2,3,4,5)", "hsl(1,2,3)"})
        EXPECT_THROW(ParseColor(text), SvgError) << text;
}

TEST(Numbers, ListsAndLengths)
{
    // A sign or a second decimal point starts a new number: 10-5 gives 10 and -5, .5.5 gives 0.5
    // twice.
    EXPECT_EQ(ParseNumberList("0,0 10-5 .5.5"), (std::vector<float>{0, 0, 10, -5, 0.5f, 0.5f}));
    EXPECT_THROW(ParseNumberList("1 2 x"), SvgError);
    EXPECT_FLOAT_EQ(*ParseLength("12px"), 12);
    EXPECT_FLOAT_EQ(*ParseLength(" 1in"), 96);
    EXPECT_FLOAT_EQ(*ParseLength("2e1"), 20);
    // A percentage yields an empty optional, where an unknown unit throws.
    EXPECT_FALSE(ParseLength("50%").has_value());
    EXPECT_THROW(ParseLength("12furlongs"), SvgError);
    EXPECT_THROW(ParseLength("abc"), SvgError);
}

}  // namespace
}  // namespace ink::svg
