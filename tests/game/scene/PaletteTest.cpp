// The palette: family and shade buttons, default shades, the slide toggle and tutorial counting.
#include <gtest/gtest.h>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

// The fixture opens client 1 before each of its tests, then family and shade buttons are tapped
// through the UI as a player would. A press ends up in GameManager's static colour fields and in
// the buttons' selection indicators, and the tests check that both agree. The tutorial test at the
// end builds its own harness instead, because the tutorial flag is given at construction.
struct Palette : ::testing::Test
{
    GameHarness game{MakeContent()};
    void SetUp() override { game.OpenClient(1); }
    ColorMapper& palette() { return *game.gm().CMapper; }
    void PressFamily(MajorShades f)
    {
        game.TapUI(palette().MajorShades.at(static_cast<int>(f))->gameObject());
    }
    // Reads the choice from the indicators alone: one lit gives its index, none gives -1. With 3
    // and 5 lit the value goes from -1 to 3 to -2, which matches no expected shade.
    int SelectedShade()
    {
        int selected = -1;
        for (int i = 0; i < 10; ++i)
            if (palette().MinorShades[i]->SelectionIndicator->activeSelf()) selected = selected < 0 ? i : -2;
        return selected;
    }
};

}  // namespace

TEST_F(Palette, StartUpShowsRedWithItsDefaultShade)
{
    EXPECT_EQ(GameManager::CurrColorSyntax, "Red-4");
    EXPECT_EQ(GameManager::CurrMajorShade, MajorShades::Red);
    EXPECT_EQ(ColorToHex(ToColor32(GameManager::CurrColor)), "FF0000");
    EXPECT_TRUE(palette().MajorShades[1]->SelectionIndicator->activeSelf());
    EXPECT_FALSE(palette().MajorShades[0]->SelectionIndicator->activeSelf());
    EXPECT_EQ(SelectedShade(), 4);
}

TEST_F(Palette, EachFamilyOpensOnItsDefaultShade)
{
    struct Case
    {
        MajorShades family;
        const char* name;
        int shade;
    };
    // The default is set per family, so the cases take the ones that differ (0, 8 and 6) along
    // with several that open on 4. Red comes after other families, so its press has to change the
    // colour even though it is the start-up family.
    const Case cases[] = {{MajorShades::Black, "Black-0", 0},   {MajorShades::Chartreuse, "Chartreuse-8", 8},
                          {MajorShades::Yellow, "Yellow-6", 6}, {MajorShades::Pink, "Pink-4", 4},
                          {MajorShades::Red, "Red-4", 4},       {MajorShades::Cyan, "Cyan-4", 4}};
    for (const auto& c : cases) {
        PressFamily(c.family);
        EXPECT_EQ(GameManager::CurrColorSyntax, c.name);
        EXPECT_EQ(SelectedShade(), c.shade) << c.name;
        const auto& row = game.gm().Colors.at(static_cast<int>(c.family));
        EXPECT_TRUE(ColorsEqual(GameManager::CurrColor, row.MinorShades.at(c.shade))) << c.name;
        // Shade buttons show the family's shades in order.
        for (int i = 0; i < 10; ++i) {
            EXPECT_TRUE(ColorsEqual(palette().MinorShades[i]->ColorShade->color, row.MinorShades[i]));
            // The index is the button's place in the row, so it stays the same whichever family is
            // loaded.
            EXPECT_EQ(palette().MinorShades[i]->gradiantindex, i);
        }
    }
}

TEST_F(Palette, ShadeButtonSelectsExactlyThatShadeAndReselectingAFamilyResets)
{
    PressFamily(MajorShades::Green);
    game.TapUI(palette().MinorShades.at(7)->gameObject());
    EXPECT_EQ(GameManager::CurrColorSyntax, "Green-7");
    EXPECT_EQ(SelectedShade(), 7);
    // Green is already the current family here, yet the press still loads its row again and drops
    // shade 7 for the default 4.
    PressFamily(MajorShades::Green);
    EXPECT_EQ(GameManager::CurrColorSyntax, "Green-4");
    EXPECT_EQ(SelectedShade(), 4);
}

TEST_F(Palette, AFamilyButtonWhoseColourMatchesNoRowStopsWithoutChoosingAShade)
{
    auto& button = *palette().MajorShades.at(3);
    // A family button finds its row by its own colour, not by its position, so a colour found in
    // no row makes FindIndex return -1.
    button.ColorShade->color = {0.123f, 0.456f, 0.789f, 1};
    const std::string before = GameManager::CurrColorSyntax;
    EXPECT_EQ(button.FindIndex(button.ColorShade->color), -1);
    // The capture has to exist before the tap to catch the error logged by the failed lookup.
    ink::LogCapture log;
    game.TapUI(button.gameObject());
    EXPECT_EQ(GameManager::CurrMajorShade, MajorShades::Blue);  // written before the lookup
    EXPECT_EQ(GameManager::CurrColorSyntax, before);
    EXPECT_FALSE(log.Errors().empty());
}

TEST_F(Palette, TwoHandlePressesBringThePanelBack)
{
    auto* swipe = game.scene().FindComponent<ColorPalleteSwipeHandler>();
    ASSERT_NE(swipe, nullptr);
    // Copied before the first toggle, since both the hidden and the returned position are measured
    // from it.
    const ink::Vec3 start = swipe->ColorPallete->transform().localPosition();
    swipe->ToggleColorPallete();
    // Half a second lets the slide finish before the position is compared.
    game.Advance(0.5f);
    EXPECT_FALSE(swipe->IsColorPalleteVisible);
    EXPECT_TRUE(swipe->SwipebackIndicator->activeSelf());
    EXPECT_NEAR(swipe->ColorPallete->transform().localPosition().x, start.x + swipe->SlideDistance, 0.5f);
    swipe->ToggleColorPallete();
    game.Advance(0.5f);
    EXPECT_TRUE(swipe->IsColorPalleteVisible);
    EXPECT_FALSE(swipe->SwipebackIndicator->activeSelf());
    EXPECT_NEAR(swipe->ColorPallete->transform().localPosition().x, start.x, 0.5f);
}

TEST(PaletteTutorial, SecondThirdAndFourthShadeLoadsCompleteLessons)
{
    GameHarness game(MakeContent(), /*tutorial=*/true);
    game.OpenClient(1);
    auto& palette = *game.gm().CMapper;
    // Start-up load (the first) in the tutorial shows the black row and locks all but family 1.
    EXPECT_EQ(palette.Counter, 1);
    EXPECT_EQ(GameManager::CurrColorSyntax, "Black-0");
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(palette.MajorShades[i]->gameObject().GetComponent<ink::Button>()->interactable, i == 1);
    // Drops any lessons completed while the client was opening, so the list holds just those from
    // the loop.
    game.sm().CompletedLessons.clear();
    // The start-up load was number 1, so these are loads 2 to 5. Loads 2, 3 and 4 complete lessons
    // 7, 9 and 11, while the fifth still raises Counter but adds no lesson. The same row is loaded
    // each time, so the count decides, not the colour.
    for (int load = 2; load <= 5; ++load) palette.LoadMinorColors(1);
    EXPECT_EQ(game.sm().CompletedLessons, (std::vector<int>{7, 9, 11}));
    EXPECT_EQ(palette.Counter, 5);
}
