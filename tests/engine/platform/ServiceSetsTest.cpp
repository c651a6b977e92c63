/*
 * Installs whole sets of platform services on a Runtime and checks what callers then find through
 * services(). A set's constructor fills the runtime's table and its destructor clears the entries
 * again, so scopes and reset calls decide when each side goes away. Web replies become readable
 * after a Step.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSets.h"
#include "tests/engine/platform/TempFolder.h"

using namespace ink;

TEST(ServiceSets, DesktopSetKeepsItsFilesInTheDataFolder)
{
    ink::testing::TempFolder folder;
    Runtime rt;
    {
        DesktopServices::Options options;
        options.dataFolder = folder / "data";
        DesktopServices services(rt, options);
        Services& s = rt.services();
        ASSERT_EQ(s.prefs, &services.prefs);
        EXPECT_TRUE(services.prefs.status().ok());
        s.prefs->SetString("LoginMode", "Guest");
        s.analytics->SendEvent("LaunchGame");
        s.gameServices->ReportScore("leaderboard_global_tattoo_artists", 9);
        EXPECT_EQ(s.platform->ApiLevel(), 33);
        EXPECT_EQ(s.clock->NewUuid().size(), 36u);
    }
    EXPECT_EQ(rt.services().prefs, nullptr);
    EXPECT_EQ(rt.services().web, nullptr);
    // The inner block has closed the stores by now, so the files are looked at as a later start
    // would find them.
    for (const char* name : {"prefs.db", "analytics.jsonl", "gameservices.db"})
        EXPECT_TRUE(std::filesystem::exists(folder / "data" / name)) << name;
    // A second store on the same file shows that the value reached the disk and not just the first
    // store's memory.
    SqlitePreferenceStore reopened(SqlitePreferenceStore::FileIn(folder / "data"));
    EXPECT_EQ(reopened.GetString("LoginMode"), "Guest");
}

TEST(ServiceSets, TestSetAnswersWithoutTheNetwork)
{
    Runtime rt;
    TestServices services(rt);
    services.web.RespondOk("https://probe.example/", "ok");
    auto up = rt.services().web->Get("https://probe.example/");
    auto down = rt.services().web->Get("https://elsewhere.example/");
    // Prepared replies are not delivered inside Get either; the step completes both requests, the
    // address without a prepared reply as an error.
    EXPECT_FALSE(up->done());
    rt.Step(1.0f / 60);
    ASSERT_TRUE(up->done() && down->done());
    EXPECT_FALSE(up->response().isError);
    EXPECT_EQ(up->response().body, "ok");
    EXPECT_TRUE(down->response().isError);
    ASSERT_EQ(services.web.sent().size(), 2u);

    rt.services().gameServices->UnlockAchievement("achievement_first_tattoo");
    EXPECT_EQ(services.gameServices.Achievements().size(), 1u);
    EXPECT_EQ(rt.services().clock->Now(), DateTime::Utc(2025, 1, 1, 12));
}

TEST(ServiceSets, ASetMayOutliveItsRuntime)
{
    ink::testing::TempFolder folder;
    auto rt = std::make_unique<Runtime>();
    DesktopServices::Options options;
    options.dataFolder = folder.path();
    // The set's destructor runs at the end of the test, long after rt.reset(), so it must not
    // reach into the runtime it was installed on.
    DesktopServices services(*rt, options);
    services.web.Get("http://127.0.0.1:9/");  // nothing listens on the discard port
    rt->Step(1.0f / 60);
    rt.reset();  // the runner's order: the runtime goes first
    services.prefs.SetInt("still", 1);
    EXPECT_EQ(services.prefs.GetInt("still"), 1);
}
