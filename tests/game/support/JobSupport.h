#pragma once
// A client's job played through the real components: the design coloured part by part through
// each part's colour handler with shades picked on the palette, then done and finish pressed.
#include <vector>

#include "game/Scripts/Managers/ColorManager.h"
#include "tests/game/support/GameHarness.h"

namespace gametest {

// Picks `family` on the palette (its default shade) by pressing its button.
void PickFamily(GameHarness& game, game::MajorShades family);
// Colours parts [from, to) of the design with the palette's current colour, as the handlers take
// a touch's colour once its wait is over.
void ColourParts(GameHarness& game, int from, int to);
// Colours the whole design in contiguous blocks, one per family, in the order given.
void ColourWith(GameHarness& game, const std::vector<game::MajorShades>& families);
// Colours the open client's design so that the job earns `stars`; false when this client cannot
// be given that many (two stars need a client asking for three or four families).
bool ColourForStars(GameHarness& game, int stars);
// The colouring screen's done button, then the preview's finish button.
void FinishJob(GameHarness& game);

}  // namespace gametest
