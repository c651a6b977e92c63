/*
 * Plays a client's colouring job to a chosen star result. ColourForStars decides which families to
 * use, from the client's request or from the reference design; PickFamily then taps the palette
 * and ColourParts applies the current colour through the part handlers. The palette choice is
 * shared state, so a family must be picked before its parts are coloured. FinishJob comes last,
 * once the design is coloured.
 */
#include "tests/game/support/JobSupport.h"

#include <algorithm>
#include <map>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Mappers/ColorMapper.h"

namespace gametest {

using namespace game;

// The enum value doubles as the index into the palette's buttons, so the two orders must agree.
void PickFamily(GameHarness& game, MajorShades family)
{
    game.TapUI(game.gm().CMapper->MajorShades.at(static_cast<int>(family))->gameObject());
}

void ColourParts(GameHarness& game, int from, int to)
{
    GameManager& gm = game.gm();
    for (int i = from; i < to; ++i) gm.CurrentTattooPartColorHandler.at(i)->IfLegalColor(true);
}

void ColourWith(GameHarness& game, const std::vector<MajorShades>& families)
{
    const int total = game.gm().CurrentTattooTotalParts;
    const int n = static_cast<int>(families.size());
    // Multiplying before dividing leaves no gap or overlap: 20 parts and 3 families give [0, 6),
    // [6, 13) and [13, 20). An empty list skips the loop, and so the division by n.
    for (int k = 0; k < n; ++k) {
        PickFamily(game, families[k]);
        ColourParts(game, total * k / n, total * (k + 1) / n);
    }
}

namespace {

// Families of the palette that the client did not ask for, Black last (an uncoloured part is Black).
std::vector<MajorShades> Unrequested(const std::vector<MajorShades>& asked)
{
    std::vector<MajorShades> out;
    for (int f = 9; f >= 0; --f) {
        auto family = static_cast<MajorShades>(f);
        if (std::find(asked.begin(), asked.end(), family) == asked.end()) out.push_back(family);
    }
    return out;
}

bool ColourReference(GameHarness& game, int stars)
{
    GameManager& gm = game.gm();
    ink::Transform& reference = *gm.ReferenceTattoo;
    std::map<MajorShades, std::vector<int>> byFamily;
    int colourable = 0;
    // Child i of the reference is matched with part i of the design, so both must list their parts
    // in the same order.
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i) {
        byFamily[reference.GetChild(i).gameObject().GetComponent<ColorPartHandler>()->AppliedMajorShade]
            .push_back(i);
        colourable += gm.CurrentTattooPartColorHandler[i]->IsColorable;
    }
    if (stars == 3) {
        for (const auto& [family, parts] : byFamily) {
            PickFamily(game, family);
            for (int i : parts) gm.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
        }
        return true;
    }
    // Two stars are not offered for a reference design, nor is one star when fewer than ten parts
    // are colourable.
    if (stars != 1 || colourable < 10) return false;
    // Every part in the family the reference uses least.
    MajorShades rare = MajorShades::Black;
    std::size_t fewest = ~std::size_t{0};
    for (int f = 0; f < 10; ++f) {
        auto family = static_cast<MajorShades>(f);
        const std::size_t n = byFamily.count(family) ? byFamily[family].size() : 0;
        // A family the reference lacks counts 0 and beats those it uses. The strict comparison
        // keeps the lowest-numbered family on a tie: counts 12, 0, 8, 0 choose family 1.
        if (n < fewest) fewest = n, rare = family;
    }
    PickFamily(game, rare);
    ColourParts(game, 0, gm.CurrentTattooTotalParts);
    return true;
}

}  // namespace

bool ColourForStars(GameHarness& game, int stars)
{
    GameManager& gm = game.gm();
    if (gm.IsReferenceGame && gm.ReferenceTattoo) return ColourReference(game, stars);
    const std::vector<MajorShades>& asked = gm.Levels.at(gm.FindClientIndex()).MyShade;
    const std::vector<MajorShades> others = Unrequested(asked);
    if (stars == 3) {
        ColourWith(game, asked);
    } else if (stars == 1) {
        // One family that was not asked for covers the whole design. The list runs from family 9
        // down, so Black is used only when the other nine were all requested.
        ColourWith(game, {others.front()});
    } else if (stars == 2 && asked.size() >= 3) {
        // All but one of the families asked for (every part is coloured, so the one left out,
        // Black included, is found nowhere): 2 of 3 or 3 of 4.
        ColourWith(game, std::vector<MajorShades>(asked.begin(), asked.end() - 1));
    } else {
        return false;
    }
    return true;
}

void FinishJob(GameHarness& game)
{
    game.TapUI(*game.sm().DoneButton2);
    game.Step(2);
    game.TapUI(*game.sm().CompleteButton);
}

}  // namespace gametest
