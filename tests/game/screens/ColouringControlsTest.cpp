// The design grid's hide/show control, the colouring-mode buttons, the zoom slider and the
// colouring screen's done button, pressed through the real interface.
#include <gtest/gtest.h>

#include "game/Scene/SceneContent.h"
#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

const SceneContent& Real()
{
    return LoadSceneContent(inktest::ShippedPack());
}

}  // namespace

// Opens client 1 the way a player does, then presses the tab twice. The first press must hide the
// grid and the second must undo it, with the flag, the word, the tab, the grid and the dark
// overlay changing together.
TEST(DesignGrid, TheTabHidesTheGridsToTheLeftAndBringsThemBack)
{
    GameHarness game(Real());
    game.OpenClientList();
    game.ChooseClient(1);
    game.TapUI(*game.sm().OkButton);
    ScreenManager& sm = game.sm();
    ink::Transform& grid = sm.TattooSelectGrid->transform();
    ink::Transform& tab = sm.ToggleGridButton->transform();
    ink::Transform& word = sm.HelperText->transform();
    // Read before the first press, because both expected grid positions come from it: hidden is
    // 2000 units to its left, and shown is this very point again.
    const ink::Vec3 open = grid.localPosition();
    ASSERT_TRUE(sm.IsGridVew);
    ASSERT_TRUE(sm.DarkOverlay->activeSelf());

    struct Step
    {
        bool shown;
        const char* word;
        float turn;
        ink::Vec3 wordAt;
        ink::Vec3 gridAt;
        ink::Transform* tabAt;
    } steps[] = {
        {false, "SHOW", 180, {-9, 65, 0}, open + ink::Vec3{-2000, 0, 0}, sm.CloseLocation.get()},
        {true, "HIDE", 0, {0, -65, 0}, open, sm.OpenLocation.get()},
    };
    // The order of the steps matters: each press flips the state the last one left, and the grid
    // starts open.
    for (const Step& s : steps) {
        game.TapUI(*sm.ToggleGridButton);
        // The slide takes time, so positions are read only after 0.6 s. The checks on the grid and
        // the tab still allow a small remainder, while the word must sit exactly in place.
        game.Advance(0.6f);
        EXPECT_EQ(sm.IsGridVew, s.shown);
        EXPECT_EQ(sm.HelperText->text, s.word);
        EXPECT_NEAR(word.localRotation(), s.turn, 1e-3f);
        EXPECT_EQ(word.localPosition(), s.wordAt);
        EXPECT_NEAR(tab.rotation(), s.turn, 0.5f);
        EXPECT_NEAR(tab.localPosition().x, s.tabAt->localPosition().x, 0.5f);
        EXPECT_NEAR(tab.localPosition().y, s.tabAt->localPosition().y, 0.5f);
        EXPECT_NEAR(grid.localPosition().x, s.gridAt.x, 1.0f);
        EXPECT_EQ(sm.DarkOverlay->activeSelf(), s.shown);
    }
}

TEST(ColouringModes, TheModeButtonsSwitchTheToolAndShowWhichIsOn)
{
    GameHarness game(Real());
    game.OpenClient(1);
    ScreenManager& sm = game.sm();
    // Taken from the screen manager instead of written out, so the test keeps working when the
    // highlight colour changes.
    const ink::Color on = sm.currentColorModeIndicatorColor;
    // The scene starts in hand touch.
    EXPECT_EQ(GameManager::CurrentColoringMode, GameManager::ColorMode::HandTouch);
    EXPECT_EQ(sm.HandTouch->color, on);
    EXPECT_FALSE(sm.InkMachine->activeSelf());

    // The family is picked before the switch so that the current colour is a blue by the time the
    // gauge is compared with it.
    PickFamily(game, MajorShades::Blue);
    game.TapUI(sm.InkMachineTouch->gameObject());
    EXPECT_EQ(GameManager::CurrentColoringMode, GameManager::ColorMode::InkMachine);
    EXPECT_EQ(sm.InkMachineTouch->color, on);
    EXPECT_EQ(sm.HandTouch->color, ink::Color::White());
    EXPECT_TRUE(sm.InkMachine->activeSelf());
    EXPECT_TRUE(sm.InkMachineRotationButton->activeSelf());
    // The gauge is read after some frames have run, not straight after the tap.
    game.Advance(0.2f);
    EXPECT_EQ(game.gm().InkManager->InkFill->color, GameManager::CurrColor);  // the gauge takes the blue
    EXPECT_EQ(game.analytics().SentCount("InkSelect"), 1);

    // The way back must undo each change of the first switch; otherwise both tools could show as
    // on.
    game.TapUI(sm.HandTouch->gameObject());
    EXPECT_EQ(GameManager::CurrentColoringMode, GameManager::ColorMode::HandTouch);
    EXPECT_EQ(sm.HandTouch->color, on);
    EXPECT_EQ(sm.InkMachineTouch->color, ink::Color::White());
    EXPECT_FALSE(sm.InkMachine->activeSelf());
    EXPECT_FALSE(sm.InkMachineRotationButton->activeSelf());
}

// Two transforms are at work: the slider scales the body, while the pull towards home moves the
// current part inside it. The slider is set directly, and each result is checked without running a
// frame.
TEST(ZoomSlider, ZoomingOutPullsTheBodyPartBackAndZeroSnapsTheScale)
{
    GameHarness game(Real());
    game.OpenClient(1);
    ScreenManager& sm = game.sm();
    GameManager& gm = game.gm();
    ink::Transform& body = *gm.BodyPart;
    ink::Transform& part = *sm.BodyPartMapper->CurrentPart;
    const ink::Vec3 home = gm.bodyPartInitialLoc;

    // Each change moves the scale half the rest of the way to v + 1 (30 x 1/60 of a frame).
    sm.ZoomSlider->SetValue(1);
    // The target is 1 + 1 = 2, so half the way from 1 gives 1.5.
    EXPECT_NEAR(body.localScale().x, 1.5f, 1e-4f);
    EXPECT_EQ(ScreenManager::ZoomMultiplier, 1);
    EXPECT_TRUE(PinchHandler::IsPinching);
    // A second call would show up below: the scale would reach 1.75 here, and the step to 0.5
    // would then leave it at 1.625 instead of 1.5.
    sm.ZoomSlider->SetValue(1);  // no change, no call
    part.SetLocalPosition(home + ink::Vec3{2, -1, 0});
    // Zooming out: the part comes half the way home at each step.
    sm.ZoomSlider->SetValue(0.5f);
    EXPECT_NEAR(part.localPosition().x, home.x + 1, 1e-4f);
    EXPECT_NEAR(part.localPosition().y, home.y - 0.5f, 1e-4f);
    EXPECT_NEAR(body.localScale().x, 1.5f, 1e-4f);  // halfway from 1.5 to 1.5
    // The part's x offset has gone 2, 1, 0.5. The scale aims at 1.25 and stops halfway from 1.5,
    // at 1.375.
    sm.ZoomSlider->SetValue(0.25f);
    EXPECT_NEAR(part.localPosition().x, home.x + 0.5f, 1e-4f);
    EXPECT_NEAR(body.localScale().x, 1.375f, 1e-4f);
    // Another half step would stop at 1.1875, so zero has to set the scale outright for the exact
    // comparison to hold.
    sm.ZoomSlider->SetValue(0);
    EXPECT_EQ(body.localScale(), (ink::Vec3{1, 1, 1}));
    EXPECT_EQ(ScreenManager::ZoomMultiplier, 0);
    // Zooming in leaves the part where it is.
    const ink::Vec3 at = part.localPosition();
    sm.ZoomSlider->SetValue(0.8f);
    EXPECT_EQ(part.localPosition(), at);
}

TEST(ColouringDone, UncolouredPartsOpenTheDialogueAndTheBackKeyClosesIt)
{
    GameHarness game(Real());
    game.OpenClient(1);
    ScreenManager& sm = game.sm();
    // The dialogue is shown only for unfinished work, so the test first makes sure that a newly
    // opened client does not count as complete.
    ASSERT_FALSE(game.gm().IsColorComplete);
    // The greyed button answers with what is missing.
    game.TapUI(*game.gm().DoneButtonDisabler2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::DoneButtonFail2);
    EXPECT_TRUE(sm.CompleteColorDialogue->activeSelf());
    EXPECT_FALSE(sm.PreviewScreen->activeSelf());
    game.BackKey();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ColoringScreen);
    EXPECT_FALSE(sm.CompleteColorDialogue->activeSelf());
    // Complete, the same button opens the preview.
    ColourForStars(game, 3);
    // Completion reaches the button on a frame, so one is run before the grey cover is expected to
    // be gone. Only then is the real done button pressed.
    game.Step();
    EXPECT_FALSE(game.gm().DoneButtonDisabler2->activeSelf());
    game.TapUI(*sm.DoneButton2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PreviewScreen);
    EXPECT_TRUE(sm.PreviewScreen->activeSelf());
}
