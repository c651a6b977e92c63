// While a transition's black panels cover the screens, what lies under them is not what the player
// sees: no press reaches it, no swipe turns its pages, and the back key ends the way in where it
// began. A dialogue that waits for an interstitial opens only if it is still wanted.
#include <gtest/gtest.h>

#include <functional>

#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "tests/game/ads/AdsFixture.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Screens.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

int Sent(const ink::MemoryAnalytics& analytics, const std::string& name)
{
    int n = 0;
    for (const auto& e : analytics.events()) n += e.name == name;
    return n;
}

ink::SceneObject& TitleButton(GameHarness& game, const char* name)
{
    return *game.sm().TitleScreen->Find(name);
}

bool PanelsCover(ScreenManager& sm)
{
    return sm.ScreenTransistions.at(0)->fillAmount > 0;
}

}  // namespace

TEST(TransitionInput, APressUnderThePanelsReachesNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(GameHarness&)> start;  // begins the transition
        std::function<void(GameHarness&)> stray;  // what the player does under the panels
        ID lands;                                 // where the player ends up
        const char* neverSent;                    // the event the stray input would have caused
    };
    const Case cases[] = {
        {"into the client list, a press on the freestyle button",
         [](GameHarness& g) { g.TapUI(TitleButton(g, "ClienteleButton")); },
         [](GameHarness& g) { g.TapUI(TitleButton(g, "FreestyleButton")); }, ID::ClienteleScreen,
         "FreestyleGameMode"},
        {"into freestyle, a press on the clientele button",
         [](GameHarness& g) { g.TapUI(TitleButton(g, "FreestyleButton")); },
         [](GameHarness& g) { g.TapUI(TitleButton(g, "ClienteleButton")); }, ID::FreestyleCategoryScreen,
         "ClientGameMode"},
        {"into the client list, a press on the settings button",
         [](GameHarness& g) { g.TapUI(TitleButton(g, "ClienteleButton")); },
         [](GameHarness& g) { g.TapUI(TitleButton(g, "SettingsButton")); }, ID::ClienteleScreen, ""},
        {"back to the title, a press on a client's tile",
         [](GameHarness& g) {
             g.OpenClientList();
             ink::Input::Of(g.rt()).PushBackKey();
         },
         [](GameHarness& g) { g.TapUI(g.gm().ClientTemplates.at(0)->gameObject()); }, ID::TitleScreen,
         "LevelStart"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness game(SharedContent());
        c.start(game);
        game.Step();
        ASSERT_TRUE(Shown(game.sm().TransitionCover));
        c.stray(game);
        game.Advance(2);
        EXPECT_EQ(ScreenManager::CurrentScreen, c.lands);
        if (*c.neverSent) EXPECT_EQ(Sent(game.analytics(), c.neverSent), 0);
        EXPECT_FALSE(Shown(game.sm().SettingsMenu));
        EXPECT_FALSE(Shown(game.sm().TransitionCover));  // and the screens take presses again
    }
}

TEST(TransitionInput, TheCoverIsUpForTheWholeTransitionAndOnlyThen)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    EXPECT_FALSE(Shown(sm.TransitionCover));
    game.TapUI(TitleButton(game, "ClienteleButton"));
    int covered = 0;
    while (Shown(sm.TransitionCover) && covered < 200) {
        EXPECT_TRUE(PanelsCover(sm) || ScreenManager::CurrentScreen == ID::ClienteleScreen);
        game.Step();
        ++covered;
    }
    EXPECT_FALSE(PanelsCover(sm));
    EXPECT_NEAR(covered, 60, 3);  // thirty steps in, thirty out
    // The list takes presses again: its first client opens.
    game.TapUI(game.gm().ClientTemplates.at(0)->gameObject());
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
}

TEST(TransitionInput, ASwipeUnderThePanelsTurnsNoFreestylePage)
{
    GameHarness game(SharedContent());
    game.TapUI(TitleButton(game, "FreestyleButton"));
    ASSERT_TRUE(PanelsCover(game.sm()));
    const ink::Vec2 middle = game.rt().CanvasToScreen({0, 0});
    game.Swipe(middle + ink::Vec2{300, 0}, middle - ink::Vec2{300, 0});
    game.Advance(2);
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    EXPECT_EQ(game.rt().queries().Ask("fspage", ""), "0");
    // Uncovered, the same swipe turns the page.
    game.Swipe(middle + ink::Vec2{300, 0}, middle - ink::Vec2{300, 0});
    game.Advance(1);
    EXPECT_EQ(game.rt().queries().Ask("fspage", ""), "1");
}

TEST(TransitionInput, TheBackKeyWhileThePanelsCoverTheTitleEndsTheWayIntoTheList)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    game.TapUI(TitleButton(game, "ClienteleButton"));
    game.Step(3);
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    game.BackKey();
    game.Advance(1);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_FALSE(Shown(sm.ExitGameDialog));
    EXPECT_FALSE(Shown(sm.LevelSelectScreen));
    EXPECT_FALSE(PanelsCover(sm));
    EXPECT_FALSE(Shown(sm.TransitionCover));
    // The title works as before: the clientele button opens the list.
    game.TapUI(TitleButton(game, "ClienteleButton"));
    game.Advance(2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen);
    EXPECT_TRUE(Shown(sm.LevelSelectScreen));
}

TEST(TransitionInput, TheExitDialogueClosedWhileItsAdNoticeShowsStaysClosed)
{
    GameHarness game(SharedContent(), {.ads = AdWords("skip=0.2")});
    ScreenManager& sm = game.sm();
    game.Advance(0.2f);
    ASSERT_TRUE(AdsManager::instance->interstitialAdReady());
    game.BackKey();  // the notice, then the ad with the dialogue behind it
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::ExitScreen);
    game.BackKey();  // changed their mind before it opened
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    game.Advance(1.2f);
    ASSERT_TRUE(game.ads().Showing());
    game.Advance(0.3f);
    game.TapUI(*game.ads().CloseButton());
    game.Step(2);
    EXPECT_FALSE(Shown(sm.ExitGameDialog));
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
}
