// The freestyle mode through its screens: the category pages and their stars, the design list with
// its locks and its ticket, the colouring set-up and sliders, saving, the ways back, the reset.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/freestyle/FreestyleSupport.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

// Indexed by category position over both pages, 0 to 9. A category opens when the total reaches
// its number, so 14 stars open positions 0 to 3 and leave position 4, at 15, closed.
constexpr int kStarsToOpen[10] = {0, 3, 6, 10, 15, 21, 28, 36, 45, 54};

// Checks one card against what the star total should make it. `slot` is the card's place on the
// page shown and `position` the category's place over both pages: on the second page slot 0 holds
// position 5. `stars` must not be negative here, or position 0, which needs 0, would be expected
// locked.
void ExpectCard(GameHarness& game, int slot, int position, int stars, const std::string& context)
{
    CategoryHandler& card = CategoryCard(game, slot);
    const bool locked = stars < kStarsToOpen[position];
    SCOPED_TRACE(context + ", category position " + std::to_string(position));
    EXPECT_EQ(static_cast<int>(card.SelectedCategory), position);
    EXPECT_EQ(card.CategoryName->text, "CATEGORY " + std::to_string(position + 1));
    EXPECT_EQ(card.IsLocked, locked);
    EXPECT_EQ(card.UnlockedArea->activeSelf(), locked);
    EXPECT_FLOAT_EQ(card.LockedBG->color.r, locked ? 0.5f : 1.0f);
    // The label gives the total needed, not the stars still missing: with 3 stars, position 2 says
    // 6. An open card's label is left unchecked.
    if (locked) {
        EXPECT_EQ(card.CategoryUnlockText->text, std::to_string(kStarsToOpen[position]));
    }
    // Never opened (only position 1 was, in these runs) and open: the badge.
    EXPECT_EQ(card.NewIndicator->activeSelf(), !locked && position != 1);
    EXPECT_TRUE(card.CategoryButton->interactable);  // a closed one still answers a press
}

// The third category's second design (unlocked, with the six stars its category needs) open on
// the colouring screen, a green that is exact in 8 bits on the brush.
void OpenDesignWithGreen(GameHarness& game)
{
    // Keys count categories from 1 and designs from 0, while the helpers take slots from 0: "C3
    // T1" is card 2, design 1. Both values are stored before the mode is entered, so that the card
    // is open and the design takes the tap.
    game.prefs().SetInt("C3 T1", 1);
    game.prefs().SetInt(PrefKeys::TotalStars, 6);
    EnterFreestyle(game);
    OpenCategory(game, 2);
    TapDesign(game, 1);
    // The brush is set directly, without the palette. The channels are 51, 153 and 102 out of 255,
    // so a save as two hex digits each loses nothing and the colour can be compared after loading.
    // The syntax name is what the save's name list holds.
    GameManager::CurrColor = {0.2f, 0.6f, 0.4f, 1};
    GameManager::CurrColorSyntax = "Green-4";
}

}  // namespace

// The totals sit on the edges of the table: 0 opens the first category alone, 3 meets a threshold
// exactly, 14 is one short of the fifth and 54 opens all ten.
TEST(Freestyle, CategoryPagesShowTheStarsThatOpenEachCategory)
{
    // A damaged negative total opens what a total of 0 opens.
    for (int stars : {0, 3, 14, 54, -5}) {
        // Each total gets a store of its own, filled before the game starts. It is declared ahead
        // of the game, which is handed a pointer to it, and so outlives it.
        ink::MemoryPreferenceStore store;
        store.SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
        store.SetInt(PrefKeys::TotalStars, stars);
        // Position 1 counts as opened before, which is why ExpectCard wants no badge on it even
        // when 3 stars open it.
        store.SetInt(PrefKeys::FSCategoryVisited(1), 1);
        GameHarness game(MakeContent(), false, ink::Runtime::kCanvasReference, &store);
        EnterFreestyle(game);
        ASSERT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
        EXPECT_TRUE(game.gm().IsFreeStyling);
        // The expectation for -5 is worked out as for 0, while the trace text keeps the stored
        // total.
        const int seen = std::max(stars, 0);
        for (int i = 0; i < 5; ++i)
            ExpectCard(game, i, i, seen, "page 0, " + std::to_string(stars) + " stars");
        // The second page uses the same five card slots, filled anew: slot i now stands for
        // position 5 + i.
        TurnPage(game, true);
        EXPECT_EQ(game.gm().FreeStylePage(), 1);
        for (int i = 0; i < 5; ++i)
            ExpectCard(game, i, 5 + i, seen, "page 1, " + std::to_string(stars) + " stars");
    }
}

// The badge has to stay away in three situations: while the designs are shown, after the reload
// that brings the list back, and after a restart, when the stored visit is what tells the card it
// was opened.
TEST(Freestyle, OpeningACategoryClearsItsBadgeForGood)
{
    GameHarness game(MakeContent());
    // Exactly what position 1 needs, so it is open and still carries its badge.
    game.prefs().SetInt(PrefKeys::TotalStars, 3);
    EnterFreestyle(game);
    ASSERT_TRUE(CategoryCard(game, 1).NewIndicator->activeSelf());
    OpenCategory(game, 1);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleTattooScreen);
    EXPECT_EQ(game.prefs().GetInt("FSCat1"), 1);
    // With the designs open no card shows a badge, visited or not. That alone does not prove the
    // visit was remembered, so the list is opened again below.
    for (auto& card : game.gm().FreeStyleCategories) EXPECT_FALSE(card->NewIndicator->activeSelf());

    game.TapUI(BackButton(game));  // the list again, through a reload
    game.Step();
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    EXPECT_FALSE(CategoryCard(game, 1).NewIndicator->activeSelf());
    // Position 0 is open too but was not visited: its badge shows that the visit cleared one
    // category and not the whole page.
    EXPECT_TRUE(CategoryCard(game, 0).NewIndicator->activeSelf());
    game.Restart();
    EnterFreestyle(game);
    EXPECT_FALSE(CategoryCard(game, 1).NewIndicator->activeSelf());
}

TEST(Freestyle, PagesTurnOnceEachWayWithArrowsAndSwipes)
{
    GameHarness game(MakeContent());
    EnterFreestyle(game);
    GameManager& gm = game.gm();
    // Both pages are this one grid: it slides out, its cards are refilled and it slides back in,
    // so the reference stays good through the turns.
    ink::Transform& page = gm.FreeStyleCategoryGrid->transform();
    EXPECT_FALSE(gm.FSLeftTap->activeSelf());
    EXPECT_TRUE(gm.FSRightTap->activeSelf());

    // The handler is called directly, without a tap on the arrow, so that the second call reaches
    // its own check even though the arrow has been taken away.
    gm.OnFSRightTap();
    gm.OnFSRightTap();  // the arrow is gone: a second turn does nothing
    game.Advance(0.2f);
    EXPECT_LT(page.localPosition().x, -600);  // on its way out to the left
    // The old names must stay on the cards while they are still sliding out. The times add up: old
    // names at 0.2 seconds, new ones at 0.5, and the grid at rest by 0.8.
    EXPECT_EQ(CategoryCard(game, 0).CategoryName->text, "CATEGORY 1");
    game.Advance(0.3f);
    EXPECT_EQ(CategoryCard(game, 0).CategoryName->text, "CATEGORY 6");
    game.Advance(0.3f);
    EXPECT_NEAR(page.localPosition().x, 9, 0.5f);
    EXPECT_TRUE(gm.FSLeftTap->activeSelf());
    EXPECT_FALSE(gm.FSRightTap->activeSelf());
    // The dot of the page shown is enlarged and the other one is back at its plain size.
    EXPECT_FLOAT_EQ(gm.FSCategoryScreenDots[1]->transform().localScale().x, 1.4f);
    EXPECT_FLOAT_EQ(gm.FSCategoryScreenDots[0]->transform().localScale().x, 1.0f);
    EXPECT_TRUE(game.sm().NewIndicatorFSHolder->activeSelf());  // the tip, once the page has turned

    // A finger swept to the right turns back to the first page.
    ink::Input& input = ink::Input::Of(game.rt());
    // Down, move and up each get a frame of their own, so the game sees the finger travel. It goes
    // 400 pixels across and 10 along the other axis, which leaves no doubt about the direction.
    input.PushTouchDown(0, {200, 1000});
    game.Step();
    input.PushTouchMove(0, {600, 1010});
    game.Step();
    input.PushTouchUp(0, {600, 1010});
    game.Advance(0.8f);
    EXPECT_EQ(gm.FreeStylePage(), 0);
    EXPECT_EQ(CategoryCard(game, 0).CategoryName->text, "CATEGORY 1");
    EXPECT_FALSE(gm.FSLeftTap->activeSelf());
}

// Without stars the second category is closed. A press must explain itself with the toast and
// change nothing else, neither the screen nor the stored preferences.
TEST(Freestyle, AClosedCategoryRefusesAndThePageStays)
{
    GameHarness game(MakeContent());
    EnterFreestyle(game);
    OpenCategory(game, 1);  // needs 3 stars
    EXPECT_EQ(game.gm().toastLabel->text, "Get more stars by attending clients.");
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    EXPECT_TRUE(game.sm().FSCategoryGrid->activeSelf());
    EXPECT_FALSE(game.gm().FreeStyleTattoosGrid->activeSelf());
    // A refused press records no visit. Otherwise the badge would already be used up when the
    // category opens.
    EXPECT_FALSE(game.prefs().HasKey("FSCat1"));
}

TEST(Freestyle, TheDesignListLocksWhatIsNotUnlockedAndShowsSavedColourings)
{
    GameHarness game(MakeContent());
    // Designs 0 and 2 are unlocked and only 2 has a saved colouring, so the four slots cover
    // locked, unlocked and bare, and unlocked and coloured.
    game.prefs().SetInt("C1 T0", 1);
    game.prefs().SetInt("C1 T2", 1);
    SeedRedFirstPart(game.prefs(), "C1 T2", 20);
    EnterFreestyle(game);
    OpenCategory(game, 0);
    GameManager& gm = game.gm();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleTattooScreen);
    EXPECT_TRUE(gm.FreeStyleTattoosGrid->activeInHierarchy());
    EXPECT_FALSE(game.sm().FSCategoryGrid->activeSelf());
    EXPECT_FALSE(gm.FSRightTap->activeSelf());
    EXPECT_FALSE(gm.FSCategoryScreenDots[0]->gameObject().activeSelf());
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("design " + std::to_string(k));
        const bool unlocked = k == 0 || k == 2;
        // The slot's second child is what marks a locked design: it shows exactly when the design
        // has no unlock stored.
        EXPECT_EQ(DesignSlot(game, k).GetChild(1).activeSelf(), !unlocked);
        auto* tapArea = SlotDesign(game, k).gameObject().GetComponent<ink::BoxCollider>();
        // A locked design is refused by having its tap area off, so a tap on it hits nothing and
        // gives no toast.
        EXPECT_EQ(tapArea->enabled(), unlocked);
        EXPECT_TRUE(tapArea->isTrigger);
        // Dragging stays off in the list, for unlocked designs too. It is turned on when a design
        // is opened for colouring.
        EXPECT_FALSE(SlotDesign(game, k).gameObject().GetComponent<SpriteDragManager>()->enabled());
        // Its freestyle colouring, or none.
        auto* first = SlotDesign(game, k).gameObject().GetChild(0).GetComponent<ink::Renderer>();
        // Alpha tells a coloured part from a bare one. The saved red gives design 2's first part
        // an alpha above 0, and designs without a save must stay at 0.
        EXPECT_EQ(first->GetColor(ink::Material::kMainColor).a > 0, k == 2);
    }
    // Filling the list moves the selected index along with each design loaded, so until a design
    // is tapped it does not stand for a choice by the player.
    EXPECT_EQ(gm.SelectedCategory, 0);
    EXPECT_EQ(gm.SelectedTattooIndex, 3);  // the last design loaded
}

// Opening a design takes one ticket and moves the list's own object onto the sheet. The checks
// follow that object: its new parent, its reset placement, the components switched over, and then
// which screens are shown around it.
TEST(Freestyle, ADesignCostsATicketAndIsSetUpForColouring)
{
    GameHarness game(MakeContent());
    game.prefs().SetInt("C1 T2", 1);
    EnterFreestyle(game);
    OpenCategory(game, 0);
    // Taken before the tap, while the design still hangs in its slot. The comparison with
    // CurrentTattoo below then proves that the same object was moved and not copied.
    ink::Transform& design = SlotDesign(game, 2);
    TapDesign(game, 2);

    GameManager& gm = game.gm();
    ScreenManager& sm = game.sm();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleColorScreen);
    // No count was stored beforehand, so this is the starting five less one.
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::GameHearts), 4);
    EXPECT_EQ(gm.CurrentTattoo.get(), &design);
    EXPECT_EQ(gm.SelectedTattooIndex, 2);
    // The design hangs under FSTransform, which is also made the BodyPart and has its pinch
    // handler on, so zooming the sheet carries the design with it.
    EXPECT_EQ(design.parent(), sm.FSTransform.get());
    EXPECT_EQ(gm.BodyPart.get(), sm.FSTransform.get());
    EXPECT_TRUE(sm.FSTransform->gameObject().GetComponent<PinchHandler>()->enabled());
    // Whatever size and place the slot gave the design, it starts on the sheet at full size and at
    // the origin.
    EXPECT_EQ(design.localScale(), (ink::Vec3{1, 1, 1}));
    EXPECT_EQ(design.localPosition(), (ink::Vec3{0, 0, 0}));
    // The two components change places compared with the list: there the tap area is on and
    // dragging off, here dragging is on and the tap area off.
    EXPECT_FALSE(design.gameObject().GetComponent<ink::BoxCollider>()->enabled());
    auto* drag = design.gameObject().GetComponent<SpriteDragManager>();
    EXPECT_TRUE(drag->enabled());
    EXPECT_EQ(drag->GM.get(), &gm);
    // Each child of the design is registered as a part, and none may be left hidden.
    EXPECT_EQ(static_cast<int>(gm.CurrentTattooParts.size()), design.childCount());
    for (auto& part : gm.CurrentTattooParts) EXPECT_TRUE(part->activeSelf());

    // The list and its slots are both hidden. The design stays visible because it has already been
    // moved out from under them; left in its slot it would vanish too.
    EXPECT_FALSE(gm.FreeStyleTattoosGrid->activeSelf());
    EXPECT_FALSE(gm.FreeStyleTemplateTattooGridObject->gameObject().activeSelf());
    EXPECT_TRUE(gm.FSBackgroundMask->activeInHierarchy());
    EXPECT_TRUE(sm.FreestyleBackdrop->activeInHierarchy());
    EXPECT_FALSE(sm.GenericUIScreen->activeSelf());
    EXPECT_TRUE(sm.ColorPallete->activeInHierarchy());
    EXPECT_TRUE(sm.DoneButton2->activeInHierarchy());
    EXPECT_FALSE(gm.DoneButtonDisabler2->activeSelf());  // freestyle counts as complete
    EXPECT_EQ(sm.SaveButton->transform().localPosition(), gm.ReferenceButton->transform().localPosition());
}

// The two refusals work differently. Without tickets the tap reaches the unlocked design and is
// answered by a toast; on a locked design it reaches nothing, so even five tickets bring no
// answer.
TEST(Freestyle, ADesignTapIsRefusedWithoutTicketsOrWhileLocked)
{
    struct Case
    {
        int hearts;
        int design;
        const char* toast;
    } cases[] = {
        {0, 0, "You don't have enough tickets!"}, {5, 1, nullptr},  // locked: no tap area
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("design " + std::to_string(c.design) + ", " + std::to_string(c.hearts) + " hearts");
        GameHarness game(MakeContent());
        game.prefs().SetInt("C1 T0", 1);
        game.prefs().SetInt(PrefKeys::GameHearts, c.hearts);
        EnterFreestyle(game);
        OpenCategory(game, 0);
        TapDesign(game, c.design);
        EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleTattooScreen);
        // Neither refusal may take a ticket. The fallback of 5 differs from the first case's 0, so
        // a missing key would not pass for an empty count.
        EXPECT_EQ(game.prefs().GetInt(PrefKeys::GameHearts, 5), c.hearts);
        // The toast object has to stay hidden in the locked case, where there is no message to
        // compare.
        EXPECT_EQ(game.gm().toastObject->activeSelf(), c.toast != nullptr);
        if (c.toast) {
            EXPECT_EQ(game.gm().toastLabel->text, c.toast);
        }
        EXPECT_TRUE(game.gm().FreeStyleTattoosGrid->activeSelf());
    }
}

namespace {

// The design's drawing, every part and outline, in world units.
ink::Rect DesignBounds(GameManager& gm)
{
    // The limits start inside out, so the first renderer replaces all four. A design without
    // renderers would come back with a negative width and height, so callers need an open design
    // with drawings in it.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (ink::Renderer* r : gm.CurrentTattoo->gameObject().GetComponentsInChildren<ink::Renderer>()) {
        const ink::Rect b = r->bounds();
        // Each box is turned from corner and size into two edges before merging: x 1 with width 2
        // and x 2 with width 4 give the edges 1 and 6, and so a width of 5.
        x0 = std::min(x0, b.x), y0 = std::min(y0, b.y), x1 = std::max(x1, b.x + b.w),
        y1 = std::max(y1, b.y + b.h);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Inside(const ink::Rect& inner, const ink::Rect& outer)
{
    // Touching edges count as inside, and there is no tolerance: a design even slightly past the
    // sheet fails.
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

}  // namespace

// Size and turn limit each other, because a turned drawing covers a different width and height.
// The test goes through twenty pairs of slider values and checks after each that the drawing is
// inside the sheet and the slider tells the true size.
TEST(Freestyle, TheSlidersSizeAndTurnTheDesignAsFarAsTheSheetHoldsIt)
{
    GameHarness game(MakeContent());
    game.prefs().SetInt("C1 T0", 1);
    EnterFreestyle(game);
    OpenCategory(game, 0);
    TapDesign(game, 0);
    GameManager& gm = game.gm();
    ink::Transform& design = *gm.CurrentTattoo;
    // Measured once, since the two sliders act on the design and leave the sheet as it is.
    const ink::Rect sheet = gm.FSBackgroundMask->GetComponent<ink::Renderer>()->bounds();
    // Small sizes are the slider's own (value + 0.5); larger ones stop where the design, turned as
    // it is, would pass the sheet's edge, and the slider then shows the size the design has.
    bool stopped = false;
    for (float value : {0.0f, 0.25f, 0.5f, 0.75f, 1.0f}) {
        for (float turn : {0.0f, 0.125f, 0.25f, 0.5f}) {
            SCOPED_TRACE(testing::Message() << "size " << value << ", turn " << turn);
            // The size is set while the design still has the turn of the round before, and the
            // turn changes after it. A size that fitted at the old angle therefore has to be cut
            // down again when the new angle needs more room.
            gm.ResizeSlider->SetValue(value);
            gm.RotationSlider->SetValue(turn);
            // The turn slider's range is one full circle: 0.125 is 45 degrees.
            EXPECT_FLOAT_EQ(design.localRotation(), turn * 360);
            EXPECT_FLOAT_EQ(design.localScale().x, design.localScale().z);
            // The design may be smaller than asked but not larger: a value of 1 asks for 1.5 at
            // most.
            EXPECT_LE(design.localScale().x, value + 0.5f + 1e-4f);
            // The slider is moved back to what was reached. If the design stops at 1.2, the slider
            // reads 0.7.
            EXPECT_NEAR(gm.ResizeSlider->value() + 0.5f, design.localScale().x, 1e-4f);
            EXPECT_TRUE(Inside(DesignBounds(gm), sheet));
            // Falling short by more than 0.001 counts as stopped. That is ten times the tolerance
            // used above, so rounding cannot pass for a stop.
            stopped = stopped || design.localScale().x < value + 0.5f - 1e-3f;
        }
    }
    EXPECT_TRUE(stopped) << "the largest size passes the sheet: a bound that never bites proves nothing";
    gm.ResizeSlider->SetValue(0);
    gm.RotationSlider->SetValue(0);
    EXPECT_FLOAT_EQ(design.localScale().x, 0.5f);

    // Pressed by a finger at its right end, the size slider makes the design as large as the sheet
    // holds it.
    gm.ResizeSlider->SetValue(1);
    // The largest size at no turn, found by setting the value, is what the finger's press has to
    // reach as well.
    const float largest = design.localScale().x;
    // Back to the middle first, so that the press has something to change.
    gm.ResizeSlider->SetValue(0.5f);
    auto corners = gm.ResizeSlider->gameObject().GetComponent<ink::UIRect>()->WorldCorners();
    // One unit in from the right end, so the press still lands on the slider. It may ask for
    // slightly less than the full value, which the comparison below allows for.
    ink::Vec2 end = game.rt().CanvasToScreen({corners[2].x - 1, (corners[1].y + corners[2].y) * 0.5f});
    ink::Input::Of(game.rt()).PushTouchDown(0, end);
    // The press gets a frame before the finger lifts, so the slider sees it held down.
    game.Step();
    ink::Input::Of(game.rt()).PushTouchUp(0, end);
    game.Step();
    EXPECT_NEAR(design.localScale().x, largest, 0.01f);
    EXPECT_TRUE(Inside(DesignBounds(gm), sheet));
}

// Two fingers on the sheet must zoom it, and the design lies between them. The gesture must not be
// taken for placing the design, which the counter of checker calls would show.
TEST(Freestyle, APinchZoomsTheSheetAndLooksForNoPlacement)
{
    GameHarness game(MakeContent());
    game.prefs().SetInt("C1 T0", 1);
    EnterFreestyle(game);
    OpenCategory(game, 0);
    TapDesign(game, 0);
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::FreestyleColorScreen);
    const ink::Vec2 centre = game.ScreenOf(game.gm().CurrentTattoo->position().xy());
    ink::LogCapture log;
    // Opening the design may already have raised the counter, so the test compares with this value
    // and not with zero.
    const int checks = game.sm().ResetCheckerCalls;
    for (int pinch = 0; pinch < 3; ++pinch) {
        game.FingerDown(0, centre - ink::Vec2{60, 0});
        game.FingerDown(1, centre + ink::Vec2{60, 0});
        game.Step();
        for (int i = 1; i <= 4; ++i) {
            // The fingers move apart evenly about the design's centre, from 60 to 140 pixels on
            // each side in four steps, so the middle of the pinch stays put. They lift where the
            // last step left them.
            game.FingerMove(0, centre - ink::Vec2{60.0f + 20 * i, 0});
            game.FingerMove(1, centre + ink::Vec2{60.0f + 20 * i, 0});
            game.Step();
        }
        game.FingerUp(0, centre - ink::Vec2{140, 0});
        game.FingerUp(1, centre + ink::Vec2{140, 0});
        game.Advance(0.2f);
    }
    EXPECT_GT(game.sm().ZoomSlider->value(), 0.5f);
    EXPECT_EQ(game.sm().ResetCheckerCalls, checks);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
// Follows one colouring from the brush to the preferences, through a reload, into the list's small
// picture and back onto the colouring screen.
TEST(Freestyle, AColouringIsSavedWithItsListsOnlyAndComesBackFromTheList)
{
    ink::LogCapture log;
    GameHarness game(MakeContent());
    OpenDesignWithGreen(game);
    // Parts 0 and 3 are coloured and part 1 is left alone, so the saved list can be checked for a
    // filled and a bare entry.
    for (int part : {0, 3}) {
        game.TapPart(part);
        game.Advance(0.3f);
    }
    ASSERT_EQ(ColouredParts(game.gm()), 2);
    game.TapUI(*game.sm().SaveButton);

    const std::string key = "FS C3 T1";
    auto parts = SplitAtSpaces(game.prefs().GetString(key));
    // The size is asserted before the entries are read, which ends the test here instead of
    // letting it index past the end of a short list.
    ASSERT_EQ(parts.size(), 21u);
    EXPECT_NE(parts[0], "000000");
    EXPECT_EQ(parts[1], "000000");
    // The names are a second list under the same key with "MJ" added, in the same part order as
    // the colours.
    EXPECT_EQ(SplitAtSpaces(game.prefs().GetString(key + "MJ"))[3], "Green-4");
    // The save consists of the colour list and the name list. Nothing may be stored under these
    // other suffixes in freestyle.
    for (const char* suffix : {"POSX", "POSY", "ROTZ", "SL"}) EXPECT_FALSE(game.prefs().HasKey(key + suffix));

    game.TapUI(BackButton(game));  // from the colouring back to the categories
    game.Step();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    // The way back goes through a reload that is told by this key to return to freestyle. It must
    // be used up there, or a later start would land in the mode again.
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::LoadFreestyle));
    // Each return to the categories is counted. This is the first; the third one brings the ad and
    // sets the count back to 0.
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::IntCount), 1);
    OpenCategory(game, 2);
    // The picture in the list is coloured from the save, so this is the green after its trip
    // through hex text. CurrColor still holds the brush colour set at the start.
    EXPECT_TRUE(
        ColorsEqual(SlotDesign(game, 1).gameObject().GetChild(3).GetComponent<ink::Renderer>()->GetColor(
                        ink::Material::kMainColor),
                    GameManager::CurrColor));
    TapDesign(game, 1);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleColorScreen);
    EXPECT_EQ(ColouredParts(game.gm()), 2);
    EXPECT_EQ(game.gm().CurrentTattooPartColorHandler[0]->MyColorSyntax, "Green-4");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});  // the whole way, not one failed step
}

// The save button is not touched in this test: the finish button itself has to store the colouring
// before the reload throws the scene away.
TEST(Freestyle, DoneShowsThePreviewAndFinishKeepsTheColouringAndReturnsToTheCategories)
{
    ink::LogCapture log;
    GameHarness game(MakeContent());
    OpenDesignWithGreen(game);
    game.TapPart(2);
    game.Advance(0.3f);
    ASSERT_EQ(ColouredParts(game.gm()), 1);

    ScreenManager& sm = game.sm();
    game.TapUI(*sm.DoneButton2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PreviewScreen);
    EXPECT_TRUE(sm.PreviewScreen->activeInHierarchy());
    EXPECT_FALSE(sm.CompleteColorDialogue->activeSelf());  // freestyle asks for no whole design
    EXPECT_FALSE(sm.ColorPallete->activeInHierarchy());
    EXPECT_TRUE(sm.CompleteButton->activeInHierarchy());
    EXPECT_FALSE(sm.IsRoutineRunning("AnimateFinishHandTool"));  // the finishing tool is the clientele's

    // KEEP COLOURING goes back with the colouring as it was.
    game.TapUI(sm.ReworkButton->gameObject());
    // Going back from the preview only swaps the screens, and the second press of the done button
    // must lead to the preview again.
    EXPECT_TRUE(sm.ColorPallete->activeInHierarchy());
    EXPECT_FALSE(sm.PreviewScreen->activeSelf());
    game.TapUI(*sm.DoneButton2);

    game.TapUI(*sm.CompleteButton);
    game.Step();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::LoadFreestyle));
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::TotalStars), 6);  // no stars in freestyle
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::LevelStars(0)));
    // What was finished is kept: the design opens again as it was left.
    const auto names = SplitAtSpaces(game.prefs().GetString("FS C3 T1MJ"));
    // Asserted first because entry 2, the part coloured above, is read next.
    ASSERT_GT(names.size(), 2u);
    EXPECT_EQ(names[2], "Green-4");
    OpenCategory(game, 2);
    TapDesign(game, 1);
    EXPECT_EQ(ColouredParts(game.gm()), 1);
    EXPECT_EQ(game.gm().CurrentTattooPartColorHandler[2]->MyColorSyntax, "Green-4");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

// A reset passes through a reload, and the fresh scene would begin on the first page. The stored
// intent has to carry the category across, including the page it is on.
TEST(Freestyle, AResetOfACategoryOnTheSecondPageReopensThatCategoryUncoloured)
{
    GameHarness game(MakeContent());
    // Position 6 needs 28 stars. It is slot 1 of the second page, 5 + 1, and its keys start with
    // "C7" because they count from 1.
    game.prefs().SetInt(PrefKeys::TotalStars, 30);
    game.prefs().SetInt("C7 T1", 1);
    SeedRedFirstPart(game.prefs(), "C7 T1", 20);
    EnterFreestyle(game);
    TurnPage(game, true);
    OpenCategory(game, 1);  // C7, the second card of the second page
    TapDesign(game, 1);
    // The seeded red must be there before the reset, or the zero at the end would prove nothing.
    ASSERT_EQ(ColouredParts(game.gm()), 1);

    ink::Input::Of(game.rt()).PushBackKey();
    game.Step();
    // Asserted, since the taps that follow need the dialogue that this screen shows.
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::PauseFSScreen);
    game.TapUI(*game.sm().PauseFSGameDialog->Find("StartOverButton"));
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::ResetFSScreen);
    game.TapUI(*game.sm().ResetFSDialogue->Find("ClearButton"));
    game.Step();

    // After the reload the same category's designs are open again, the design uncoloured.
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleTattooScreen);
    // The intent is removed once it has been carried out, so the next start does not open this
    // category again.
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::TattooFSReset));
    EXPECT_FALSE(game.prefs().HasKey("FS C7 T1"));
    EXPECT_FALSE(game.prefs().HasKey("FS C7 T1MJ"));
    // The category is counted from 0 here, so "C7" is 6, and with five cards to a page that lies
    // on page 1.
    EXPECT_EQ(game.gm().SelectedCategory, 6);
    EXPECT_EQ(game.gm().FreeStylePage(), 1);
    EXPECT_EQ(game.sm().tattooreset, (std::vector<std::string>{"FS", "C7", "T1"}));
    // The design is opened again to show that its parts are bare on the sheet as well as in the
    // preferences.
    TapDesign(game, 1);
    EXPECT_EQ(ColouredParts(game.gm()), 0);
}

// The values lack a category, name one past the tenth or before the first, put a letter in its
// place, are blank, or have a second space where the category should start. None may stop the game
// from reaching the category pages.
TEST(Freestyle, AResetIntentThatNamesNoCategoryIsDroppedAndTheCategoriesOpen)
{
    for (const char* value : {"FS", "FS C11 T0", "FS C0 T1", "FS X T0", " ", "FS  C1"}) {
        SCOPED_TRACE(std::string("\"") + value + "\"");
        ink::MemoryPreferenceStore store;
        store.SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
        // Together with the reset value this is the state a reset leaves for the reload, so the
        // game goes straight into freestyle when it starts.
        store.SetString(PrefKeys::LoadFreestyle, "True");
        store.SetString(PrefKeys::TattooFSReset, value);
        // Capturing starts before the game is built, because the intent is read, and the error
        // logged, during its start.
        ink::LogCapture log;
        GameHarness game(MakeContent(), false, ink::Runtime::kCanvasReference, &store);
        EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
        // A value that cannot be used is removed all the same, or it would be met again at each
        // start.
        EXPECT_FALSE(store.HasKey(PrefKeys::TattooFSReset));
        EXPECT_TRUE(game.sm().FSCategoryGrid->activeSelf());
        // The bad value is reported, and just once.
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

// Walks the back key through the mode: from the colouring to the pause dialogue, from a dialogue
// to what lies under it, from the designs to the categories and from there to the title.
TEST(Freestyle, TheBackKeyAndTheDialoguesOfTheMode)
{
    GameHarness game(MakeContent());
    game.prefs().SetInt("C1 T0", 1);
    EnterFreestyle(game);
    OpenCategory(game, 0);
    TapDesign(game, 0);
    // The frame after the key is part of the helper, because the key is acted on when the game
    // steps.
    auto back = [&] {
        ink::Input::Of(game.rt()).PushBackKey();
        game.Step();
    };
    ScreenManager& sm = game.sm();
    back();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PauseFSScreen);
    EXPECT_TRUE(sm.PauseFSGameDialog->activeSelf());
    // On the pause dialogue the same key resumes the colouring.
    back();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleColorScreen);
    EXPECT_FALSE(sm.PauseFSGameDialog->activeSelf());
    back();
    game.TapUI(*sm.PauseFSGameDialog->Find("StartOverButton"));
    EXPECT_TRUE(sm.ResetFSDialogue->activeSelf());
    back();  // cancels the reset: the pause dialogue is under it
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PauseFSScreen);
    EXPECT_FALSE(sm.ResetFSDialogue->activeSelf());
    game.TapUI(*sm.PauseFSGameDialog->Find("ResumeButton"));
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleColorScreen);
    EXPECT_TRUE(game.prefs().HasKey(PrefKeys::GameHearts));

    back();
    // This leaves through a reload, so the controllers are fetched from the game again from here
    // on and `sm` is no longer used.
    game.TapUI(*game.sm().PauseFSGameDialog->Find("CategoriesButton"));
    game.Step();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    OpenCategory(game, 0);
    back();  // from the design list: the categories, through a reload
    game.Step();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    back();  // and to the title, leaving nothing of the mode showing
    ScreenManager& fresh = game.sm();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_TRUE(fresh.TitleScreen->activeSelf());
    EXPECT_TRUE(fresh.Leaderboard->activeSelf());
    for (auto& layer : fresh.GameplayScreen) EXPECT_FALSE(layer->activeSelf());
    // What counts is whether anything is seen, so a hidden parent is as good as being hidden
    // itself.
    for (ink::SceneObject* o : {fresh.FSStartPoint.get(), fresh.FreeStyleCScreen.get(),
                                fresh.GenericUIScreen.get(), fresh.ColorPallete.get()})
        EXPECT_FALSE(o->activeInHierarchy()) << o->name();
}

// Goes in by the title's own button, with the transition that EnterFreestyle leaves out.
TEST(Freestyle, EnteringFromTheTitleCoversTheScreenAndClearsTheNewDesignsNotice)
{
    ink::MemoryPreferenceStore store;
    store.SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
    // Stored before the game starts, so the title already shows the notice when it first appears.
    store.SetInt(PrefKeys::NewFSUnlocks, 1);
    GameHarness game(MakeContent(), false, ink::Runtime::kCanvasReference, &store);
    ScreenManager& sm = game.sm();
    ASSERT_TRUE(sm.FSNewUnlocksIndicator->activeSelf());
    game.TapUI(*sm.TitleScreen->Find("FreestyleButton"));
    // The current screen changes at the press, well before the picture does: the title is still
    // active further down, while the panels close.
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    // The fallback of -1 tells a stored 0 from a key that was removed.
    EXPECT_EQ(store.GetInt(PrefKeys::NewFSUnlocks, -1), 0);
    EXPECT_FALSE(sm.FSNewUnlocksIndicator->activeSelf());
    EXPECT_EQ(game.analytics().SentCount("FreestyleGameMode"), 1);
    EXPECT_TRUE(ScreenManager::IsFreestyle);
    // The panels cover the title first; the categories are built behind them.
    game.Advance(0.2f);
    EXPECT_GT(sm.ScreenTransistions[0]->fillAmount, 0.9f);
    EXPECT_TRUE(sm.TitleScreen->activeSelf());
    game.Advance(1.5f);
    // The transition is over when the three panels are open again. By then the title has been
    // swapped for the category pages behind them.
    for (int i = 0; i < 3; ++i) EXPECT_LE(sm.ScreenTransistions[i]->fillAmount, 0.0f);
    EXPECT_FALSE(sm.TitleScreen->activeSelf());
    EXPECT_TRUE(sm.FreeStyleCScreen->activeSelf());
    EXPECT_TRUE(sm.FSCategoryGrid->activeSelf());
    EXPECT_EQ(CategoryCard(game, 0).CategoryName->text, "CATEGORY 1");
}

TEST(Freestyle, TheWayInRunsOnceAndTheBackKeyDuringItLeavesTheTitleUncovered)
{
    GameHarness game(MakeContent());
    ScreenManager& sm = game.sm();
    // Going back from the categories to the title does not reload the scene, so the button and
    // `sm` stay usable for the second way in.
    ink::SceneObject& button = *sm.TitleScreen->Find("FreestyleButton");
    game.TapUI(button);
    game.Advance(0.1f);
    game.TapUI(button);  // pressed again through the panels
    game.Advance(2.0f);
    // One event means the second press did not start another transition on top of the first.
    EXPECT_EQ(game.analytics().SentCount("FreestyleGameMode"), 1);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);

    ink::Input::Of(game.rt()).PushBackKey();
    game.Step();
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    game.TapUI(button);
    game.Advance(0.2f);  // the panels are coming down over the title
    ink::Input::Of(game.rt()).PushBackKey();
    game.Step();
    // Long enough for the whole transition, so any step of it left running after the back key
    // would have opened the categories by now.
    game.Advance(2.0f);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_TRUE(sm.TitleScreen->activeSelf());
    EXPECT_FALSE(sm.FreeStyleCScreen->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sm.ScreenTransistions[i]->fillAmount, 0) << i;
}

// The reset and the ad meet on the same return. The reload has to wait for the ad, and the reset
// has to survive the wait.
TEST(Freestyle, AResetOnTheThirdReturnWaitsForTheAdAndStillReopensItsCategory)
{
    GameHarness game(MakeContent(), GameHarness::Run{.ads = AdWords("skip=0.2")});
    game.prefs().SetInt("C2 T3", 1);
    game.prefs().SetInt(PrefKeys::TotalStars, 3);
    SeedRedFirstPart(game.prefs(), "C2 T3", 20);
    // Two returns are already counted, which makes the one caused by the reset the third.
    game.prefs().SetInt(PrefKeys::IntCount, 2);
    EnterFreestyle(game);
    OpenCategory(game, 1);
    TapDesign(game, 3);
    ink::Input::Of(game.rt()).PushBackKey();
    game.Step();
    game.TapUI(*game.sm().PauseFSGameDialog->Find("StartOverButton"));
    // Taken just before the reset, so a reload can be told from those made earlier.
    const int loads = game.scene().loadCount();
    game.TapUI(*game.sm().ResetFSDialogue->Find("ClearButton"));
    game.Step();
    // The notice first; the reload waits for the ad, a second later, and then finds the fresh
    // scene's controllers.
    EXPECT_EQ(game.scene().loadCount(), loads);
    EXPECT_TRUE(game.gm().loadingScreen->activeSelf());
    // The intent is already stored while the notice shows, and it is used up only by the reload
    // that follows.
    EXPECT_EQ(game.prefs().GetString(PrefKeys::TattooFSReset), "FS C2 T3");
    // Just past the one second of waiting.
    game.Advance(1.1f);
    EXPECT_EQ(game.scene().loadCount(), loads + 1);
    EXPECT_TRUE(game.ads().Showing().has_value());
    EXPECT_FALSE(game.gm().loadingScreen->activeSelf());
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleTattooScreen);
    EXPECT_EQ(game.gm().SelectedCategory, 1);
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::TattooFSReset));
    EXPECT_FALSE(game.prefs().HasKey("FS C2 T3"));
    // The count starts over once the ad has been shown.
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::IntCount), 0);
}
