// The leaderboard notification cycles in one routine until the reply, the failure or the offline
// probe; the save notification says "Save Successful" only when the store kept the colouring.
#include <gtest/gtest.h>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "tests/game/online/OnlineSupport.h"

using namespace game;
using namespace gametest;

namespace {

// Checks the load and save notices against scripted services instead of a server. Each test builds
// a game, triggers a notice, moves game time on by set amounts, and reads the label, the bar and
// the running routines at each point. The times are cumulative, so changing one step shifts all
// later checks in that test.
constexpr const char* kBase = "https://game.test";

}  // namespace

TEST(LeaderboardNotification, CyclesInOneRoutineUntilTheReplyArrives)
{
    OnlineServices online;
    // The probe's answer is scripted during setup, after Install, so the check made at start finds
    // it and IsOffline is false below.
    GameHarness game(OnlineContent(kBase), [&](ink::Runtime& rt) {
        online.Install(rt);
        online.scripted->RespondOk(std::string(kBase) + "/generate_204", "");  // online
    });
    game.Step(2);
    ScreenManager& sm = game.sm();
    ASSERT_FALSE(sm.IsOffline);
    // Counts routines by name, since IsRoutineRunning could not tell one cycle from two running at
    // once.
    auto cycles = [&] { return game.rt().routines().runningCount(&sm, "LoadNotificationAnimation"); };
    sm.TriggerLoadNotification();
    sm.TriggerLoadNotification();  // a second trigger restarts the one routine
    EXPECT_EQ(cycles(), 1u);
    EXPECT_EQ(sm.LoadText->text, ScreenManager::kFetchingText);
    game.Advance(0.8f);
    // Wide bounds: the bar must be under way without being tied to an exact pace.
    EXPECT_GT(sm.LoadProgress->fillAmount, 0.2f);
    EXPECT_LT(sm.LoadProgress->fillAmount, 0.8f);
    // Several rounds later it is still one routine, and the bar keeps cycling.
    game.Advance(5.0f);
    EXPECT_EQ(cycles(), 1u);
    EXPECT_TRUE(sm.LoadProgress->gameObject().activeSelf());

    sm.LeaderboardLoadSuccessful();
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationAnimation"));
    EXPECT_TRUE(sm.LeaderboardLoaded);
    // Success stops the cycle at once, but the notice stays for a moment: still up after 0.4
    // seconds, gone by 1.4.
    game.Advance(0.4f);
    EXPECT_TRUE(sm.LoadNotification->activeSelf());
    game.Advance(1.0f);
    EXPECT_FALSE(sm.LoadNotification->activeSelf());
    EXPECT_EQ(cycles(), 0u);
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationComplete"));

    // Once loaded, a repeated load runs the bar once and hides it.
    sm.TriggerLoadNotification();
    // LeaderboardLoaded is still true from above, so this trigger must end by itself with no reply
    // to stop it.
    game.Advance(2.0f);
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationAnimation"));
    EXPECT_FALSE(sm.LoadProgress->gameObject().activeSelf());
}

TEST(LeaderboardNotification, OfflineStopsTheCycleWithTheOfflineText)
{
    OnlineServices online;
    GameHarness game(OnlineContent(kBase), online.Setup());
    ScreenManager& sm = game.sm();
    // Set by hand because a trigger while offline starts no cycle, as the end of this test shows.
    sm.IsOffline = false;
    sm.TriggerLoadNotification();
    game.Advance(0.3f);
    // Moves the label off its place, so that the check for a zero position proves StopLeaderLoad
    // puts it back.
    sm.LoadText->transform().SetLocalPosition({10, 30, 0});
    sm.StopLeaderLoad();
    EXPECT_EQ(sm.LoadText->text, ScreenManager::kOfflineText);
    EXPECT_EQ(sm.LoadText->transform().localPosition(), ink::Vec3(0, 0, 0));
    EXPECT_FALSE(sm.LoadProgress->gameObject().activeSelf());
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationAnimation"));
    EXPECT_TRUE(sm.LoadNotification->activeSelf());
    // While offline a trigger keeps the text it has.
    sm.IsOffline = true;
    sm.TriggerLoadNotification();
    EXPECT_EQ(sm.LoadText->text, ScreenManager::kOfflineText);
    EXPECT_FALSE(sm.IsRoutineRunning("LoadNotificationAnimation"));
}

TEST(SaveNotification, SaysSavedOnlyWhenTheStoreKeptTheColouring)
{
    struct Case
    {
        const char* name;
        bool persistent;
        const char* text;
    };
    const Case cases[] = {
        {"kept", true, "Save Successful"},
        {"memory only", false, "Saved until you quit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineServices online;
        online.returningGuest = true;
        GameHarness game(OnlineContent(kBase), online.Setup());
        game.OpenClient(1);
        // Switched after the client is opened and before the save, so only the save meets a store
        // that keeps nothing on disk.
        game.prefs().SetPersistent(c.persistent);
        ScreenManager& sm = game.sm();
        game.gm().OnSave();
        EXPECT_TRUE(sm.SaveNotification->activeSelf());
        EXPECT_EQ(sm.SaveText->text, "Saving...");
        EXPECT_EQ(sm.SaveProgress->fillAmount, 0.0f);
        // At 0.9 seconds the bar is full and the text has changed from "Saving..." to the outcome;
        // by 3.4 seconds the notice has closed in both cases.
        game.Advance(0.9f);
        EXPECT_NEAR(sm.SaveProgress->fillAmount, 1.0f, 1e-4f);
        EXPECT_EQ(sm.SaveText->text, c.text);
        game.Advance(2.5f);
        EXPECT_FALSE(sm.SaveNotification->activeSelf());
    }
}
