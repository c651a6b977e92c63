// The title screen's animations on the real scene.
#include <gtest/gtest.h>

#include "engine/ui/Outline.h"
#include "game/Scripts/EngineTypes.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Screens.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

TEST(TitleOutline, BlendsTowardsTheNextColourAndMovesOnAfterTwoSeconds)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    sm.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}, {0, 1, 0, 0}};
    sm.currentIndex = 0;
    sm.nextIndex = 1;
    sm.timer = 0;
    game.Advance(1.0f);  // half way from red to blue
    ink::Color c = sm.TitleOutline->effectColor;
    EXPECT_NEAR(c.r, 0.5f, 0.02f);
    EXPECT_NEAR(c.b, 0.5f, 0.02f);
    game.Advance(1.1f);  // past two seconds: blue towards green
    EXPECT_EQ(sm.currentIndex, 1);
    EXPECT_EQ(sm.nextIndex, 2);
    game.Advance(4.0f);  // and round again
    EXPECT_EQ(sm.currentIndex, 0);
    EXPECT_EQ(sm.nextIndex, 1);
    // The outline only moves on the title.
    game.OpenClientList();
    const float t = sm.timer;
    game.Advance(0.5f);
    EXPECT_FLOAT_EQ(sm.timer, t);
}

TEST(TitleOutline, NoColoursMeansNoAnimationAndNoFault)
{
    GameHarness game(SharedContent());
    game.sm().colors.clear();
    game.sm().TriggerAllTitleAnims();
    game.Advance(0.5f);
    EXPECT_EQ(game.sm().currentIndex, 0);
}

namespace {

// Frames until `done` holds (at most `limit`).
template <class F>
int FramesUntil(GameHarness& game, F done, int limit = 600)
{
    int n = 0;
    while (!done() && n < limit) {
        game.Step();
        ++n;
    }
    return n;
}

}  // namespace

TEST(ModeGlows, TradePlacesRestASecondAndTradeBack)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    ink::Image& clientele = *sm.ClienteleModeGlow;
    ink::Image& freestyle = *sm.FreestyleModeGlow;
    // A tenth every five frames: about ten steps from dark to lit.
    int frames = FramesUntil(game, [&] { return clientele.color.a >= 1; });
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 75);
    EXPECT_FLOAT_EQ(freestyle.color.a, 0.0f);
    game.Advance(0.9f);  // the rest
    EXPECT_FLOAT_EQ(clientele.color.a, 1.0f);
    frames = FramesUntil(game, [&] { return clientele.color.a <= 0; });
    EXPECT_GE(frames, 45);
    EXPECT_LE(frames, 90);
    EXPECT_FLOAT_EQ(freestyle.color.a, 1.0f);
    // And round again, for as long as the scene lives.
    EXPECT_LT(FramesUntil(game, [&] { return clientele.color.a >= 1; }), 150);
}

TEST(Blobs, BlinkOneAtATimeAndComeBackToRest)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    ASSERT_FALSE(sm.DiscoBlobs.empty());
    bool sawDim = false;
    for (int frame = 0; frame < 600; ++frame) {
        game.Step();
        for (std::size_t i = 0; i < sm.DiscoBlobs.size(); ++i) {
            const float a = sm.DiscoBlobs[i]->color.a;
            ASSERT_GE(a, 0.0f);
            ASSERT_LE(a, 0.3f + 1e-4f);
            const bool animating =
                std::find(sm.blobs.begin(), sm.blobs.end(), static_cast<int>(i)) != sm.blobs.end();
            // A blob that is not blinking rests at 0.3.
            if (!animating) {
                EXPECT_NEAR(a, 0.3f, 1e-4f) << i;
            }
            sawDim = sawDim || a < 0.1f;
        }
        // No blob runs two blinks at once.
        std::vector<int> sorted = sm.blobs;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end());
    }
    EXPECT_TRUE(sawDim);
    // A blink ends where it started.
    sm.StopRoutine("TriggerBlobBlink");
    game.Advance(2.0f);
    for (auto& blob : sm.DiscoBlobs) {
        EXPECT_NEAR(blob->color.a, 0.3f, 1e-3f);
        EXPECT_NEAR(blob->transform().localScale().x, 1.0f, 1e-3f);
    }
    EXPECT_TRUE(sm.blobs.empty());
}

TEST(Typewriter, WritesTheTextOneCharacterAtATime)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    ink::TextLabel& label = *sm.LoadText;
    label.text = "Hello";
    sm.StartRoutine("AnimationText", sm.AnimationText(&label));
    EXPECT_EQ(label.text, "H");
    game.Step();
    EXPECT_EQ(label.text, "He");
    game.Step(10);
    EXPECT_EQ(label.text, "Hello");
}
