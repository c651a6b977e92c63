// Checks the shipped content as the game will read it: designs through the engine's SVG loader,
// the built-in reference colourings against their designs and the palette, the tutorial rose,
// clients, body parts, palette invariants and the catalogue reader's errors.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/svg/Svg.h"
#include "game/Content/Catalogue.h"
#include "game/Content/FixedContent.h"
#include "game/Content/ReferenceTable.h"
#include "tests/support/ShippedContent.h"
#include "tools/content_compiler/ContentCompiler.h"

namespace fs = std::filesystem;
using content::Catalogue;

namespace {

// The result always has one item more than the text has spaces: "A B " gives "A", "B" and "", and
// an empty text gives one empty item. The list tests rely on that last empty item to see whether a
// list ends in a space.
std::vector<std::string> Split(const std::string& text)
{
    std::vector<std::string> out;
    std::string cur;
    for (char c : text) {
        if (c == ' ') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

// Categories count from 0 in the code but from 1 in the key, while designs count from 0 in both:
// Key(4, 3) is "C5 T3".
std::string Key(int category, int design)
{
    return "C" + std::to_string(category + 1) + " T" + std::to_string(design);
}

// The file name has an underscore where the key has its space, so "C5 T3" is read from
// designs/C5_T3.svg. The key must contain a space, because the result of find is used as an index
// without a check.
std::string DesignPath(const std::string& key)
{
    std::string file = key;
    file[file.find(' ')] = '_';
    return inktest::SourceAssetDir() + "/designs/" + file + ".svg";
}

// What the tests need to know of one shape of class "part". The defaults are values that the
// checks reject, so a shape that lacks its data fails a test instead of passing unnoticed.
struct Part
{
    int index = -1;
    bool exterior = false;
    std::vector<ink::Vec2> outline;
    bool closed = false;
    // Counts every contour of the shape, although outline and closed describe the first one alone.
    // The tests demand exactly one, so nothing of a part goes unchecked.
    size_t contours = 0;
    bool filled = false;
};

struct LoadedDesign
{
    std::vector<Part> parts;
};

// Loaded at the first call and shared by the tests after it. If loading throws, the static stays
// unset: the calling test fails and the next call tries again.
const Catalogue& Cat()
{
    static const Catalogue cat = content::LoadCatalogueFiles(inktest::SourceAssetDir());
    return cat;
}

// Reads all 40 designs (10 categories of 4) once, keyed as in Key. Parts stay in document order,
// and the tests build on that: item i of a colour list belongs to parts[i], and a later part is
// drawn over an earlier one.
const std::map<std::string, LoadedDesign>& Designs()
{
    static const std::map<std::string, LoadedDesign> designs = [] {
        std::map<std::string, LoadedDesign> out;
        for (int c = 0; c < 10; ++c) {
            for (int t = 0; t < 4; ++t) {
                const std::string key = Key(c, t);
                const ink::svg::Document doc = ink::svg::LoadFile(DesignPath(key));
                LoadedDesign d;
                for (const auto& shape : doc.shapes) {
                    // Shapes of another class are skipped, so they neither shift the part
                    // positions nor count towards a design's size.
                    if (shape.Attribute("class") != "part") continue;
                    Part p;
                    // A shape without data-part gets -1, which can never equal its position and so
                    // fails the numbering check.
                    p.index = std::stoi(shape.Attribute("data-part", "-1"));
                    p.exterior = shape.Attribute("data-exterior") == "1";
                    p.contours = shape.contours.size();
                    // A shape without contours is still kept, with an empty outline, so that the
                    // test of the loaded designs reports it by its part number.
                    if (!shape.contours.empty()) {
                        p.outline = shape.contours[0];
                        p.closed = shape.closed[0];
                    }
                    p.filled = !shape.fillMesh.empty();
                    d.parts.push_back(std::move(p));
                }
                out[key] = std::move(d);
            }
        }
        return out;
    }();
    return designs;
}

// The mean of the corner points, not the centre of the area, which is enough to tell which
// quadrant a part lies in. The outline must not be empty, as the sums are divided by its size.
ink::Vec2 Centroid(const std::vector<ink::Vec2>& pts)
{
    ink::Vec2 c{0, 0};
    for (auto p : pts) c = c + p;
    return {c.x / pts.size(), c.y / pts.size()};
}

// Even-odd test: counts the edges crossed by a ray from p towards larger x, and an odd count means
// inside. In the square from (0,0) to (4,4), the point (1,2) has the edge x=4 to its right but not
// x=0, so one flip leaves it inside. An empty outline contains nothing.
bool Inside(const std::vector<ink::Vec2>& poly, ink::Vec2 p)
{
    bool in = false;
    for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        // Comparing with > on both ends counts a corner shared by two edges once, not twice. It
        // also rules out horizontal edges before the division, whose divisor would be 0 for them.
        if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
            p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
            in = !in;
    }
    return in;
}

// Weighs the channels as stored, without undoing gamma. The weights add up to 1, so the result
// keeps the range of the channels, and the palette test's limits of 0.03 and 0.2 are in that
// range.
float Luminance(const ink::Color& c)
{
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

// The reference colourings the game ships: parts, names, uncoloured parts, how the names mark them.
struct RefSpec
{
    // The number of codes, the number of names, and how many codes are "000000", the code of an
    // uncoloured part. The closing empty item of a list is not counted. Codes and names agree in
    // number except for C7 T2, with 143 codes and 230 names.
    int hex, names, blanks;
    const char* mark;  // "none", "empty", "leading" or "" when nothing is uncoloured
};
// Designs without a row here have no reference colouring and are only held to a general range of
// part counts. A colouring added to the reference table needs a row here too, since the two sizes
// are compared.
const std::map<std::string, RefSpec> kRefSpecs = {
    {"C1 T0", {90, 90, 0, ""}},         {"C1 T1", {48, 48, 1, "empty"}},  {"C1 T2", {63, 63, 4, "leading"}},
    {"C1 T3", {80, 80, 12, "empty"}},   {"C2 T0", {106, 106, 0, ""}},     {"C2 T1", {113, 113, 0, ""}},
    {"C2 T2", {67, 67, 1, "empty"}},    {"C2 T3", {33, 33, 0, ""}},       {"C3 T0", {50, 50, 0, ""}},
    {"C3 T1", {52, 52, 1, "empty"}},    {"C4 T2", {70, 70, 1, "none"}},   {"C4 T3", {33, 33, 2, "none"}},
    {"C5 T0", {21, 21, 0, ""}},         {"C5 T1", {76, 76, 0, ""}},       {"C5 T2", {35, 35, 0, ""}},
    {"C5 T3", {38, 38, 1, "empty"}},    {"C6 T0", {28, 28, 0, ""}},       {"C6 T1", {165, 165, 2, "empty"}},
    {"C6 T2", {154, 154, 4, "empty"}},  {"C6 T3", {20, 20, 0, ""}},       {"C7 T2", {143, 230, 6, "leading"}},
    {"C8 T0", {37, 37, 1, "none"}},     {"C9 T0", {154, 154, 8, "none"}}, {"C10 T0", {192, 192, 1, "none"}},
    {"C10 T1", {110, 110, 1, "empty"}}, {"C10 T2", {84, 84, 2, "empty"}}, {"C10 T3", {137, 137, 1, "empty"}},
};

// Indexed by the digit at the end of the name, so "Magenta-0" is 630063. It must keep ten entries,
// as CodeOf lets any digit through.
const std::vector<std::string> kMagenta = {"630063", "7F0073", "B300A2", "CC00B9", "E500CF",
                                           "FF00E7", "FF4CEE", "FF66F0", "FF99F5", "FFB2F7"};

// The code a colour name stands for: the palette's shade, or the Magenta table.
std::string CodeOf(const std::string& name)
{
    const auto dash = name.find('-');
    // Accepts only a family, one dash and one digit. "Red-4" passes, with the dash at 3 and a
    // length of 5; "Red-10", "Yellow" and "" give an empty string. That equals no colour code, so
    // the comparison in the table test fails and prints the name.
    if (dash == std::string::npos || dash + 2 != name.size() || !isdigit(name.back())) return {};
    const std::string family = name.substr(0, dash);
    const int shade = name.back() - '0';
    if (family == "Magenta") return kMagenta[shade];
    for (const auto& row : Cat().palette)
        if (row.name == family) return row.minorShadeHex[shade];
    return {};
}

}  // namespace

TEST(ContentDesigns, EveryDesignLoadsWithOneClosedPathPerPartInOrder)
{
    for (const auto& [key, d] : Designs()) {
        SCOPED_TRACE(key);
        ASSERT_FALSE(d.parts.empty());
        for (size_t i = 0; i < d.parts.size(); ++i) {
            const Part& p = d.parts[i];
            EXPECT_EQ(p.index, static_cast<int>(i)) << "parts must be numbered in document order";
            EXPECT_EQ(p.contours, 1u) << "part " << i;
            EXPECT_TRUE(p.closed) << "part " << i << " is not a closed path";
            EXPECT_TRUE(p.filled) << "part " << i << " has no fill";
            EXPECT_GE(p.outline.size(), 3u) << "part " << i;
        }
        // A reference colouring has one code per part, so its design must have exactly that many
        // parts. The other designs are held to between 20 and 120.
        const auto ref = kRefSpecs.find(key);
        if (ref != kRefSpecs.end()) {
            EXPECT_EQ(static_cast<int>(d.parts.size()), ref->second.hex)
                << "must match its reference colouring";
        } else {
            EXPECT_GE(d.parts.size(), 20u);
            EXPECT_LE(d.parts.size(), 120u);
        }
    }
}

TEST(ContentDesigns, ExteriorPartsAreEnoughAndSpreadAroundTheOutline)
{
    for (const auto& [key, d] : Designs()) {
        SCOPED_TRACE(key);
        // The limits start inside out, so the first point replaces all four of them.
        float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
        for (const auto& p : d.parts)
            for (auto v : p.outline) {
                minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
                minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
            }
        const ink::Vec2 mid{(minX + maxX) / 2, (minY + maxY) / 2};
        int exterior = 0;
        std::set<int> quadrants;
        for (const auto& p : d.parts) {
            if (!p.exterior) continue;
            ++exterior;
            const ink::Vec2 c = Centroid(p.outline);
            // Numbers the quadrants 0 to 3: 1 is added for the half with larger x and 2 for the
            // half with larger y. A part beyond the middle both ways gives 3. Four different
            // numbers mean that no quadrant lacks an exterior part.
            quadrants.insert((c.x >= mid.x ? 1 : 0) + (c.y >= mid.y ? 2 : 0));
        }
        EXPECT_GE(exterior, 6);
        EXPECT_EQ(quadrants.size(), 4u) << "exterior parts must surround the design";
        EXPECT_LT(exterior, static_cast<int>(d.parts.size())) << "some parts must lie inside";
    }
}

// A touch colours the part with the smallest bounds among all parts under the finger, so a part
// may lie over a larger one but must never hide under it: the player would colour what they
// cannot see.
TEST(ContentDesigns, TouchesReachThePartOnTop)
{
    for (const auto& [key, d] : Designs()) {
        SCOPED_TRACE(key);
        struct Box
        {
            float x0, y0, x1, y1;
        };
        std::vector<Box> boxes;
        for (const auto& p : d.parts) {
            Box b{1e9f, 1e9f, -1e9f, -1e9f};
            for (auto v : p.outline) {
                b.x0 = std::min(b.x0, v.x), b.x1 = std::max(b.x1, v.x);
                b.y0 = std::min(b.y0, v.y), b.y1 = std::max(b.y1, v.y);
            }
            boxes.push_back(b);
        }
        int covered = 0, wrong = 0;
        // Samples the square from -256 to 256 every 6 units, 86 steps each way. Parts outside that
        // square are not seen by this pass, only by the one below, which samples each part's own
        // bounds.
        for (float y = -256; y < 256; y += 6) {
            for (float x = -256; x < 256; x += 6) {
                const ink::Vec2 pt{x + 0.5f, y + 0.5f};
                int top = -1, pick = -1;
                float pickArea = 0;
                // Follows two answers for the same point. The last part that contains it is the
                // one on top, as later parts are drawn over earlier ones; the part with the
                // smallest bounds is the one a touch picks. With equal areas the strict comparison
                // keeps the earlier part.
                for (size_t i = 0; i < d.parts.size(); ++i) {
                    const Box& b = boxes[i];
                    if (pt.x < b.x0 || pt.x > b.x1 || pt.y < b.y0 || pt.y > b.y1) continue;
                    if (!Inside(d.parts[i].outline, pt)) continue;
                    top = static_cast<int>(i);
                    // The area of the bounding box, not of the shape itself, because that is the
                    // rule for touches that this test models.
                    const float area = (b.x1 - b.x0) * (b.y1 - b.y0);
                    if (pick < 0 || area < pickArea) pick = static_cast<int>(i), pickArea = area;
                }
                // Points on no part are left out, so the share of wrong picks is taken of the
                // covered area and empty space cannot water it down.
                if (top < 0) continue;
                ++covered;
                wrong += pick != top;
            }
        }
        // Also guards the division in the next check.
        ASSERT_GT(covered, 0);
        // Up to 2% of the covered points may pick a part other than the top one: with 5000 covered
        // points, 99 wrong ones pass and 100 fail.
        EXPECT_LT(static_cast<float>(wrong) / covered, 0.02f)
            << wrong << " of " << covered << " sample points";

        // Every part must win a touch somewhere, or the design could never be completed.
        for (size_t i = 0; i < d.parts.size(); ++i) {
            const Box& own = boxes[i];
            bool reachable = false;
            // Tries the centres of a 12 by 12 grid over the part's own bounds and stops at the
            // first point the part wins. If the bounds run from 0 to 120, the samples lie at 5, 15
            // and so on up to 115. At least one of them must fall inside the outline, or the part
            // counts as unreachable.
            for (int sy = 0; sy < 12 && !reachable; ++sy) {
                for (int sx = 0; sx < 12 && !reachable; ++sx) {
                    const ink::Vec2 pt{own.x0 + (own.x1 - own.x0) * (sx + 0.5f) / 12,
                                       own.y0 + (own.y1 - own.y0) * (sy + 0.5f) / 12};
                    if (!Inside(d.parts[i].outline, pt)) continue;
                    // The part starts as the winner, and any other part that contains the point
                    // may take its place.
                    size_t pick = i;
                    float pickArea = (own.x1 - own.x0) * (own.y1 - own.y0);
                    for (size_t j = 0; j < d.parts.size(); ++j) {
                        const Box& b = boxes[j];
                        const float area = (b.x1 - b.x0) * (b.y1 - b.y0);
                        if (j == i || pt.x < b.x0 || pt.x > b.x1 || pt.y < b.y0 || pt.y > b.y1) continue;
                        // Equal areas go to the lower index, the same choice as the first pass
                        // makes. The outline test comes last because it walks every edge, while
                        // the comparisons before it are cheap.
                        if ((area < pickArea || (area == pickArea && j < pick)) &&
                            Inside(d.parts[j].outline, pt))
                            pick = j, pickArea = area;
                    }
                    reachable = pick == i;
                }
            }
            EXPECT_TRUE(reachable) << "part " << i << " can never be touched";
        }
    }
}

TEST(ContentReference, TableCoversItsDesignsInTheStoredForm)
{
    const auto& table = ReferenceTable();
    // Equal sizes, together with finding each key below, prove that both tables hold exactly the
    // same keys.
    ASSERT_EQ(table.size(), kRefSpecs.size());
    for (const auto& [key, tableRow] : kRefSpecs) {
        SCOPED_TRACE(key);
        const auto it = table.find(key);
        ASSERT_NE(it, table.end());
        // This entry is kept in another form: no space closes either list, and there are 87 names
        // more than codes, 143 + 87 = 230.
        const bool irregular = key == "C7 T2";
        std::vector<std::string> hex = Split(it->second.hex);
        std::vector<std::string> names = Split(it->second.names);
        if (irregular) {
            EXPECT_NE(it->second.hex.back(), ' ');
            EXPECT_NE(it->second.names.back(), ' ');
            EXPECT_EQ(names.back(), "Yellow");
            EXPECT_EQ(names.size(), hex.size() + 87);
        } else {
            ASSERT_EQ(hex.back(), "") << "every entry is followed by one space";
            ASSERT_EQ(names.back(), "");
            // The empty item came from the closing space and belongs to no part; it has to go
            // before the lists are counted.
            hex.pop_back();
            names.pop_back();
        }
        ASSERT_EQ(static_cast<int>(hex.size()), tableRow.hex);
        ASSERT_EQ(static_cast<int>(names.size()), tableRow.names);
        ASSERT_EQ(Designs().at(key).parts.size(), hex.size()) << "the list must cover its design";

        int blanks = 0;
        // Walks the codes, so names beyond the last code, as C7 T2 has, are not compared with
        // anything.
        for (int i = 0; i < tableRow.hex; ++i) {
            if (hex[i] == "000000") {
                ++blanks;
                // An uncoloured part is named either "none" or by an empty item, depending on the
                // row's mark. "empty" and "leading" both mean an empty name and differ only in
                // whether the first part is among them.
                const std::string expected = std::string(tableRow.mark) == "none" ? "none" : "";
                EXPECT_EQ(names[i], expected) << "part " << i;
                continue;
            }
            EXPECT_EQ(hex[i], CodeOf(names[i])) << "part " << i << " name " << names[i];
        }
        EXPECT_EQ(blanks, tableRow.blanks);
        // When the first part is uncoloured and its name is empty, the name list starts with a
        // space. The check holds both ways: a first code of "000000" needs the mark "leading", and
        // that mark needs such a code.
        EXPECT_EQ(hex[0] == "000000", std::string(tableRow.mark) == "leading")
            << "leading space only where marked";
    }
}

TEST(ContentReference, ExampleEntryAndMagentaNames)
{
    const auto& e = ReferenceTable().at("C6 T3");
    EXPECT_EQ(e.hex,
              "1DDFFF 00A4FF 85858E FF0000 00B31E FF0000 FFB380 006B08 00B31E FF0000 85858E 00A4FF 1DDFFF "
              "006B08 00B31E FF0000 FCFAFC FCFAFC 00B31E 006B08 ");
    EXPECT_EQ(
        e.names,
        "Cyan-7 Cyan-4 Black-1 Red-4 Green-4 Red-4 Orange-8 Green-1 Green-4 Red-4 Black-1 Cyan-4 Cyan-7 "
        "Green-1 Green-4 Red-4 Black-9 Black-9 Green-4 Green-1 ");
    int magenta = 0;
    // rfind with position 0 matches at the start of the name only, so this counts names of the
    // family and not names that merely contain the word.
    for (const auto& [key, entry] : ReferenceTable())
        for (const auto& n : Split(entry.names)) magenta += n.rfind("Magenta-", 0) == 0;
    EXPECT_GT(magenta, 0);
}

TEST(ContentTutorial, RoseColouringLeavesTheTutorialPartsOpen)
{
    const std::vector<std::string> rose = Split(TutorialRoseColours());
    // 38 codes, one for each part of C5 T3, and the empty item after the closing space.
    ASSERT_EQ(rose.size(), 39u);
    EXPECT_EQ(rose.back(), "");
    std::vector<int> open;
    // Parts are noted counting from 1, so index 5 is recorded as part 6.
    for (int i = 0; i < 38; ++i)
        if (rose[i] == "000000") open.push_back(i + 1);
    EXPECT_EQ(open, (std::vector<int>{6, 13, 19, 36}));
    ASSERT_EQ(Designs().at("C5 T3").parts.size(), 38u);

    // The rose's own reference colouring agrees with the tutorial wherever the tutorial colours,
    // and gives the three open parts the families the tutorial asks for.
    const std::vector<std::string> ref = Split(ReferenceTable().at("C5 T3").hex);
    const std::vector<std::string> names = Split(ReferenceTable().at("C5 T3").names);
    for (int i = 0; i < 38; ++i) {
        if (rose[i] != "000000") {
            EXPECT_EQ(ref[i], rose[i]) << "part " << i + 1;
        }
    }
    // Index 5 is part 6, 12 is part 13 and 18 is part 19. Only the family before the dash is
    // compared, so the shade may change freely.
    EXPECT_EQ(names[5].substr(0, names[5].find('-')), "Red");
    EXPECT_EQ(names[12].substr(0, names[12].find('-')), "Cyan");
    EXPECT_EQ(names[18].substr(0, names[18].find('-')), "Chartreuse");
    // Part 36 is open in the tutorial and uncoloured in the reference as well, which is why no
    // family is checked for it.
    EXPECT_EQ(ref[35], "000000");
}

TEST(ContentClients, TwentyClientsWithExistingDesignsAndAllBodyParts)
{
    const auto& clients = Cat().clients;
    ASSERT_EQ(clients.size(), 20u);
    std::set<int> bodyParts;
    int referenceClients = 0;
    for (size_t i = 0; i < clients.size(); ++i) {
        const auto& c = clients[i];
        SCOPED_TRACE(c.name);
        // A client's id must equal its place in the list, so clients cannot be reordered in the
        // file without renumbering them.
        EXPECT_EQ(c.myId, static_cast<int>(i));
        // Holds both ways: the first ten clients must have body parts 0 to 5, and the other ten
        // must have 6 or above.
        EXPECT_EQ(c.currentBodyPart < 6, i < 10) << "women wear female body parts, men male ones";
        bodyParts.insert(c.currentBodyPart);
        EXPECT_TRUE(fs::exists(DesignPath(c.TattooKey())));
        EXPECT_TRUE(fs::exists(inktest::SourceAssetDir() + "/" + c.photo));
        EXPECT_FALSE(c.name.empty());
        EXPECT_FALSE(c.profession.empty());
        EXPECT_FALSE(c.tattooStatement.empty());
        EXPECT_FALSE(c.colorStatement.empty());
        // A set drops duplicates, so equal sizes mean that no client asks for the same colour
        // family twice.
        EXPECT_EQ(std::set<int>(c.myShade.begin(), c.myShade.end()).size(), c.myShade.size());
        if (c.hasReferenceTattoo) {
            ++referenceClients;
            EXPECT_TRUE(ReferenceTable().count(c.TattooKey()))
                << "a reference client needs a reference colouring";
        }
    }
    EXPECT_EQ(bodyParts.size(), 9u);
    EXPECT_GE(referenceClients, 3);
    EXPECT_LE(referenceClients, 7);
    EXPECT_EQ(clients[0].TattooKey(), "C5 T3") << "the first client asks for the tutorial's rose";
}

TEST(ContentCatalogue, CategoriesProgressionAndTemplates)
{
    const auto& cat = Cat();
    ASSERT_EQ(cat.categories.size(), 10u);
    for (const auto& c : cat.categories) {
        // These pictures only have to exist, whereas the free-style art below must also get
        // through the SVG loader.
        for (const auto& pic : c.categoryTattoos)
            EXPECT_TRUE(fs::exists(inktest::SourceAssetDir() + "/" + pic)) << pic;
        EXPECT_NO_THROW(ink::svg::LoadFile(inktest::SourceAssetDir() + "/" + c.freeStyleCategoryArt));
    }
    ASSERT_EQ(cat.starsToUnlock.size(), 10u);
    EXPECT_EQ(cat.starsToUnlock.front(), 0);
    EXPECT_LE(cat.starsToUnlock.back(), 54) << "20 levels give at most 60 stars";
    // Thresholds may repeat but never fall, so the last one, checked above, is also the highest.
    for (size_t i = 1; i < cat.starsToUnlock.size(); ++i)
        EXPECT_GE(cat.starsToUnlock[i], cat.starsToUnlock[i - 1]);

    ASSERT_EQ(cat.unlocksNumber.size(), 20u);
    const auto& starters = StarterTattooKeys();
    // The set proves that the 20 starter designs are all different, which the unlock sum below
    // depends on.
    EXPECT_EQ(std::set<std::string>(starters.begin(), starters.end()).size(), 20u);
    for (const auto& key : starters) EXPECT_TRUE(fs::exists(DesignPath(key))) << key;
    int unlocks = 0;
    for (int n : cat.unlocksNumber) {
        EXPECT_GE(n, 0);
        unlocks += n;
    }
    // 40 designs less 20 starters leave 20 to unlock, so the numbers of all levels together may
    // not exceed 20.
    EXPECT_LE(unlocks, 40 - static_cast<int>(starters.size())) << "more unlocks than locked designs";

    ASSERT_EQ(cat.templates.templateScales.size(), 40u);
    // Rules out a scale that is zero or nearly so: the squared length must exceed 1e-10, a length
    // of 0.00001.
    for (auto s : cat.templates.templateScales) EXPECT_GT(s.x * s.x + s.y * s.y, 1e-10f);
}

TEST(ContentPalette, TenDistinctFamiliesRunningDarkToLight)
{
    const auto& rows = Cat().palette;
    ASSERT_EQ(rows.size(), 10u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        // The order is fixed, not just the set of names: other checks reach a family by its index,
        // such as 1 for the row that holds FF0000.
        EXPECT_EQ(rows[i].name, content::kFamilyNames[i]);
        ASSERT_EQ(rows[i].minorShades.size(), 10u);
        // Compares each family with those before it, so each of the 45 pairs is tested once. The
        // distance is squared, which makes the limit a distance of 0.00001: the colours need only
        // differ, not look far apart.
        for (size_t j = 0; j < i; ++j) {
            const auto a = rows[i].majorShadeColor, b = rows[j].majorShadeColor;
            const float d = (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b);
            EXPECT_GE(d, 1e-10f) << "same button colour as " << rows[j].name;
        }
        // The fixed codes dip very slightly in a few rows; anything more is a wrong order.
        for (size_t k = 1; k < 10; ++k)
            EXPECT_GE(Luminance(rows[i].minorShades[k]), Luminance(rows[i].minorShades[k - 1]) - 0.03f) << k;
        // The check between neighbours allows small dips, so this one makes sure that the row as a
        // whole still gets clearly lighter.
        EXPECT_GT(Luminance(rows[i].minorShades[9]), Luminance(rows[i].minorShades[0]) + 0.2f);
        for (const auto& hex : rows[i].minorShadeHex) EXPECT_NE(hex, "000000") << "reads back as uncoloured";
    }
    EXPECT_EQ(rows[1].minorShadeHex[4], "FF0000");
    EXPECT_EQ(rows[7].minorShadeHex[6], "FFEF24");
}

TEST(ContentBodyParts, NineBodyPartsWithArtAndBothColliders)
{
    for (const auto& name : content::kBodyPartNames) {
        SCOPED_TRACE(name);
        const auto doc = ink::svg::LoadFile(inktest::SourceAssetDir() + "/bodyparts/" + name + ".svg");
        // Both pointers lead into doc.shapes, so doc has to live and stay unchanged until the
        // checks below are done.
        const ink::svg::Shape* outline = nullptr;
        const ink::svg::Shape* inarea = nullptr;
        int art = 0;
        for (const auto& s : doc.shapes) {
            if (s.id == "outline-collider")
                outline = &s;
            else if (s.id == "inarea-collider")
                inarea = &s;
            else if (s.fill)
                ++art;
        }
        ASSERT_NE(outline, nullptr);
        ASSERT_NE(inarea, nullptr);
        EXPECT_GE(art, 2) << "skin and shading";
        ASSERT_EQ(outline->contours.size(), 1u);
        ASSERT_EQ(inarea->contours.size(), 1u);
        EXPECT_TRUE(outline->closed[0]);
        EXPECT_TRUE(inarea->closed[0]);
        // Tests the corner points of the in-area against the body's outline.
        for (auto p : inarea->contours[0])
            EXPECT_TRUE(Inside(outline->contours[0], p)) << "in-area leaves the body";
    }
}

TEST(ContentArt, EveryOtherPictureLoads)
{
    int count = 0;
    for (const char* dir : {"portraits", "icons", "title", "tools", "categories"}) {
        for (const auto& entry : fs::directory_iterator(inktest::SourceAssetDir() + "/" + dir)) {
            if (entry.path().extension() != ".svg") continue;
            SCOPED_TRACE(entry.path().string());
            const auto doc = ink::svg::LoadFile(entry.path().string());
            EXPECT_FALSE(doc.shapes.empty());
            ++count;
        }
    }
    // A sum over all five folders. It keeps the test from passing when the folders are nearly
    // empty and the loop had little to check.
    EXPECT_GE(count, 20 + 10 + 15);
}

// ---------------------------------------------------------------- the reader's errors

class CatalogueReaderTest : public ::testing::Test
{
  protected:
    // Gives each test its own copy of the catalogue files to damage, so the shipped ones are never
    // written. Only the catalogue folder is copied, as the loader needs no other assets.
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("ink_catalogue_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run or an earlier call left behind. Without it copy_file would
        // throw on files that already exist, and the fault cases, which call SetUp again, could
        // not start afresh.
        fs::remove_all(dir);
        fs::create_directories(dir / "catalogue");
        for (const auto& e : fs::directory_iterator(inktest::SourceAssetDir() + "/catalogue"))
            fs::copy_file(e.path(), dir / "catalogue" / e.path().filename());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Changes the first match only, so the index a case expects, such as clients[0], depends on
    // where the text first occurs in the shipped file. If the text is not found the test fails,
    // which shows that a case no longer fits the content.
    void Replace(const std::string& file, const std::string& from, const std::string& to)
    {
        const fs::path p = dir / "catalogue" / file;
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        std::string text = s.str();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        // The unnamed stream is closed at the end of this statement, so the new text is on disk
        // before the loader reads it.
        std::ofstream(p, std::ios::trunc) << text;
    }

    // Catches the reader's own error type alone; any other exception escapes and fails the test.
    // "no error" contains none of the pieces the tests look for, so a fault that is wrongly
    // accepted fails too.
    std::string ErrorOf()
    {
        try {
            content::LoadCatalogueFiles(dir.string());
        } catch (const content::CatalogueError& e) {
            return e.what();
        }
        return "no error";
    }

    fs::path dir;
};

TEST_F(CatalogueReaderTest, CopyOfTheShippedCatalogueLoads)
{
    const Catalogue cat = content::LoadCatalogueFiles(dir.string());
    EXPECT_EQ(cat.clients.size(), 20u);
    EXPECT_EQ(cat.clients[0].bodyPartName, "FemaleArm");
    // The reader turns names into indices: "FemaleArm" becomes 4 here, and the shade names of the
    // last client become family numbers below.
    EXPECT_EQ(cat.clients[0].currentBodyPart, 4);
    EXPECT_EQ(cat.clients[19].myShade, (std::vector<int>{7, 3, 2, 4}));
    EXPECT_FLOAT_EQ(cat.palette[1].minorShades[4].r, 1.0f);
    EXPECT_FLOAT_EQ(cat.palette[1].minorShades[4].g, 0.0f);
}

TEST_F(CatalogueReaderTest, FaultsNameTheFileAndTheField)
{
    struct Case
    {
        const char* file;
        const char* from;
        const char* to;
        // Pieces that must all occur in the message, in any order.
        std::vector<std::string> expect;
    };
    // The last three cases each pass a different limit. 4294967297 is 2^32 + 1 and would wrap to
    // 1, the very value it replaces, in a 32-bit field. 1e39 fits a double but not a float, so the
    // field check refuses it. 1e400 is too large even for a double, so the parser refuses the
    // file. The two TemplateScales cases insert a bad entry at the front, which is why both expect
    // index 0.
    const std::vector<Case> cases = {
        {"clients.json",
         "\"CurrentBodyPart\": \"FemaleArm\"",
         "\"CurrentBodyPart\": \"Elbow\"",
         {"clients.json", "clients[0].CurrentBodyPart", "Elbow"}},
        {"clients.json", "\"LevelNumber\": 2", "\"LevelNumber\": 7", {"clients[1].LevelNumber"}},
        {"clients.json", "\"Profession\": \"Florist\", ", "", {"clients[0].Profession", "missing"}},
        {"clients.json", "\"MyShade\": [\"Red\", \"Green\"]", "\"MyShade\": []", {"clients[0].MyShade"}},
        {"palette.json",
         "\"FF0000\"",
         "\"FF00ZZ\"",
         {"palette.json", "families[1].MinorShades[4]", "FF00ZZ"}},
        {"palette.json", "\"MajorShade\": \"Red\"", "\"MajorShade\": \"Teal\"", {"families[1].MajorShade"}},
        {"categories.json",
         "\"MyCategoryID\": \"Birds\"",
         "\"MyCategoryID\": \"Animals\"",
         {"categories[1].MyCategoryID", "order"}},
        {"progression.json",
         "\"StarsToUnlock\": [0,",
         "\"StarsToUnlock\": [",
         {"progression.json", "StarsToUnlock"}},
        {"templates.json",
         "\"TemplateScales\": [",
         "\"TemplateScales\": [[1],",
         {"templates.json", "TemplateScales[0]"}},
        {"clients.json", "{", "{,", {"clients.json", "not valid JSON"}},
        // Numbers beyond what the fields hold are refused, not wrapped or converted out of range.
        {"clients.json",
         "\"LevelNumber\": 1,",
         "\"LevelNumber\": 4294967297,",
         {"clients[0].LevelNumber", "range"}},
        {"templates.json",
         "\"TemplateScales\": [",
         "\"TemplateScales\": [[1e39, 1],",
         {"templates.json", "TemplateScales[0]", "expected [x, y]"}},
        {"progression.json",
         "\"StarsToUnlock\": [0,",
         "\"StarsToUnlock\": [1e400,",
         {"progression.json", "not valid JSON"}},
    };
    for (const auto& c : cases) {
        // The fixture has already run this once, but each case needs undamaged files, or the fault
        // of the case before would be reported instead.
        SetUp();
        SCOPED_TRACE(std::string(c.file) + ": " + c.to);
        Replace(c.file, c.from, c.to);
        const std::string err = ErrorOf();
        for (const auto& part : c.expect) EXPECT_NE(err.find(part), std::string::npos) << err;
    }
}

TEST_F(CatalogueReaderTest, MissingFileIsNamed)
{
    fs::remove(dir / "catalogue" / "palette.json");
    const std::string err = ErrorOf();
    EXPECT_NE(err.find("palette.json"), std::string::npos) << err;
    EXPECT_NE(err.find("cannot open"), std::string::npos) << err;
}

TEST_F(CatalogueReaderTest, TextsAreReadUnderTheNamesTheyAreGiven)
{
    content::CatalogueTexts files;
    // The pointers let the loop fill the members of files directly. One element has to spell out
    // std::pair, as bare braces alone give the loop no type to deduce.
    for (auto [file, name] : {std::pair{&files.clients, "clients.json"},
                              {&files.categories, "categories.json"},
                              {&files.palette, "palette.json"},
                              {&files.progression, "progression.json"},
                              {&files.templates, "templates.json"}}) {
        std::ifstream in(dir / "catalogue" / name);
        std::stringstream text;
        text << in.rdbuf();
        // The prefix is no part of the folder being read, so finding it in the error below proves
        // that the message uses the given name and not a path on disk.
        file->name = std::string("shipped/") + name;
        file->text = text.str();
    }
    EXPECT_EQ(content::ParseCatalogue(files).clients.size(),
              content::LoadCatalogueFiles(dir.string()).clients.size());
    // Valid JSON with a number where the list of families belongs. The other four texts stay
    // intact, so the palette is the only one that can be at fault.
    files.palette.text = "{\"families\": 7}";
    try {
        content::ParseCatalogue(files);
        FAIL() << "parsed";
    } catch (const content::CatalogueError& e) {
        // rfind with position 0 demands that the message begins with the given name, followed by
        // the field.
        EXPECT_EQ(std::string(e.what()).rfind("shipped/palette.json: families", 0), 0u) << e.what();
    }
}
