/*
 * Builds a complete synthetic SceneContent, so tests need no asset files. Designs and skins are
 * written as SVG text and go through the engine's own parser. GridParts lays out the rectangles,
 * DesignSvg turns them into paths, and MakeContent stores each parsed document both in the keyed
 * design map and in its category's list. SetClientDesign later swaps one design and has to update
 * both places.
 */
#include "tests/game/support/TestContent.h"

#include <cmath>
#include <sstream>

#include "engine/svg/Svg.h"
#include "game/Scripts/ColorForms.h"
#include "game/Scripts/Managers/Identifiers.h"

namespace gametest {

using namespace game;

// A part's number is its position in the vector, so reordering the list renumbers the parts. Each
// rectangle is drawn with relative moves: {50, 50, 60, 60} becomes "M 50 50 h 60 v 60 h -60 Z". An
// empty list gives a valid drawing without parts.
std::string DesignSvg(const std::vector<PartRect>& parts, float viewSize)
{
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << viewSize << " " << viewSize
        << "\">\n";
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto& p = parts[i];
        out << "<path class=\"part\" data-part=\"" << i << "\"" << (p.exterior ? " data-exterior=\"1\"" : "")
            << " d=\"M " << p.x << " " << p.y << " h " << p.w << " v " << p.h << " h " << -p.w
            << " Z\" fill=\"#ffffff\" stroke=\"#000000\" stroke-width=\"2\"/>\n";
    }
    out << "</svg>\n";
    return out.str();
}

std::vector<PartRect> GridParts(int count)
{
    // The grid is as near to square as whole columns allow: 20 parts give ceil(4.47) = 5 columns,
    // (20 + 4) / 5 = 4 rows and cells of 60. The count must be at least 1, since the column count
    // is a divisor.
    const int cols = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int rows = (count + cols - 1) / cols;
    const float cell = 300.0f / cols;
    std::vector<PartRect> parts;
    for (int i = 0; i < count; ++i) {
        int c = i % cols, r = i / cols;
        // Cells on the rim of the grid are marked exterior. With 20 parts that is 14 of them,
        // leaving the inner 3 x 2 block.
        bool edge = c == 0 || r == 0 || c == cols - 1 || r == rows - 1;
        parts.push_back({50 + c * cell, 50 + r * cell, cell, cell, edge});
    }
    return parts;
}

namespace {

// The row index is cast to MajorShades and the column becomes the minor shade's index, so moving
// an entry changes which colour a test picks.
const char* kPalette[10][10] = {
    {"2B2B2E", "85858E", "9C9CA4", "B0B0B6", "C2C2C7", "D2D2D6", "E0E0E3", "EBEBED", "F4F4F5", "FCFAFC"},
    {"510303", "6D0303", "990404", "CE0505", "FF0000", "FC2D2D", "F25151", "F7655E", "FF7F7F", "FFB2B2"},
    {"38007A", "4F00A3", "5E02BF", "7600F2", "8314F7", "951AFF", "A133FF", "AC4DFF", "C47FFF", "D79FFF"},
    {"001975", "0523A3", "042CBA", "0533D8", "002BFF", "0055FF", "2266FF", "2B6CFC", "4984FC", "619EFF"},
    {"00476B", "005D82", "006EA5", "00A1E8", "00A4FF", "0DBBFF", "10D2FF", "1DDFFF", "66FBFF", "99FFFF"},
    {"00560A", "006B08", "02841A", "009919", "00B31E", "00BC28", "00CC30", "00E627", "00FF67", "66FF9D"},
    {"3D6600", "4A7A00", "558C00", "619900", "72B300", "82CC00", "93E600", "A3FF00", "B8FF40", "CCFF80"},
    {"935B00", "D38D00", "DB9C00", "FFCE00", "FFE000", "FFE600", "FFEF24", "FFED69", "FFF48D", "FFFAA4"},
    {"602000", "892E00", "B23F00", "E55100", "FF5B00", "FF6B1A", "FF9C66", "FFA15A", "FFB380", "FFD19F"},
    {"72073D", "890343", "B2004E", "E50064", "FF0B80", "FF408E", "FF50A0", "FF66B6", "FF9CCB", "FFB6D9"},
};

std::string RectSvg(float w, float h)
{
    std::ostringstream out;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << w << " " << h << "\">"
        << "<rect x=\"0\" y=\"0\" width=\"" << w << "\" height=\"" << h << "\" fill=\"#e8b894\"/></svg>";
    return out.str();
}

}  // namespace

void SetClientDesign(SceneContent& c, int level, const std::vector<PartRect>& parts, const std::string& name)
{
    auto doc = std::make_shared<const ink::svg::Document>(ink::svg::Parse(DesignSvg(parts), name));
    // `level` is a zero-based index here, whereas the harness's client functions count from 1:
    // index 0 is the client opened as level 1. An index outside the list throws.
    const auto& client = c.levels.at(level);
    const int category = static_cast<int>(client.PreferredCategory);
    // The design belongs to a category and index, not to the client, so any client sharing that
    // pair would get it too. MakeContent's pairs (i % 10, i % 4) first repeat after 20, so its 20
    // clients each have their own.
    c.designs[TattooKey(CategoryCode(category), client.PreferredTattooIndex)] = doc;
    c.categories.at(category).CategoryTattoos.at(client.PreferredTattooIndex) = doc;
}

SceneContent MakeContent(int (*partCount)(int, int))
{
    SceneContent c;
    // The remainders spread the clients over body parts, categories and designs. Index 13, for
    // example, is level 14 with body part 4, category 3 and design 1.
    for (int i = 0; i < 20; ++i) {
        LevelManager level;
        level.MyID = static_cast<ClientID>(i);
        level.LevelNumber = i + 1;
        level.Name = "Client " + std::to_string(i + 1);
        level.CurrentBodyPart = static_cast<LevelManager::BodyPart>(i % 9);
        level.PreferredCategory = static_cast<CategoryID>(i % 10);
        level.PreferredTattooIndex = i % 4;
        level.MyShade = {MajorShades::Red};
        c.levels.push_back(level);
        // One empty portrait per client keeps this list the same length as the levels.
        c.portraits.push_back(nullptr);
    }
    for (int k = 0; k < 10; ++k) {
        TattooManager category;
        category.MyCategoryID = static_cast<CategoryID>(k);
        category.CategoryName = "Category " + std::to_string(k + 1);
        for (int t = 0; t < 4; ++t) {
            // Without a callback every design has 20 parts; with one, the count is asked for by
            // category and design index.
            const int n = partCount ? partCount(k, t) : 20;
            auto doc = std::make_shared<const ink::svg::Document>(
                ink::svg::Parse(DesignSvg(GridParts(n)), TattooKey(CategoryCode(k), t)));
            c.designs[TattooKey(CategoryCode(k), t)] = doc;
            category.CategoryTattoos.push_back(doc);
        }
        c.categories.push_back(category);
    }
    for (int f = 0; f < 10; ++f) {
        ColorManager row;
        row.MajorShade = static_cast<MajorShades>(f);
        // Column 5 doubles as the family's main colour, so it equals minor shade 5 exactly.
        row.MajorShadeColor = ToColor(HexToColor32(kPalette[f][5]));
        for (int s = 0; s < 10; ++s) row.MinorShades.push_back(ToColor(HexToColor32(kPalette[f][s])));
        c.palette.push_back(row);
    }
    c.templateVectors.assign(40, {0, 0});
    c.templateScales.assign(40, {0, 0});
    c.unlocksNumber.assign(20, 2);
    c.starsToUnlock = {0, 3, 6, 10, 15, 21, 28, 36, 45, 54};
    // Body parts: 800 x 1000 skin; the outline is the whole skin, the colourable area its middle.
    for (auto& bp : c.bodyParts) {
        bp.skin = std::make_shared<const ink::svg::Document>(ink::svg::Parse(RectSvg(800, 1000), "skin"));
        // The outlines are centred on the origin while the skin is drawn from its corner, so -400
        // to 400 covers the 800 width. The colourable area stays 100 units inside on every side.
        bp.outline = {{{-400, -500}, {400, -500}, {400, 500}, {-400, 500}}};
        bp.inArea = {{{-300, -400}, {300, -400}, {300, 400}, {-300, 400}}};
    }
    return c;
}

}  // namespace gametest
