#pragma once
// Small, fully known content for game tests: designs made of square parts on a grid (plus a few
// overlapping parts where a test needs them), plain body parts, the real palette colours.
#include <string>
#include <vector>

#include "game/Scene/SceneContent.h"

namespace gametest {

struct PartRect
{
    float x, y, w, h;  // SVG units, y down as written
    bool exterior = false;
};

// An SVG document with one class="part" path per entry, in order.
std::string DesignSvg(const std::vector<PartRect>& parts, float viewSize = 400);
// `count` square parts on a grid filling the middle of a 400 x 400 view; the outer ring is exterior.
std::vector<PartRect> GridParts(int count);

// Makes the design of client `level` (0-based) the given parts.
void SetClientDesign(game::SceneContent& content, int level, const std::vector<PartRect>& parts,
                     const std::string& name);

// Twenty clients, ten categories of four designs, the ten-family palette and nine body parts.
// Design "C<k> T<i>" has partCounts(k-1, i) parts (20 unless the test says otherwise).
game::SceneContent MakeContent(int (*partCount)(int category, int index) = nullptr);

}  // namespace gametest
