// The per-frame hand-touch hit test: the smallest tagged part under a press takes the colour.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

// Level 1's design: a large part, a small part inside it, and two equal parts side by side with a
// third equal part exactly on top of the second.
SceneContent OverlapContent()
{
    SceneContent c = MakeContent();
    std::vector<PartRect> parts = {
        {50, 50, 300, 300, true},  // 0: large
        {100, 100, 40, 40},        // 1: small, inside 0
        {200, 200, 60, 60},        // 2: equal to 3, same place
        {200, 200, 60, 60},        // 3
        {300, 50, 40, 40},         // 4
    };
    SetClientDesign(c, 0, parts, "overlap");
    return c;
}

struct HitTest : ::testing::Test
{
    GameHarness game{OverlapContent()};
    void SetUp() override
    {
        game.OpenClient(1);
        GameManager::CurrColor = {1, 0, 0, 1};
        GameManager::CurrMajorShade = MajorShades::Red;
        GameManager::CurrColorSyntax = "Red-4";
    }
    ink::Color Colour(int part) { return game.gm().CurrentTattooPartsRenderer.at(part)->GetColor("_Color"); }
    bool Coloured(int part) { return !ColorsEqual(Colour(part), {0, 0, 0, 0}); }
    int ColouredCount()
    {
        int n = 0;
        for (int i = 0; i < game.gm().CurrentTattooTotalParts; ++i) n += Coloured(i);
        return n;
    }
};

}  // namespace

TEST_F(HitTest, SmallerOverlappingPartWins)
{
    ASSERT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ColoringScreen);
    game.TapWorld(game.PartCentre(1));
    game.Advance(0.3f);
    EXPECT_TRUE(Coloured(1));
    EXPECT_FALSE(Coloured(0));
    EXPECT_EQ(ColouredCount(), 1);
    EXPECT_EQ(game.gm().CurrentTattooPartColorHandler[1]->MyColorSyntax, "Red-4");
}

TEST_F(HitTest, EqualAreasGoToTheHitReportedFirst)
{
    const ink::Vec2 at = game.PartCentre(2);
    auto hits = ink::PhysicsWorld::Of(game.rt()).OverlapPointAll(at);
    int first = -1;
    for (auto* h : hits) {
        for (int i : {2, 3})
            if (&h->gameObject() == game.gm().CurrentTattooParts[i].get() && first < 0) first = i;
    }
    ASSERT_NE(first, -1);
    game.TapWorld(at);
    game.Advance(0.3f);
    EXPECT_TRUE(Coloured(first));
    EXPECT_FALSE(Coloured(first == 2 ? 3 : 2));
    EXPECT_FALSE(Coloured(0));
}

TEST_F(HitTest, UntaggedHitsColourNothingAndLeaveCompletionAlone)
{
    // The skin beside the design: only the body part's colliders are under the press.
    game.gm().IsColorComplete = true;
    game.gm().DoneButtonDisabler2->SetActive(false);
    auto bounds = game.gm().CurrentTattooPartsRenderer[0]->bounds();
    game.TapWorld({bounds.x - 0.5f, bounds.y + bounds.h / 2});
    game.Advance(0.3f);
    EXPECT_EQ(ColouredCount(), 0);
    EXPECT_TRUE(game.gm().IsColorComplete);
    EXPECT_FALSE(game.gm().DoneButtonDisabler2->activeSelf());

    // Parts switched to "ColorCode" are not targets either (part 4 lies on the large part 0).
    game.gm().CurrentTattooParts[4]->SetTag("ColorCode");
    game.gm().CurrentTattooParts[0]->SetTag("ColorCode");
    game.TapWorld(game.PartCentre(4));
    game.Advance(0.3f);
    EXPECT_EQ(ColouredCount(), 0);
}

TEST_F(HitTest, EachGateStopsThePress)
{
    struct Gate
    {
        const char* name;
        std::function<void(GameHarness&)> close, open;
    };
    const std::vector<Gate> gates = {
        {"ink machine",
         [](GameHarness&) { GameManager::CurrentColoringMode = GameManager::ColorMode::InkMachine; },
         [](GameHarness&) { GameManager::CurrentColoringMode = GameManager::ColorMode::HandTouch; }},
        {"dragging", [](GameHarness&) { SpriteDragManager::IsDragging = true; },
         [](GameHarness&) { SpriteDragManager::IsDragging = false; }},
        {"zoom held", [](GameHarness& g) { g.gm().OnZoomDrag(); },
         [](GameHarness& g) { g.gm().OnZoomDragEnd(); }},
        {"reading", [](GameHarness& g) { g.sm().IsReading = true; },
         [](GameHarness& g) { g.sm().IsReading = false; }},
        {"other screen",
         [](GameHarness&) { ScreenManager::CurrentScreen = ScreenManager::ScreenID::TattooSelectionScreen; },
         [](GameHarness&) { ScreenManager::CurrentScreen = ScreenManager::ScreenID::ColoringScreen; }},
    };
    for (const auto& gate : gates) {
        gate.close(game);
        game.TapWorld(game.PartCentre(4));
        game.Advance(0.3f);
        gate.open(game);
        EXPECT_FALSE(Coloured(4)) << gate.name;
    }
    // With every gate open the same press colours the part.
    game.TapWorld(game.PartCentre(4));
    game.Advance(0.3f);
    EXPECT_TRUE(Coloured(4));
}

TEST_F(HitTest, ColourTakesEffectAfterTheDelayAndASecondFingerOrDragCancelsIt)
{
    game.PressWorld(game.PartCentre(4));
    game.Advance(0.1f);
    EXPECT_FALSE(Coloured(4)) << "colour must wait 0.2 s";
    game.Release();
    game.Advance(0.15f);
    EXPECT_TRUE(Coloured(4));

    // A second finger within the wait: the start of a pinch colours nothing.
    game.PressWorld(game.PartCentre(1));
    game.PressWorld(game.PartCentre(0) + ink::Vec2{1, 1}, 1);
    game.Advance(0.3f);
    game.Release(1);
    game.Release(0);
    EXPECT_FALSE(Coloured(1));

    // A drag that starts within the wait cancels too.
    game.PressWorld(game.PartCentre(1));
    SpriteDragManager::IsDragging = true;
    game.Advance(0.3f);
    SpriteDragManager::IsDragging = false;
    game.Release();
    EXPECT_FALSE(Coloured(1));
}

TEST_F(HitTest, TheShadeCurrentWhenTheWaitEndsIsTheOneTaken)
{
    game.PressWorld(game.PartCentre(4));
    GameManager::CurrColor = {0, 0, 1, 1};
    GameManager::CurrMajorShade = MajorShades::Blue;
    GameManager::CurrColorSyntax = "Blue-4";
    game.Release();
    game.Advance(0.3f);
    auto& handler = *game.gm().CurrentTattooPartColorHandler[4];
    EXPECT_TRUE(ColorsEqual(Colour(4), {0, 0, 1, 1}));
    EXPECT_EQ(handler.AppliedMajorShade, MajorShades::Blue);
    EXPECT_EQ(handler.MyColorSyntax, "Blue-4");
    EXPECT_TRUE(game.gm().CurrentTattooPartColorHandler[0]->MyColorSyntax.empty());
}

TEST(HitTestTutorial, ColoursAtOnceAndCountsTheLessons)
{
    GameHarness game(MakeContent(), /*tutorial=*/true);
    game.OpenClient(1);
    game.sm().CompletedLessons.clear();  // the presses of the way in report their own lessons
    auto& gm = game.gm();
    // In the tutorial only the part the lesson enables is a target.
    for (int lesson = 0; lesson < 3; ++lesson) {
        gm.EnableSpecificPart(lesson + 1);
        game.PressWorld(game.PartCentre(lesson));
        EXPECT_FALSE(ColorsEqual(gm.CurrentTattooPartsRenderer[lesson]->GetColor("_Color"), gm.transColor))
            << "tutorial colours in the same frame";
        game.PressWorld(game.PartCentre(lesson) + ink::Vec2{0.01f, 0}, 1);  // a second finger changes nothing
        game.Release(1);
        game.Release(0);
    }
    EXPECT_EQ(gm.CounterColor, 3);
    EXPECT_EQ(game.sm().CompletedLessons, (std::vector<int>{8, 10, 12}));
    for (auto& part : gm.CurrentTattooParts) EXPECT_EQ(part->tag(), "ColorCode");
}
