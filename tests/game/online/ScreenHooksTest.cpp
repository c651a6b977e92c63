// Where the online services meet the screens: the game-services buttons and the offline message,
// the profile line on entry into the client list, the colourings asked for when a client is
// chosen, and the rate prompt on the list.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "game/RateHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "tests/game/online/OnlineSupport.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

constexpr const char* kBase = "https://game.test";

}  // namespace

TEST(GameServicesButtons, OfflineShowsTheMessageOtherwiseTheAchievementsOpen)
{
    struct Case
    {
        const char* name;
        bool offline;
        bool signedIn;
        bool signInSucceeds;
        bool achievementsOpen;
        bool signedInAfter;
    };
    const Case cases[] = {
        {"offline", true, true, true, false, true},
        {"signed in", false, true, true, true, true},
        {"signs in", false, false, true, true, true},
        {"sign-in refused", false, false, false, true, false},  // the screen opens all the same
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineServices online;
        online.returningGuest = true;
        GameHarness game(OnlineContent(kBase), online.Setup());
        ScreenManager& sm = game.sm();
        if (!c.signedIn) online.games->SignOut();
        online.games->SetSignInSucceeds(c.signInSucceeds);
        game.Step(3);  // the start's connectivity probe has answered
        sm.IsOffline = c.offline;

        game.TapUI(Child(*sm.TitleScreen, "AchievementsButton"));
        game.Step(2);  // the sign-in answers on a later frame
        EXPECT_EQ(online.games->lastPanel().has_value(), c.achievementsOpen);
        EXPECT_EQ(online.games->IsSignedIn(), c.signedInAfter);
        EXPECT_EQ(sm.OfflineMsg->activeSelf(), c.offline);
        EXPECT_EQ(ScreenManager::CurrentScreen, c.offline ? ID::OfflineMsg : ID::TitleScreen);
    }
}

TEST(GameServicesButtons, BothLeaderboardButtonsOpenThePlatformsLeaderboardOrTheOfflineMessage)
{
    // The title's button in its panel's heading, and the list bar's podium.
    for (const bool fromList : {false, true}) {
        SCOPED_TRACE(fromList ? "the list's podium" : "the title's button");
        OnlineServices online;
        online.returningGuest = true;
        GameHarness game(OnlineContent(kBase), online.Setup());
        ScreenManager& sm = game.sm();
        game.Step(3);  // the start's connectivity probe has answered
        if (fromList) game.OpenClientList();
        ink::SceneObject& button =
            fromList ? *sm.GoogleLeaderBoard : Child(*sm.Leaderboard, "LeaderboardButton");
        ASSERT_TRUE(button.activeInHierarchy());
        const ID screen = ScreenManager::CurrentScreen;

        sm.IsOffline = true;
        game.TapUI(button);
        EXPECT_TRUE(sm.OfflineMsg->activeSelf());
        EXPECT_FALSE(online.games->lastLeaderboardPanel());
        game.TapUI(Child(*sm.OfflineMsg, "Card/OkButton"));
        EXPECT_EQ(ScreenManager::CurrentScreen, screen);

        // Online, signed out: it signs in first, then the board shows the best score reported.
        sm.IsOffline = false;
        online.games->SignOut();
        game.TapUI(button);
        game.Step(2);
        EXPECT_FALSE(sm.OfflineMsg->activeSelf());
        ASSERT_TRUE(online.games->lastLeaderboardPanel());
        const ink::LeaderboardPanel& shown = *online.games->lastLeaderboardPanel();
        EXPECT_TRUE(shown.signedIn);
        EXPECT_EQ(shown.leaderboardId, GPGSIds::leaderboard_global_tattoo_artists);
        EXPECT_EQ(shown.best, std::nullopt);  // nothing reported yet
        online.games->ReportScore(GPGSIds::leaderboard_global_tattoo_artists, 23);
        game.Step(2);
        game.TapUI(button);
        EXPECT_EQ(online.games->lastLeaderboardPanel()->best, 23);
        EXPECT_EQ(ScreenManager::CurrentScreen, screen);
    }
}

// What the line shows is tested with ShowProfileStats itself; here, that each entry into the list
// runs it.
TEST(ProfileLine, EachEntryIntoTheClientListRefreshesIt)
{
    OnlineServices online;
    online.returningGuest = true;
    GameHarness game(OnlineContent(kBase), online.Setup());
    game.prefs().SetString("MyName", "Ana");
    game.prefs().SetInt("TotalStars", 60);
    ScreenManager& sm = game.sm();
    EXPECT_EQ(sm.PlayerName->text, "GUEST");  // as the start found the store
    game.OpenClientList();
    EXPECT_EQ(sm.PlayerName->text, "Ana");
    EXPECT_EQ(sm.TotalStars->text, "60/60");
    sm.OnBackToTitleScreen();
    game.Advance(0.2f);
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    game.OpenClientList();
    const auto& reported = game.gm().AchM->ReportedAchievements;
    EXPECT_EQ(std::count(reported.begin(), reported.end(), GPGSIds::achievement_all_star_tattoo_artist), 2);
}

TEST(OtherPlayersColourings, ChoosingAClientAsksForThatClientsColourings)
{
    OnlineServices online;
    online.returningGuest = true;
    GameHarness game(OnlineContent(kBase), online.Setup());
    game.prefs().SetInt("CurrentLevel", 3);
    game.OpenClientList();
    game.ChooseClient(3);
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    const std::string code = *ClientCode(static_cast<int>(game.gm().Levels.at(2).MyID));
    std::vector<ink::WebFields> forms;
    for (const auto& sent : online.scripted->sent())
        if (sent.url == std::string(kBase) + "/_Tattoo/DatabaseManager.php") forms.push_back(sent.form);
    ASSERT_FALSE(forms.empty());
    EXPECT_EQ(forms.back(), (ink::WebFields{{"command", "TattooHandler"}, {"level", code}}));
}

// The prompt due since the last progress step shows at the first plain entry into the list; the
// back key leaves it alone; an answer closes it.
TEST(RatePromptOnTheList, ShowsOnTheFirstPlainEntryAndIgnoresTheBackKey)
{
    OnlineServices online;
    online.returningGuest = true;
    GameHarness game(OnlineContent(kBase), online.Setup());
    game.prefs().SetString("RemindRate", "ShowRate");
    ScreenManager& sm = game.sm();
    EXPECT_FALSE(sm.RateMyApp->activeSelf());
    game.OpenClientList();
    ASSERT_TRUE(sm.RateMyApp->activeInHierarchy());
    ink::Input::Of(game.rt()).PushBackKey();
    game.Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen);
    EXPECT_TRUE(sm.RateMyApp->activeSelf());
    game.TapUI(Child(*sm.RateMyApp, "Card/LaterButton"));
    EXPECT_FALSE(sm.RateMyApp->activeSelf());
    EXPECT_EQ(game.prefs().GetString("RemindRate"), "Later");
}
