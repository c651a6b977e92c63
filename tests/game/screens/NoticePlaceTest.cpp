// The passing notices (the toast, the save notice) never cover what a dialogue says: on every
// screen shape, a notice shown under an open dialogue, or a dialogue opened under a notice that
// shows, puts the notice above or below the dialogue's card; once the dialogue closes the notice
// goes back to its own place.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/UIRect.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "tests/game/freestyle/FreestyleSupport.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;

namespace {

struct Box
{
    float left, bottom, right, top;
};

Box BoxOf(const ink::SceneObject& o)
{
    const auto c = o.GetComponent<ink::UIRect>()->WorldCorners();
    Box b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (ink::Vec2 p : c)
        b = {std::min(b.left, p.x), std::min(b.bottom, p.y), std::max(b.right, p.x), std::max(b.top, p.y)};
    return b;
}

bool Overlap(const Box& a, const Box& b)
{
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

// The notice stands clear of the card and on the screen.
void ExpectClear(GameHarness& game, const ink::SceneObject& notice, const ink::SceneObject& card,
                 const char* what)
{
    ASSERT_TRUE(notice.activeInHierarchy()) << what;
    ASSERT_TRUE(card.activeInHierarchy()) << what;
    const Box n = BoxOf(notice);
    EXPECT_FALSE(Overlap(n, BoxOf(card))) << what << ": the notice covers the dialogue";
    const ink::Vec2 half = game.rt().CanvasExtent() * 0.5f;
    EXPECT_GE(n.bottom, -half.y) << what;
    EXPECT_LE(n.top, half.y) << what;
}

constexpr ink::Vec2 kShapes[] = {{1080, 2400}, {1080, 1920}, {1440, 3200}, {1536, 2048}, {720, 1280}};

}  // namespace

TEST(NoticePlace, TheToastKeepsClearOfTheFreestyleDialoguesAndComesBackAfter)
{
    for (ink::Vec2 shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        GameHarness::Run run{.screen = shape};
        GameHarness game(LoadSceneContent(inktest::ShippedPack()), run);
        game.prefs().SetInt("C1 T0", 1);
        EnterFreestyle(game);
        OpenCategory(game, 0);
        TapDesign(game, 0);
        GameManager& gm = game.gm();
        ScreenManager& sm = game.sm();
        const ink::Vec2 home = gm.toastObject->transform().position().xy();

        // The toast first (a screenshot kept), then the pause dialogue over it.
        gm.ShowToastMessage("Screenshot saved to\n.../freestyle/inkparlour-20260101-120007.png");
        game.Advance(0.5f);
        sm.OnFSPause();
        game.Step();
        ExpectClear(game, *gm.toastObject, *sm.PauseFSGameDialog->Find("Card"), "toast, then pause");
        // The start-over question in its place.
        sm.OnReplaySameFSTattoo();
        game.Advance(0.3f);
        ExpectClear(game, *gm.toastObject, *sm.ResetFSDialogue->Find("Card"), "toast, then start over");
        sm.OnFSResetCancel();
        sm.OnFSResume();
        game.Step();
        const ink::Vec2 back = gm.toastObject->transform().position().xy();
        EXPECT_NEAR(back.x, home.x, 0.01f);
        EXPECT_NEAR(back.y, home.y, 0.01f) << "the toast went back to its place";
    }
}

TEST(NoticePlace, TheSaveNoticeOfAFinishedJobKeepsClearOfTheEndDialogue)
{
    for (ink::Vec2 shape : kShapes) {
        SCOPED_TRACE(testing::Message() << shape.x << "x" << shape.y);
        GameHarness::Run run{.screen = shape};
        run.ads.defaults.fill = ink::ads::Fill::NoFill;
        GameHarness game(LoadSceneContent(inktest::ShippedPack()), run);
        game.OpenClient(1);
        ASSERT_TRUE(ColourForStars(game, 3));
        game.Step();
        FinishJob(game);
        game.Advance(0.2f);  // the colouring is kept: "Saving..."
        ExpectClear(game, *game.sm().SaveNotification, *game.sm().EndGameDialogueBox, "save notice");
    }
}
