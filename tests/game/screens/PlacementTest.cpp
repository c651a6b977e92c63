// The placement check on the real body parts and designs, the done button it guards, and the
// accepting of a placement.
#include <gtest/gtest.h>

#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

const SceneContent& Real()
{
    return LoadSceneContent(inktest::ShippedPack());
}

// Client `level`'s design on their body part, the request read; the placement not yet accepted.
void OpenPlacement(GameHarness& game, int level)
{
    game.prefs().SetInt("CurrentLevel", 20);
    game.OpenClientList();
    game.ChooseClient(level);
    game.TapUI(*game.sm().OkButton);
}

void Check(GameHarness& game)
{
    game.sm().ResetChecker();
    game.Step(3);  // the check waits for a physics step
}

}  // namespace

TEST(PlacementRule, ThresholdFallsWithScaleAndFewExteriorPartsAreNeverValid)
{
    struct Case
    {
        int exterior, inside;
        float scale;
        bool valid;
    } cases[] = {
        {11, 7, 1, false},    {11, 8, 1, true},     // every exterior part counts, the last too
        {10, 8, 0.5f, false}, {10, 9, 0.5f, true},  // threshold 0.8 at half size
        {10, 7, 1, false},    {10, 8, 1, true},     // 0.7 at full size: 0.7 is not above it
        {10, 6, 1.5f, false}, {10, 7, 1.5f, true},  // 0.6
        {10, 5, 2, false},    {10, 6, 2, true},     // 0.5 at double size
        {1, 1, 1, false},     {0, 0, 1, false},     // fewer than two exterior parts
        {2, 2, 1, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenManager::PlacementIsValid(c.exterior, c.inside, c.scale), c.valid)
            << c.inside << " of " << c.exterior << " at scale " << c.scale;
}

// Placements of real designs on real body parts: offsets in world units from where the design
// is put, turns in degrees.
TEST(PlacementCheck, RealDesignsOnRealBodyParts)
{
    struct Case
    {
        const char* what;
        int level;
        float dx, degrees;
        bool valid;
    } cases[] = {
        {"rose well inside the arm", 1, 0, 0, true},
        {"rose half outside the arm", 1, 1.0f, 0, false},
        {"rose near the arm's edge", 1, 0.3f, 0, true},
        {"rose turned at the arm's edge", 1, 0.3f, 45, false},
        {"ship well inside the man's arm", 11, 0, 0, true},
        {"ship half outside the man's arm", 11, 1.3f, 0, false},
        {"ship near the arm's edge", 11, 0.5f, 0, true},
        {"ship turned at the arm's edge", 11, 0.5f, 90, false},
        {"fish past the calf's edge", 3, 1.3f, 0, false},
        {"fish turned along the calf", 3, 1.3f, 90, true},
        {"tribal design on the wide torso", 12, 1.3f, 90, true},
    };
    for (const Case& c : cases) {
        GameHarness game(Real());
        OpenPlacement(game, c.level);
        GameManager& gm = game.gm();
        ScreenManager& sm = game.sm();
        ASSERT_GE(gm.ExteriorPartsCount, 2) << c.what;
        gm.CurrentTattoo->SetLocalPosition({c.dx, 0, 1});
        gm.CurrentTattoo->SetLocalRotation(c.degrees);
        Check(game);
        EXPECT_EQ(sm.IsValidPosition, c.valid) << c.what << ": " << sm.InsideExteriorParts << " of "
                                               << gm.ExteriorPartsCount << " exterior parts inside";
        // The done button shows the verdict: greyed and pulsing, or free and at rest.
        EXPECT_EQ(sm.DoneButtonDisabler->activeSelf(), !c.valid) << c.what;
        EXPECT_EQ(game.rt().tweens().IsRunning("resetbutton"), !c.valid) << c.what;
        EXPECT_FALSE(gm.InAreaCollider->gameObject().activeSelf()) << c.what;
    }
}

TEST(PlacementCheck, TheLastExteriorPartIsCounted)
{
    GameHarness game(Real());
    OpenPlacement(game, 1);
    GameManager& gm = game.gm();
    ScreenManager& sm = game.sm();
    const int n = gm.ExteriorPartsCount;
    ink::Transform& last = gm.CurrentTattooExterior.at(n - 1)->transform();

    struct Case
    {
        const char* what;
        float designX, lastPartX;
        int inside;
    } cases[] = {
        {"all in", 0, 0, n},
        {"only the last exterior part outside", 0, 40, n - 1},
        {"only the last exterior part inside", 40, -40, 1},
    };
    for (const Case& c : cases) {
        gm.CurrentTattoo->SetLocalPosition({c.designX, 0, 1});
        last.SetLocalPosition({c.lastPartX, 0, 0});
        Check(game);
        EXPECT_EQ(sm.InsideExteriorParts, c.inside) << c.what;
        EXPECT_EQ(sm.IsValidPosition, ScreenManager::PlacementIsValid(n, c.inside, 1)) << c.what;
    }
}

TEST(PlacementCheck, FewerThanTwoExteriorPartsIsNotValidOutsideTheTutorial)
{
    for (bool tutorial : {false, true}) {
        GameHarness game(Real(), tutorial);
        OpenPlacement(game, 1);
        GameManager& gm = game.gm();
        for (int exterior : {1, 0}) {
            gm.ExteriorPartsCount = exterior;
            Check(game);
            // In the tutorial the button still pulses but stays usable.
            EXPECT_EQ(game.sm().IsValidPosition, tutorial) << exterior;
            EXPECT_FALSE(game.sm().DoneButtonDisabler->activeSelf() && tutorial);
            EXPECT_TRUE(game.rt().tweens().IsRunning("resetbutton"));
        }
    }
}

TEST(PlacementCheck, AValidPlacementAfterAnInvalidOneFreesTheButtonAgain)
{
    GameHarness game(Real());
    OpenPlacement(game, 1);
    GameManager& gm = game.gm();
    ScreenManager& sm = game.sm();
    gm.CurrentTattoo->SetLocalPosition({1.0f, 0, 1});
    Check(game);
    ASSERT_FALSE(sm.IsValidPosition);
    game.Advance(0.25f);
    EXPECT_GT(sm.DoneButton->transform().localScale().x, 1.01f);  // pulsing
    // A drag starting stops a check that is waiting for its physics step.
    gm.CurrentTattoo->SetLocalPosition({0, 0, 1});
    sm.ResetChecker();
    sm.CancelResetChecker();
    game.Step(3);
    EXPECT_FALSE(sm.IsValidPosition);
    Check(game);
    EXPECT_TRUE(sm.IsValidPosition);
    EXPECT_FALSE(sm.DoneButtonDisabler->activeSelf());
    game.Advance(0.4f);
    EXPECT_NEAR(sm.DoneButton->transform().localScale().x, 1.0f, 1e-3f);
}

TEST(PlacementAccept, ANotValidPlacementOrASecondPressShowsTheDialogueAndChangesNothing)
{
    GameHarness game(Real());
    OpenPlacement(game, 1);
    GameManager& gm = game.gm();
    ScreenManager& sm = game.sm();
    gm.CurrentTattoo->SetLocalPosition({1.0f, 0, 1});
    Check(game);
    // The greyed button answers with the reason.
    game.TapUI(*sm.DoneButtonDisabler);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::DoneButtonFail1);
    EXPECT_TRUE(sm.IsNotValidPosition->activeSelf());
    EXPECT_TRUE(gm.CurrentTattoo->gameObject().GetComponent<SpriteDragManager>());
    EXPECT_FALSE(sm.ColorPallete->activeSelf());
    game.BackKey();  // the back key closes it
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    EXPECT_FALSE(sm.IsNotValidPosition->activeSelf());

    gm.CurrentTattoo->SetLocalPosition({0, 0, 1});
    Check(game);
    game.TapUI(*sm.DoneButton);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ColoringScreen);
    sm.OnTattooSelection();  // a second press (a double tap) is refused
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::DoneButtonFail1);
    EXPECT_TRUE(sm.IsNotValidPosition->activeSelf());
}

TEST(PlacementAccept, AcceptingFixesTheDesignAndOpensTheColouringScreen)
{
    GameHarness game(Real());
    OpenPlacement(game, 3);  // a reference client
    GameManager& gm = game.gm();
    ScreenManager& sm = game.sm();
    game.TapUI(*sm.DoneButton);
    game.Step(3);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ColoringScreen);
    EXPECT_TRUE(sm.AcceptOneInput);
    ink::SceneObject& design = gm.CurrentTattoo->gameObject();
    EXPECT_FALSE(design.GetComponent<ink::BoxCollider>());
    EXPECT_FALSE(design.GetComponent<SpriteDragManager>());
    EXPECT_FALSE(sm.DoneButton->activeSelf());
    EXPECT_FALSE(sm.Grids->activeSelf());
    EXPECT_FALSE(sm.ToggleGridButton->activeSelf());
    EXPECT_FALSE(sm.DarkOverlay->activeSelf());
    EXPECT_TRUE(sm.PauseButton1->activeSelf());
    EXPECT_TRUE(sm.ColorPallete->activeSelf());
    EXPECT_TRUE(sm.DoneButton2->activeSelf());
    EXPECT_TRUE(gm.ReferenceButton->activeSelf());
    // Every part shows again, and the client asks for the colours.
    for (auto& part : gm.CurrentTattooParts) EXPECT_TRUE(part->activeSelf());
    EXPECT_EQ(sm.ClientTattooText->text, gm.Levels.at(2).ColorStatement);
    EXPECT_TRUE(sm.IsReading);
}
