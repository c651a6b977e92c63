/*
 * Runs the local game services on a temporary folder with a clock moved by hand, and checks what
 * they answer, store and show. Answers travel through the runtime's dispatcher, so a test makes a
 * call, steps one frame and only then reads the answer; panel hooks run during the call itself.
 * Services made within one test share the fixture's folder and so one database file, which lets a
 * second instance play the next run of the game.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GameServices.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;

namespace {

class GameServicesTest : public ::testing::Test
{
  protected:
    // Opens the fixture's one database file again on each call. The result uses the fixture's
    // dispatcher and clock, so it must not outlive the fixture.
    std::unique_ptr<LocalGameServices> Make(LocalGameServices::Settings settings)
    {
        return std::make_unique<LocalGameServices>(LocalGameServices::FileIn(folder.path()), rt.dispatcher(),
                                                   clock, settings);
    }
    // Collects one callback's answer; the answer only arrives with the next frame.
    struct Answer
    {
        // Three states: empty until the callback runs, then true or false. EXPECT_FALSE(a.value)
        // therefore means "no answer yet", while a refusal is checked with EXPECT_EQ(a.value,
        // false).
        std::optional<bool> value;
        // The callback holds a pointer to this Answer, so the Answer must stay alive and in place
        // until the frame that delivers it.
        DoneCallback Callback()
        {
            return [this](bool ok) { value = ok; };
        }
    };

    // Declared first so that it is destroyed last, after the runtime.
    ink::testing::TempFolder folder;
    Runtime rt;
    ManualClock clock{DateTime::Utc(2026, 6, 1, 10)};
};

}  // namespace

TEST_F(GameServicesTest, SignInAnswersOnTheNextFrameAsConfigured)
{
    auto failing = Make({.signedIn = false, .signInSucceeds = false, .userName = "Kai"});
    Answer a;
    failing->SignIn(a.Callback());
    EXPECT_FALSE(a.value);
    rt.Step(1.0f / 60);
    EXPECT_EQ(a.value, false);
    EXPECT_FALSE(failing->IsSignedIn());
    // The configured name "Kai" stays hidden until a sign-in succeeds.
    EXPECT_EQ(failing->UserName(), "");

    failing->SetSignInSucceeds(true);
    Answer b;
    failing->SignIn(b.Callback());
    rt.Step(1.0f / 60);
    EXPECT_EQ(b.value, true);
    EXPECT_TRUE(failing->IsSignedIn());
    EXPECT_EQ(failing->UserName(), "Kai");
}

TEST_F(GameServicesTest, KeepsTheBestScorePerLeaderboardAcrossRuns)
{
    {
        auto services = Make({.signedIn = true});
        Answer a;
        services->ReportScore("leaderboard_global_tattoo_artists", 12, a.Callback());
        services->ReportScore("leaderboard_global_tattoo_artists", 30);
        services->ReportScore("leaderboard_global_tattoo_artists", 25);  // lower: the best stays
        // Too large for 32 bits, so a score narrowed anywhere on its way to the file and back
        // would be noticed.
        services->ReportScore("other", 5'000'000'000LL);
        rt.Step(1.0f / 60);
        EXPECT_EQ(a.value, true);
        EXPECT_EQ(services->BestScore("leaderboard_global_tattoo_artists"), 30);
    }
    // The block above has closed the first instance, so these scores can only come from the file.
    auto again = Make({.signedIn = true});
    EXPECT_TRUE(again->status().ok());
    EXPECT_EQ(again->BestScore("leaderboard_global_tattoo_artists"), 30);
    EXPECT_EQ(again->BestScore("other"), 5'000'000'000LL);
    EXPECT_FALSE(again->BestScore("never"));
}

TEST_F(GameServicesTest, ReportsNeedASignedInPlayer)
{
    auto services = Make({.signedIn = false});
    Answer score, achievement;
    services->ReportScore("board", 10, score.Callback());
    services->UnlockAchievement("achievement_first_tattoo", achievement.Callback());
    rt.Step(1.0f / 60);
    // A refused report still gets an answer, false, and stores nothing, as the two checks on the
    // stored data show.
    EXPECT_EQ(score.value, false);
    EXPECT_EQ(achievement.value, false);
    EXPECT_FALSE(services->BestScore("board"));
    EXPECT_TRUE(services->Achievements().empty());
}

TEST_F(GameServicesTest, AchievementsPanelListsUnlockedAchievementsInOrder)
{
    auto services = Make({.signedIn = true, .userName = "Ana"});
    services->UnlockAchievement("achievement_first_tattoo");
    // Moves the clock from 10:00:00 to 10:01:30. The repeated unlock below happens at the later
    // time, so a record that was overwritten would show 10:01:30 for the first achievement.
    clock.AdvanceSeconds(90);
    services->UnlockAchievement("achievement_mind_reader");
    services->UnlockAchievement("achievement_first_tattoo");  // again: kept once, first time stays

    std::vector<AchievementsPanel> shown;
    // The panel is copied, as the hook only receives a reference.
    services->SetPanelHook([&](const AchievementsPanel& p) { shown.push_back(p); });
    services->ShowAchievements();
    ASSERT_EQ(shown.size(), 1u);
    const AchievementsPanel& panel = shown[0];
    EXPECT_TRUE(panel.signedIn);
    EXPECT_EQ(panel.userName, "Ana");
    ASSERT_EQ(panel.unlocked.size(), 2u);
    EXPECT_EQ(panel.unlocked[0].id, "achievement_first_tattoo");
    EXPECT_EQ(panel.unlocked[0].unlockedAt, "2026-06-01 10:00:00");
    EXPECT_EQ(panel.unlocked[1].id, "achievement_mind_reader");
    EXPECT_EQ(panel.unlocked[1].unlockedAt, "2026-06-01 10:01:30");
    ASSERT_TRUE(services->lastPanel());
    EXPECT_EQ(services->lastPanel()->unlocked.size(), 2u);
}

TEST_F(GameServicesTest, LeaderboardPanelShowsTheBestScoreWithItsDayAndTheNameTheGameGives)
{
    auto services =
        Make({.signedIn = true, .userName = "Ana", .leaderboards = {{"board", "Global Tattoo Artists"}}});
    std::vector<LeaderboardPanel> shown;
    services->SetLeaderboardHook([&](const LeaderboardPanel& p) { shown.push_back(p); });
    services->ShowLeaderboard("board");
    services->ReportScore("board", 12);
    // The better score comes an hour later, so the panel must take both its value and its time,
    // 11:00:00, from the second report.
    clock.AdvanceSeconds(3600);
    services->ReportScore("board", 23);
    services->ShowLeaderboard("board");
    services->ShowLeaderboard("unlisted");
    services->SignOut();
    services->ShowLeaderboard("board");
    // One panel per ShowLeaderboard call: before any score, after both, for an unlisted board, and
    // signed out.
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0].name, "Global Tattoo Artists");
    EXPECT_FALSE(shown[0].best);  // nothing reported yet
    EXPECT_EQ(shown[1].best, 23);
    EXPECT_EQ(shown[1].reportedAt, "2026-06-01 11:00:00");
    EXPECT_EQ(shown[1].userName, "Ana");
    EXPECT_EQ(shown[2].name, "unlisted");  // a board the game lists no name for reads as its id
    EXPECT_FALSE(shown[3].signedIn);
    EXPECT_FALSE(shown[3].best);  // the score is the signed-in player's
    ASSERT_TRUE(services->lastLeaderboardPanel());
    EXPECT_FALSE(services->lastLeaderboardPanel()->signedIn);
}

TEST_F(GameServicesTest, TablesWithoutTheirKeysAreKeptAsideAndRecovered)
{
    {
        // The right columns, but no primary keys: the upsert of a score cannot be prepared.
        SqliteDatabase other(LocalGameServices::FileIn(folder.path()),
                             "CREATE TABLE scores (leaderboard TEXT NOT NULL, best INTEGER NOT NULL,"
                             " reported_at TEXT NOT NULL);"
                             "CREATE TABLE achievements (id TEXT NOT NULL, unlocked_at TEXT NOT NULL)",
                             "other");
        ASSERT_TRUE(other.status().ok());
    }
    // Set up before the services are made, because the damage is found and logged while they open
    // the file.
    LogCapture log;
    auto services = Make({.signedIn = true});
    EXPECT_EQ(services->status().kind, StoreStatus::Kind::RecoveredFromDamage);
    EXPECT_FALSE(log.Errors().empty());
    // Recovery must leave a database that works: this score needs the very upsert that the old
    // tables could not support.
    services->ReportScore("board", 40);
    rt.Step(1.0f / 60);
    EXPECT_EQ(services->BestScore("board"), 40);
}
