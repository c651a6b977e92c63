// Random mutations of a valid document: each either loads or gives an SvgError, never a crash,
// and whatever loads has well-formed meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/svg/Svg.h"

namespace ink::svg {
namespace {

// The raw string opens directly before the XML declaration, because a declaration is only allowed
// at the very start of a document. The second path packs its numbers on purpose: in "1050 0" the
// arc flags are 1 and 0 and the end point is (50, 0), so mutations also hit the tight number
// forms.
const char* const kValid = R"svg(<?xml version="1.0"?>
<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <title>fuzz</title>
  <defs><linearGradient id="g"><stop offset="0"/></linearGradient></defs>
  <g fill="#c33" stroke="black" stroke-width="2" transform="translate(10,10) rotate(15 50 50)">
    <path id="p1" data-part="0" d="M10 10 C 20 0 40 0 50 10 S 80 30 60 50 Q 40 70 20 50 T 10 10 Z m5 5 h10 v10 h-10 z"/>
    <path id="p2" fill-rule="evenodd" d="M0 0a25 25 0 1050 0 25 25 0 10-50 0zM10 0l-.5.5 1e1-2e0z"/>
    <rect x="5" y="5" width="30" height="20" rx="4" style="fill:rgb(10,200,30);stroke-linejoin:round"/>
    <circle cx="60" cy="60" r="12" stroke-linecap="round" opacity="0.5"/>
    <ellipse cx="30" cy="80" rx="10" ry="5" transform="skewX(10) scale(1.5,0.5)"/>
    <polygon points="0,0 10,5 5,10" stroke-linejoin="bevel"/>
    <polyline points="0 0 10 10 20 0 30 10" fill="none" stroke-linecap="square"/>
    <line x1="0" y1="0" x2="100" y2="100"/>
  </g>
</svg>)svg";

// Must return void, because a failing ASSERT returns from this function. It leaves only this
// function, so the caller goes on to its next mesh. An empty mesh passes.
void ExpectWellFormed(const Mesh& m)
{
    // Each vertex has its own colour entry, so the two arrays must match in length.
    ASSERT_EQ(m.positions.size(), m.colorIndex.size());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (uint32_t i : m.indices) ASSERT_LT(i, m.positions.size());
    for (Vec2 p : m.positions) ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Sets the baseline for the mutation test: two paths and six basic shapes are drawn, while the
// gradient in defs is not counted. Either mesh may be empty, but not both, since the polyline has
// no fill and the line encloses nothing.
TEST(SvgRobustness, TheUnmutatedDocumentLoads)
{
    Document d = Parse(kValid, "fuzz.svg");
    EXPECT_EQ(d.shapes.size(), 8u);
    for (const Shape& s : d.shapes) EXPECT_FALSE(s.fillMesh.empty() && s.strokeMesh.empty()) << s.element;
}

TEST(SvgRobustness, RandomMutationsLoadOrFailCleanly)
{
    const std::string valid = kValid;
    const std::string interesting = "<>/=\"' -.,e1209MmLlCcSsQqTtAaZzHhV#()%;:\n";
    // The standard fixes the output of mt19937 for a given seed, so a failing round can be
    // reproduced by running the test again.
    std::mt19937 rng(20261223);
    int loaded = 0, refused = 0;
    for (int round = 0; round < 600; ++round) {
        std::string text = valid;
        int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            // The extra 1 lets an edit land at the end of the text, where inserting is valid.
            // Overwriting and erasing need an existing character, hence their own bounds checks.
            std::size_t at = rng() % (text.size() + 1);
            // One pick in four is an arbitrary byte, including zero and invalid UTF-8. The others
            // come from characters that matter to XML, numbers and path data, which keeps many
            // mutants close to valid.
            char c =
                rng() % 4 == 0 ? static_cast<char>(rng() % 256) : interesting[rng() % interesting.size()];
            switch (rng() % 4) {
                case 0:
                    if (at < text.size()) text[at] = c;
                    break;
                case 1:
                    text.insert(at, 1, c);
                    break;
                case 2:
                    if (at < text.size()) text.erase(at, 1 + rng() % 6);
                    break;
                case 3: {  // copy a slice elsewhere: repeats commands, duplicates elements
                    // The modulus cannot be zero: a round erases at most 4 times 6 characters from
                    // a text far longer than that. substr shortens the slice at the end of the
                    // text and returns a copy, so inserting it into the same string is fine.
                    std::size_t from = rng() % text.size(), len = 1 + rng() % 40;
                    text.insert(at, text.substr(from, len));
                    break;
                }
            }
        }
        // Only SvgError is caught, so any other exception escapes and fails the test.
        try {
            Document d = Parse(text, "fuzz.svg");
            ++loaded;
            for (const Shape& s : d.shapes) {
                ExpectWellFormed(s.fillMesh);
                ExpectWellFormed(s.strokeMesh);
            }
        } catch (const SvgError& e) {
            ++refused;
            EXPECT_EQ(std::string(e.what()).rfind("fuzz.svg: ", 0), 0u) << e.what();
        }
    }
    // Both outcomes occur, so the mutations reach the parsers rather than only the XML layer.
    EXPECT_GT(loaded, 50);
    EXPECT_GT(refused, 50);
}

TEST(SvgRobustness, ExtremeNumbersAreRefusedOrDrawnFinitely)
{
    // The cases press on different limits: products such as 1e30 times 1e30 exceed the float
    // range, squares of 1e-30 underflow to zero, the zero matrix collapses the shape to a point,
    // and a 90 degree skew has an unbounded tangent.
    const char* const bodies[] = {
        "<g transform='scale(1e30)'><path d='M0 0 C 1e30 0 1e30 1e30 0 1e30 Z' stroke='red'/></g>",
        "<g transform='scale(1e20)'><circle r='1e20' stroke='red'/></g>",
        "<path d='M0 0 A 1e30 1e-30 45 1 1 1e-30 1e30' stroke='red' stroke-linejoin='round'/>",
        "<path d='M0 0 L1 0' stroke='red' stroke-width='1e30' stroke-linecap='round'/>",
        "<path d='M0 0 L1e-30 0 L1e-30 1e-30 Z' stroke='red' stroke-linejoin='round' stroke-width='1e-30'/>",
        "<g transform='matrix(0 0 0 0 0 0)'><rect width='10' height='10' stroke='red'/></g>",
        "<g transform='skewX(90)'><rect width='10' height='10' stroke='red'/></g>",
        "<path d='M0 0 C 5e6 -5e6 -5e6 5e6 1 1 Z' stroke='red' stroke-linejoin='round' stroke-width='1e6'/>",
    };
    for (const char* body : bodies) {
        try {
            Document d = Parse(std::string("<svg viewBox='0 0 10 10'>") + body + "</svg>", "big.svg");
            for (const Shape& s : d.shapes) {
                ExpectWellFormed(s.fillMesh);
                ExpectWellFormed(s.strokeMesh);
            }
        } catch (const SvgError& e) {
            // Refusing is accepted only for the range itself; an error with another reason would
            // mean the body was rejected before its numbers mattered.
            EXPECT_NE(std::string(e.what()).find("out of range"), std::string::npos)
                << body << ": " << e.what();
        }
    }
}

}  // namespace
}  // namespace ink::svg
