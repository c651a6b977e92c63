// Whole documents: output space, groups, inherited styles, kept attributes, ignored elements.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/svg/Svg.h"
#include "tests/engine/svg/SvgTestUtil.h"

namespace ink::svg {
namespace {

using testing::AlphaAt;
using testing::MeshArea;

// The default viewBox is centred on (50, 50), so with y flipped a file point (x, y) comes out as
// (x - 50, 50 - y) unless a test passes its own root attributes.
Document Svg(const std::string& body, const std::string& root = R"svg(viewBox="0 0 100 100")svg")
{
    return Parse("<svg xmlns=\"http://www.w3.org/2000/svg\" " + root + ">" + body + "</svg>", "test.svg");
}

// A flattened curve is inscribed: its area is at most the true one and loses at most a strip of
// the tolerance's width along the perimeter.
void ExpectInscribedArea(const Mesh& m, float area, float perimeter, float tolerance = 0.25f)
{
    // For a circle of radius 5 at the default tolerance the true area is 78.54 and the perimeter
    // 31.42, so anything from 70.69 up to 78.55 passes.
    float got = MeshArea(m);
    EXPECT_LE(got, area + 1e-2f);
    EXPECT_GE(got, area - perimeter * tolerance);
}

void ExpectPoint(Vec2 p, Vec2 expected)
{
    EXPECT_NEAR(p.x, expected.x, 1e-3);
    EXPECT_NEAR(p.y, expected.y, 1e-3);
}

TEST(SvgDocument, OutputIsCentredOnTheViewBoxWithYUp)
{
    // The width and height differ in proportion from the viewBox (200 by about 189 against 200 by
    // 100), so the checks below also show that the size attributes do not stretch the shapes.
    Document d = Svg(R"svg(<rect x="10" y="10" width="20" height="30"/>)svg",
                     R"svg(width="200" height="50mm" viewBox="-50 0 200 100")svg");
    EXPECT_FLOAT_EQ(d.viewBox.x, -50);
    EXPECT_FLOAT_EQ(d.viewBox.w, 200);
    EXPECT_FLOAT_EQ(d.width, 200);
    // Millimetres convert at 96 units per inch of 25.4 mm, so 50mm becomes about 188.98.
    EXPECT_NEAR(d.height, 50 * 96 / 25.4f, 1e-3);
    ASSERT_EQ(d.shapes.size(), 1u);
    const Shape& s = d.shapes[0];
    // viewBox centre (50, 50); (10, 10) -> (-40, 40); (30, 40) -> (-20, 10).
    ASSERT_EQ(s.contours.size(), 1u);
    EXPECT_TRUE(s.closed[0]);
    // The contour starts at the corner given by x and y, so index 2 is the corner diagonally
    // opposite. Checking both catches a swapped axis or a missing flip.
    ExpectPoint(s.contours[0][0], {-40, 40});
    ExpectPoint(s.contours[0][2], {-20, 10});
    // 20 by 30 gives 600 only if coordinates stay in viewBox units.
    EXPECT_NEAR(MeshArea(s.fillMesh), 600, 1e-2);
    Rect b = d.Bounds();
    EXPECT_NEAR(b.x, -40, 1e-3);
    // With y up the rectangle spans y 10 to 40, so the y of the bounds is its lower edge, which is
    // the bottom edge in the file as well.
    EXPECT_NEAR(b.y, 10, 1e-3);
    // Without a viewBox the size stands in for it.
    Document sized = Svg(R"svg(<circle cx="5" cy="5" r="5"/>)svg", R"svg(width="10" height="10")svg");
    EXPECT_NEAR(sized.Bounds().Center().x, 0, 1e-3);
    ExpectInscribedArea(sized.shapes[0].fillMesh, kPi * 25, 2 * kPi * 5);
}

TEST(SvgDocument, NestedGroupTransformsCompose)
{
    Document d = Svg(R"svg(<g transform="translate(60,50)"><g transform="scale(2)">
                          <path d="M0 0 L10 0" transform="rotate(90)" stroke="black" stroke-width="3"/></g></g>)svg");
    const Shape& s = d.shapes.at(0);
    // (0,0) -> (60,50) -> output (10,0); (10,0) -> rotate (0,10) -> scale (0,20) -> (60,70) -> (10,-20).
    ExpectPoint(s.contours[0][0], {10, 0});
    ExpectPoint(s.contours[0][1], {10, -20});
    // Stroke width follows the transform: 3 times the inner group's scale of 2. The rotation and
    // the translation leave it alone.
    EXPECT_FLOAT_EQ(s.strokeWidth, 6);
    EXPECT_TRUE(s.fillMesh.empty());  // a single line encloses nothing
    // The line runs down x = 10 from y = 0 to -20, and a width of 6 covers x from 7 to 13. The
    // probe sits 1.5 from the middle, well inside that, while an unscaled width of 3 would put it
    // right on the edge.
    EXPECT_NEAR(AlphaAt(s.strokeMesh, {11.5f, -10}), 1, 1e-4);
}

TEST(SvgDocument, StylesInheritAndTheStyleAttributeWins)
{
    // Each rectangle isolates one rule: a takes everything from the group, b overrides through its
    // style attribute, c multiplies opacities over three levels, d resolves currentColor, and e
    // stands outside the group to show that nothing leaks out.
    Document d = Svg(R"svg(
        <g fill="red" stroke="#00f" stroke-width="4" opacity="0.5">
          <rect id="a" width="10" height="10"/>
          <rect id="b" width="10" height="10" fill="lime" style="fill: #ffffff; stroke:none"/>
          <g style="fill-opacity:0.5;stroke-opacity:50%"><rect id="c" width="10" height="10" opacity=".5"/></g>
          <rect id="d" width="10" height="10" fill="none" stroke="currentColor" color="rgb(0,128,0)"/>
        </g>
        <rect id="e" width="10" height="10"/>)svg");
    const Shape* a = d.FindById("a");
    ASSERT_TRUE(a && a->fill && a->stroke);
    // Group opacity is folded into the alpha of both paints instead of being kept as a separate
    // value.
    EXPECT_EQ(*a->fill, (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(*a->stroke, (Color{0, 0, 1, 0.5f}));
    EXPECT_FLOAT_EQ(a->strokeWidth, 4);
    for (const Color& c : a->fillMesh.Colors()) EXPECT_EQ(c, *a->fill);
    const Shape* b = d.FindById("b");
    // The style's white beats both the element's own lime and the group's red, yet the group's
    // opacity of 0.5 still applies, because opacity multiplies down the tree instead of being
    // replaced.
    EXPECT_EQ(*b->fill, (Color{1, 1, 1, 0.5f}));
    EXPECT_FALSE(b->stroke.has_value());
    EXPECT_TRUE(b->strokeMesh.empty());
    const Shape* c = d.FindById("c");
    // 0.5 from the outer group, times 0.5 from fill-opacity, times 0.5 from the element's own
    // opacity. The stroke reaches the same value through the 50% form.
    EXPECT_FLOAT_EQ(c->fill->a, 0.125f);
    EXPECT_FLOAT_EQ(c->stroke->a, 0.125f);
    const Shape* dd = d.FindById("d");
    EXPECT_FALSE(dd->fill.has_value());
    EXPECT_TRUE(dd->fillMesh.empty());
    // currentColor takes the color attribute of the same element. Only the green channel is
    // compared, since opacity changes just the alpha.
    EXPECT_NEAR(dd->stroke->g, 128 / 255.0f, 1e-4);
    const Shape* e = d.FindById("e");
    EXPECT_EQ(*e->fill, Color::Black());  // the default fill, no stroke outside the group
    EXPECT_FALSE(e->stroke.has_value());
}

TEST(SvgDocument, FillRuleFromAttributeOrStyle)
{
    // The outer square covers 1600 and the inner one 400. As both turn the same way, the inner
    // region has winding number 2: nonzero fills it for 1600 in all, while evenodd leaves a hole
    // and gives 1200.
    const char* ring = "M0 0 H40 V40 H0 Z M10 10 H30 V30 H10 Z";  // both clockwise in the file
    Document d = Svg(std::string("<path id='nz' d='") + ring + "'/><path id='eo' fill-rule='evenodd' d='" +
                     ring + "'/><g style='fill-rule:evenodd'><path id='eo2' d='" + ring + "'/></g>");
    EXPECT_NEAR(MeshArea(d.FindById("nz")->fillMesh), 1600, 1e-2);
    EXPECT_NEAR(MeshArea(d.FindById("eo")->fillMesh), 1200, 1e-2);
    // This path has no rule of its own, so the value can only come from the group's style.
    EXPECT_EQ(d.FindById("eo2")->fillRule, FillRule::EvenOdd);
    EXPECT_NEAR(MeshArea(d.FindById("eo2")->fillMesh), 1200, 1e-2);
}

TEST(SvgDocument, KeepsAttributesAndDocumentOrderAndSkipsWhatIsNotDrawn)
{
    Document d = Svg(R"svg(
        <title>Bird</title><desc>a bird</desc><metadata><x/></metadata>
        <defs><path id="hidden" d="M0 0 L1 1"/></defs>
        <path id="p1" data-part="0" data-exterior="true" class="part" d="M0 0 L10 0 L10 10 Z"/>
        <foo><rect id="insideUnknown" width="1" height="1"/></foo>
        <text x="0" y="0">hello</text>
        <polygon id="p2" points="0,0 10,0 10,10"/>
        <g display="none"><rect id="undisplayed" width="1" height="1"/></g>
        <polyline id="p3" points="0 0 5 5 10 0" fill="none" stroke="black"/>
        <ellipse id="p4" cx="50" cy="50" rx="20" ry="10"/>
        <line id="p5" x1="0" y1="0" x2="10" y2="0" stroke="black"/>
        <rect id="p6" x="0" y="0" width="40" height="20" rx="5"/>)svg");
    // Comparing the whole list checks two things at once: drawn shapes keep document order, and
    // the contents of defs, of unknown elements and of groups with display none add no entry. The
    // indices used below rely on that order.
    std::vector<std::string> ids;
    for (const Shape& s : d.shapes) ids.push_back(s.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"p1", "p2", "p3", "p4", "p5", "p6"}));
    const Shape& p1 = d.shapes[0];
    EXPECT_EQ(p1.element, "path");
    EXPECT_EQ(p1.Attribute("data-part"), "0");
    EXPECT_TRUE(p1.HasAttribute("data-exterior"));
    EXPECT_EQ(p1.Attribute("class"), "part");
    EXPECT_EQ(p1.Attribute("d"), "M0 0 L10 0 L10 10 Z");
    EXPECT_EQ(p1.Attribute("missing", "x"), "x");
    // A polyline stays open, unlike the polygon, even though both are given as point lists.
    EXPECT_EQ(d.shapes[2].closed, std::vector<bool>{false});
    // The area is pi times 20 times 10. The radius 15.9 is just above the root mean square of the
    // two radii, 15.81, so the perimeter passed here is slightly more than the ellipse's real one.
    ExpectInscribedArea(d.shapes[3].fillMesh, kPi * 200, 2 * kPi * 15.9f);
    // A rounded rectangle loses (4 - pi) r^2 of its corners.
    ExpectInscribedArea(d.shapes[5].fillMesh, 800 - (4 - kPi) * 25, 2 * kPi * 5);
    // A finer tolerance follows the curves closer.
    Document fine =
        Parse(R"svg(<svg viewBox='0 0 100 100'><ellipse cx='50' cy='50' rx='20' ry='10'/></svg>)svg",
              "fine.svg", {0.01f, 0.75f});
    // At this tolerance the permitted loss drops from about 25 square units to about 1, so a
    // parser that ignored the option would be likely to fail here.
    ExpectInscribedArea(fine.shapes[0].fillMesh, kPi * 200, 2 * kPi * 15.9f, 0.01f);
}

// One malformed document and a fragment of the error it must cause. The fragment may stand
// anywhere in the message, so a case can pin down just the part it is about.
struct BadCase
{
    const char* text;
    const char* message;  // must appear in the error
};
// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os)
{
    *os << c.message;
}

class SvgErrors : public ::testing::TestWithParam<BadCase>
{
};

// Besides the case's own fragment, every error has to begin with the source name given to Parse.
TEST_P(SvgErrors, NameTheFileAndTheElement)
{
    const BadCase& c = GetParam();
    try {
        Parse(c.text, "bird.svg");
        // This only records a failure and does not throw, so the handler below is not entered by
        // it.
        ADD_FAILURE() << "no error for " << c.text;
    } catch (const SvgError& e) {
        EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        // Calling rfind with position 0 can match only at the very start, which makes it a prefix
        // test.
        EXPECT_EQ(std::string(e.what()).rfind("bird.svg: ", 0), 0u) << e.what();
    }
}

#define V "<svg viewBox='0 0 10 10'>"
// An element with an id is named by that id, and one without is named by its line. Attribute
// errors then add the attribute name before the reason.
INSTANTIATE_TEST_SUITE_P(
    Malformed, SvgErrors,
    ::testing::Values(
        BadCase{"<svg viewBox='0 0 10 10'><path d='M0 0'>", "bad XML on line 1"},
        BadCase{"<svg viewBox='0 0 10 10'>\n<g>\n</svg>", "bad XML on line 3"}, BadCase{"", "bad XML"},
        BadCase{"<html/>", "the root element is <html>, not <svg>"},
        BadCase{V "<path id=\"p3\" d=\"M0 0 Q 1\"/></svg>",
                "bird.svg: <path id=\"p3\">: bad path data at 'Q 1'"},
        BadCase{V "\n\n<path d=\"M0 0 L\"/></svg>", "<path> on line 3: bad path data at 'L'"},
        BadCase{V "<path id='p'/></svg>", "<path id=\"p\">: missing attribute 'd'"},
        BadCase{V "<rect id='r' width='abc' height='1'/></svg>", "<rect id=\"r\">: width: bad number 'abc'"},
        BadCase{V "<rect id='r' width='5'/></svg>", "missing attribute 'height'"},
        BadCase{V "<rect id='r' width='-5' height='1'/></svg>", "<rect id=\"r\">: width: negative size '-5'"},
        BadCase{V "<rect id='r' width='5' height='1' rx='-1'/></svg>", "negative corner radius"},
        BadCase{V "<circle id='c'/></svg>", "<circle id=\"c\">: missing attribute 'r'"},
        BadCase{V "<circle id='c' r='-2'/></svg>", "negative size"},
        BadCase{V "<ellipse id='e' rx='2' ry='-1'/></svg>", "negative size"},
        BadCase{V "<polygon id='q' points='0 0 1'/></svg>", "<polygon id=\"q\">: points: odd number"},
        BadCase{V "<polyline id='q' points='0 0 1 x'/></svg>", "points: bad number at 'x'"},
        BadCase{V "<polygon id='q'/></svg>", "missing attribute 'points'"},
        BadCase{V "<g id='g1' transform='rotate(1,2)'><rect width='1' height='1'/></g></svg>",
                "<g id=\"g1\">: transform: bad transform at 'rotate(1,2)'"},
        BadCase{V "<rect id='r' width='1' height='1' fill='blurple'/></svg>",
                "<rect id=\"r\">: fill: bad colour 'blurple'"},
        BadCase{V "<rect id='r' width='1' height='1' style='stroke: #12'/></svg>",
                "stroke: bad colour '#12'"},
        BadCase{V "<rect id='r' width='1' height='1' style='fill red'/></svg>",
                "style: bad declaration 'fill red'"},
        BadCase{V "<rect id='r' width='1' height='1' stroke-width='-1'/></svg>",
                "stroke-width: negative width"},
        BadCase{V "<rect id='r' width='1' height='1' opacity='half'/></svg>", "opacity: bad number 'half'"},
        BadCase{V "<rect id='r' width='1' height='1' fill-rule='sometimes'/></svg>",
                "fill-rule: unknown rule"},
        BadCase{V "<rect id='r' width='1' height='1' fill='url(#grad)'/></svg>", "not supported"},
        BadCase{"<svg viewBox='0 0 -10 10'/>", "<svg> on line 1: viewBox: width and height must be positive"},
        BadCase{"<svg viewBox='0 0 10'/>", "viewBox: needs four numbers"},
        BadCase{"<svg width='-10' height='10'/>", "<svg> on line 1: width: negative size '-10'"},
        BadCase{"<svg/>", "needs a viewBox or a positive width and height"}));
#undef V

TEST(SvgDocument, LoadFileReadsAndNamesTheFile)
{
    // The inner block closes the stream, which flushes the file before LoadFile opens it.
    std::string path = std::string(INK_TEST_BINARY_DIR) + "/svg_load_test.svg";
    {
        std::ofstream out(path);
        out << "<svg viewBox='0 0 10 10'><circle id='c' cx='5' cy='5' r='2'/></svg>";
    }
    Document d = LoadFile(path);
    EXPECT_EQ(d.source, path);
    EXPECT_NE(d.FindById("c"), nullptr);
    // Removing the file lets the same path serve for the failure case, and also leaves nothing
    // behind in the build directory.
    std::remove(path.c_str());
    try {
        LoadFile(path);
        ADD_FAILURE();
    } catch (const SvgError& e) {
        EXPECT_NE(std::string(e.what()).find(path + ": cannot open"), std::string::npos);
    }
}

TEST(SvgDocument, DeepNestingIsAnErrorNotACrash)
{
    // The tags are balanced and the rectangle is valid, so depth alone must cause the SvgError.
    // Any other exception type fails the test too.
    std::string body;
    for (int i = 0; i < 1000; ++i) body += "<g>";
    body += "<rect width='1' height='1'/>";
    for (int i = 0; i < 1000; ++i) body += "</g>";
    EXPECT_THROW(Svg(body), SvgError);
}

}  // namespace
}  // namespace ink::svg
