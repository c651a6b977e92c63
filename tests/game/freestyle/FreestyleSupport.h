#pragma once
// Playing the freestyle mode in a GameHarness: entering it, opening a category and a design, and
// reading the category cards and design slots.
#include <string>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "tests/game/support/GameHarness.h"

namespace gametest {

// The freestyle button's way into the category pages, without the transition.
inline void EnterFreestyle(GameHarness& game)
{
    game.sm().OnFreeStyle(false);
    game.Step();
}

inline game::CategoryHandler& CategoryCard(GameHarness& game, int slot)
{
    return *game.gm().FreeStyleCategories.at(slot);
}

inline ink::SceneObject& DesignSlot(GameHarness& game, int k)
{
    return game.gm().FreeStyleTemplateTattooGridObject->GetChild(k).gameObject();
}

inline ink::Transform& SlotDesign(GameHarness& game, int k)
{
    return *DesignSlot(game, k).GetComponent<game::FreeStyleTattooHandler>()->Design();
}

// Taps the card in `slot` of the page shown.
inline void OpenCategory(GameHarness& game, int slot)
{
    game.TapUI(CategoryCard(game, slot).gameObject());
    game.Step();
}

// Taps the middle of design k of the open category, through the real input path.
inline void TapDesign(GameHarness& game, int k)
{
    game.TapWorld(DesignSlot(game, k).transform().position().xy());
    game.Step();
}

// Turns to the other page with the arrow and lets the slide finish.
inline void TurnPage(GameHarness& game, bool toSecond)
{
    game::GameManager& gm = game.gm();
    game.TapUI(toSecond ? *gm.FSRightTap : *gm.FSLeftTap);
    game.Advance(0.6f);
}

// The back button of the freestyle screens' heading.
inline ink::SceneObject& BackButton(GameHarness& game)
{
    return *game.sm().FreeStyleCScreen->Find("BackButton");
}

// A freestyle save of design `key` ("C1 T0") with `parts` parts, part 0 red and the rest bare.
inline void SeedRedFirstPart(ink::PreferenceStore& prefs, const std::string& key, int parts)
{
    std::string hex = "FF0000 ", names = "Red-5 ";
    for (int i = 1; i < parts; ++i) hex += "000000 ", names += "none ";
    prefs.SetString("FS " + key, hex);
    prefs.SetString("FS " + key + "MJ", names);
}

inline int ColouredParts(game::GameManager& gm)
{
    int coloured = 0;
    for (auto& renderer : gm.CurrentTattooPartsRenderer)
        if (renderer && renderer->GetColor(ink::Material::kMainColor).a > 0) ++coloured;
    return coloured;
}

}  // namespace gametest
