// Saved colourings: the two colour lists and the placement, restored when the design opens again.
#include <gtest/gtest.h>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {
int TenParts(int, int)
{
    return 10;
}
}  // namespace

TEST(Saving, ListsHoldEveryPartAndReloadRestoresColoursFamiliesAndPlacement)
{
    GameHarness game(MakeContent(TenParts));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    for (int i = 0; i < 10; ++i) {
        if (i == 2 || i == 5) continue;
        GameManager::CurrColor = ToColor(HexToColor32("FF6B1A"));
        GameManager::CurrMajorShade = MajorShades::Orange;
        GameManager::CurrColorSyntax = "Orange-5";
        gm.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
    }
    gm.CurrentTattoo->SetLocalPosition({0.5f, -0.25f, 1});
    gm.CurrentTattoo->SetLocalRotation(-30);
    gm.CurrentTattoo->SetLocalScale({1.5f, 1.5f, 1});
    gm.OnSave();

    const std::string S = gm.ReturnResetTattooString();
    EXPECT_EQ(S, "CID1 C1 T0");
    const auto hex = SplitAtSpaces(game.prefs().GetString(S));
    const auto names = SplitAtSpaces(game.prefs().GetString(S + "MJ"));
    ASSERT_EQ(hex.size(), 11u);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(hex[2], "000000");
    EXPECT_EQ(hex[5], "000000");
    EXPECT_EQ(hex[0], "FF6B1A");
    EXPECT_EQ(names[2], "none");
    EXPECT_EQ(names[0], "Orange-5");
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(S + "ROTZ"), 330.0f);
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(S + "SL"), 1.5f);
    EXPECT_EQ(gm.CurrentLevelString, "CID1");
    EXPECT_EQ(game.analytics().Names().back(), "Save");

    // Opening the design again restores it; uncoloured parts stay hidden until confirmation.
    GameManager::CurrMajorShade = MajorShades::Blue;
    gm.OnTattooSelect(nullptr, 0, 0, false);
    EXPECT_FALSE(gm.CurrentTattooParts[2]->activeSelf());
    EXPECT_TRUE(gm.CurrentTattooParts[0]->activeSelf());
    EXPECT_EQ(ColorToHex(ToColor32(gm.CurrentTattooPartsRenderer[0]->GetColor("_Color"))), "FF6B1A");
    EXPECT_EQ(gm.CurrentTattooPartColorHandler[0]->AppliedMajorShade, MajorShades::Orange);
    EXPECT_EQ(gm.CurrentTattooPartColorHandler[2]->AppliedMajorShade, MajorShades::Blue);  // "none"
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localRotation(), 330.0f);
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localPosition().x, 0.5f);

    // A reset forgets it: the next load is uncoloured at the origin.
    gm.ResetTattoo(S);
    gm.OnTattooSelect(nullptr, 0, 0, false);
    EXPECT_FALSE(game.prefs().HasKey(S + "POSX"));
    EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[0]->GetColor("_Color"), gm.transColor));
    EXPECT_EQ(gm.CurrentTattoo->localPosition(), (ink::Vec3{0, 0, 0}));
}

TEST(Saving, AListThatDoesNotFitTheDesignRestoresOnlyThePlacement)
{
    GameHarness game(MakeContent(TenParts));
    game.prefs().SetString("CID1 C1 T0", "FF0000 FF0000 ");
    game.prefs().SetFloat("CID1 C1 T0POSX", 0.75f);
    game.OpenClient(1);
    GameManager& gm = game.gm();
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localPosition().x, 0.75f);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[i]->GetColor("_Color"), {1, 1, 1, 1}) ||
                    ColorsEqual(gm.CurrentTattooPartsRenderer[i]->GetColor("_Color"), gm.transColor));
    EXPECT_FALSE(ColorsEqual(gm.CurrentTattooPartsRenderer[0]->GetColor("_Color"), {1, 0, 0, 1}));
}
