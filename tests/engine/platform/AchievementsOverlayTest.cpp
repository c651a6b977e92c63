// The local game services' achievements screen: what its rows say and in which order, and the
// overlay as a player meets it (drawn over the game, closed by its button or the back key, one at a
// time, kept over a scene reload). The drawn frame is written out for review.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Camera.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/platform/AchievementsOverlay.h"
#include "engine/platform/Clock.h"
#include "engine/platform/LeaderboardOverlay.h"
#include "engine/platform/ServiceSets.h"
#include "engine/render/Offscreen.h"
#include "engine/render/UIRect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/TestRuntime.h"

using namespace ink;

namespace {

// Builds by hand the signed-in panel that the services would otherwise fill, so the row and count
// texts can be checked without a database. Both lists are taken by value, so passing kListed
// leaves that shared constant unchanged.
AchievementsPanel Panel(std::vector<AchievementRecord> unlocked, std::vector<AchievementInfo> listed)
{
    AchievementsPanel panel;
    panel.signedIn = true;
    panel.userName = "Ana";
    panel.unlocked = std::move(unlocked);
    panel.achievements = std::move(listed);
    return panel;
}

// Flattens each row to one string so that a single comparison covers order, name, lock state and
// day. An unlocked row reads "Freestyle Pro @2026-06-01", a locked one just "Mind Reader".
std::vector<std::string> Names(const std::vector<AchievementRow>& rows)
{
    std::vector<std::string> names;
    for (const AchievementRow& r : rows) names.push_back(r.name + (r.unlocked ? " @" + r.unlockedOn : ""));
    return names;
}

// The order matters, since locked rows are expected in it, and so does the length: the expected
// texts such as "1 of 4 unlocked" are written out by hand. The empty name of a4 exercises the
// fallback to the id.
const std::vector<AchievementInfo> kListed = {
    {"a1", "First Tattoo"}, {"a2", "Mind Reader"}, {"a3", "Freestyle Pro"}, {"a4", ""}};

}  // namespace

TEST(AchievementRows, UnlockedFirstInTheirOrderThenTheLockedOnesInTheGamesOrder)
{
    struct Case
    {
        const char* name;
        AchievementsPanel panel;
        std::vector<std::string> rows;
        const char* count;
    };
    // The total counts distinct achievements, not listed ones: "old" is unlocked but unlisted, so
    // it adds a row and makes 4 + 1 = 5. An id listed twice adds only one, and its first name
    // wins. The unlock time is cut to its day, so 23:59:59 on June 2 still reads 2026-06-02.
    const Case cases[] = {
        {"none unlocked",
         Panel({}, kListed),
         {"First Tattoo", "Mind Reader", "Freestyle Pro", "a4"},  // a nameless one reads as its id
         "0 of 4 unlocked"},
        {"two unlocked, the later one listed first by the game",
         Panel({{"a3", "2026-06-01 10:00:00"}, {"a1", "2026-06-02 23:59:59"}}, kListed),
         {"Freestyle Pro @2026-06-01", "First Tattoo @2026-06-02", "Mind Reader", "a4"},
         "2 of 4 unlocked"},
        {"an unlocked one the game does not list",
         Panel({{"old", "2025-01-01 00:00:00"}}, kListed),
         {"old @2025-01-01", "First Tattoo", "Mind Reader", "Freestyle Pro", "a4"},
         "1 of 5 unlocked"},
        {"a game that lists none", Panel({}, {}), {}, "No achievements yet"},
        {"an id listed twice is one row",
         Panel({}, {{"a1", "First Tattoo"}, {"a1", "Again"}}),
         {"First Tattoo"},
         "0 of 1 unlocked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Names(AchievementRows(c.panel)), c.rows);
        EXPECT_EQ(AchievementsCountText(c.panel), c.count);
    }
}

namespace {

// A runtime with a camera and signed-in game services whose achievements panel is drawn into the
// scene. A test asks the services to show the panel, runs frames, then looks at the overlay and
// the input state.
struct Screen
{
    // SQLite keeps a ":memory:" database in memory only, so each Screen starts with nothing
    // unlocked and leaves no file behind.
    Screen() : services(":memory:", t.runtime().dispatcher(), clock, Settings())
    {
        // Connects the services to the scene; it has to come before ShowAchievements, or no
        // overlay would be there to find.
        DrawAchievementsPanels(t.runtime(), services);
        // The green of 0.6 is what the pixel test relies on: where the overlay covers the game,
        // the drawn green has to fall below 0.3.
        t.scene().CreateObject("camera").AddComponent<Camera>().backgroundColor = {0.2f, 0.6f, 0.2f, 1};
    }
    static LocalGameServices::Settings Settings()
    {
        LocalGameServices::Settings s;
        s.signedIn = true;
        s.userName = "Ana";
        s.achievements = kListed;
        return s;
    }
    AchievementsOverlay* Showing() { return AchievementsOverlay::Showing(t.scene()); }
    // Counts roots by name because Showing returns a single pointer and could not reveal a second
    // overlay. The string must equal the name the overlay gives its root: after a rename this
    // would return 0, and a check that expects 0 would pass without proving anything.
    int Overlays()
    {
        int n = 0;
        for (SceneObject* root : t.scene().roots())
            if (root->name() == "Game services: achievements") ++n;
        return n;
    }

    // Members are built in declaration order, and the constructor hands the runtime's dispatcher
    // and the clock to the services. Services therefore stays last, which also destroys it before
    // the two things it was given.
    inktest::TestRuntime t{{540, 960}};
    ManualClock clock{DateTime::Utc(2026, 6, 1, 10)};
    LocalGameServices services;
};

}  // namespace

TEST(AchievementsOverlay, ShowsWhoIsSignedInAndEveryAchievementByName)
{
    Screen s;
    s.services.UnlockAchievement("a2");
    s.services.ShowAchievements();
    s.t.Frame();
    AchievementsOverlay* up = s.Showing();
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->signedInLabel->text, "Signed in as Ana");
    EXPECT_EQ(up->countLabel->text, "1 of 4 unlocked");
    std::vector<std::string> names;
    for (auto& label : up->rowNames) names.push_back(label->text);
    // Unlocking a2 lifts "Mind Reader" above "First Tattoo", which the game lists before it; the
    // other three keep their listed order.
    EXPECT_EQ(names, (std::vector<std::string>{"Mind Reader", "First Tattoo", "Freestyle Pro", "a4"}));

    OffscreenTarget target(540, 960);
    target.context().DrawScene(s.t.runtime());
    const std::filesystem::path dir = std::filesystem::path(INK_TEST_BINARY_DIR) / "screens";
    std::filesystem::create_directories(dir);
    // Saved ahead of the pixel checks, so the picture is there to look at even when they fail.
    ASSERT_TRUE(target.SavePng((dir / "achievements.png").string()));
    EXPECT_LT(target.Pixel(5, 5).g, 0.3f) << "the game shows through the screen";
    EXPECT_GT(target.Pixel(270, 700).r, 0.9f) << "no light list card";
}

TEST(AchievementsOverlay, SaysSoWhenNobodyIsSignedIn)
{
    Screen s;
    s.services.SignOut();
    s.services.ShowAchievements();
    // No frame has run yet: the overlay must exist as soon as ShowAchievements returns.
    ASSERT_NE(s.Showing(), nullptr);
    EXPECT_NE(s.Showing()->signedInLabel->text.find("Not signed in"), std::string::npos);
}

TEST(AchievementsOverlay, ClosesWithItsButtonOrTheBackKeyWhichTheGameNeverSees)
{
    // Each way of closing gets its own Screen, as the first pass leaves its overlay closed.
    for (bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        Screen s;
        s.services.ShowAchievements();
        s.t.Frame();
        ASSERT_NE(s.Showing(), nullptr);
        // While it is up, the overlay holds the back key. The hold has to end with the overlay, or
        // the game would never get the key again.
        EXPECT_TRUE(s.t.input().backKeyHeld());
        if (backKey) {
            s.t.input().PushBackKey();
            // A pushed key is seen by the next frame, so this is the frame in which the game would
            // have noticed it.
            s.t.Frame();
            EXPECT_FALSE(s.t.input().backKeyDown()) << "the game saw the back key";
        } else {
            s.t.Tap(*s.Showing()->closeButton);
        }
        s.t.Frame();
        EXPECT_EQ(s.Showing(), nullptr);
        EXPECT_EQ(s.Overlays(), 0);
        EXPECT_FALSE(s.t.input().backKeyHeld());
    }
}

TEST(AchievementsOverlay, TakesThePressesMeantForTheGameUnderIt)
{
    Screen s;
    // A game button under the middle of the screen.
    SceneObject& canvas = s.t.scene().CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<UIRect>().size = Runtime::kCanvasReference;
    SceneObject& button = s.t.scene().CreateObject("game button", &canvas);
    button.AddComponent<UIRect>().size = {400, 400};
    int pressed = 0;
    button.AddComponent<Button>().onClick.AddListener([&] { ++pressed; });
    // A tap without the overlay first proves that the button can be reached; only then does an
    // unchanged count later show that the overlay took the press.
    s.t.Tap(button);
    ASSERT_EQ(pressed, 1);
    s.services.ShowAchievements();
    s.t.Frame();
    s.t.Tap(button);
    EXPECT_EQ(pressed, 1);
}

TEST(AchievementsOverlay, OneAtATimeAndKeptOverASceneReload)
{
    Screen s;
    s.services.ShowAchievements();
    s.t.Frame();
    s.services.UnlockAchievement("a1");
    s.services.ShowAchievements();  // again, with what changed
    s.t.Frame();
    EXPECT_EQ(s.Overlays(), 1);
    ASSERT_NE(s.Showing(), nullptr);
    // The first showing had 0 of 4, so this text proves that the second call brought fresh content
    // and did not just leave the old overlay up.
    EXPECT_EQ(s.Showing()->countLabel->text, "1 of 4 unlocked");
    // Replacing the overlay must not drop the hold on the back key that the new one needs.
    EXPECT_TRUE(s.t.input().backKeyHeld());

    // The builder makes nothing but "fresh", so an overlay found after the reload must have been
    // carried over and not rebuilt.
    s.t.scene().SetBuilder([](Scene& scene) { scene.CreateObject("fresh"); });
    s.t.scene().RequestReload();
    s.t.AdvanceFrames(2);
    EXPECT_EQ(s.Overlays(), 1);
    EXPECT_NE(s.Showing(), nullptr);
}

TEST(AchievementsOverlay, RowsThatDoNotFitAreCountedOnTheLastLine)
{
    Screen s;
    std::vector<AchievementInfo> many;
    for (int i = 0; i < 40; ++i)
        many.push_back({"id" + std::to_string(i), "Achievement " + std::to_string(i)});
    AchievementsPanel panel = Panel({}, many);
    AchievementsOverlay& up = BuildAchievementsOverlay(s.t.scene(), panel);
    // Checks the sum and not a fixed number of rows, so a change of row height or layout does not
    // break the test as long as no achievement is lost from the count.
    EXPECT_EQ(static_cast<int>(up.rowNames.size()) + up.rowsLeftOut, 40);
    EXPECT_GT(up.rowsLeftOut, 0);
    EXPECT_EQ(up.rowNames.front()->text, "Achievement 0");
}

TEST(AchievementsOverlay, TheDesktopServicesDrawTheirPanels)
{
    ink::testing::TempFolder folder;
    Runtime rt;
    DesktopServices::Options options;
    options.dataFolder = folder.path();
    options.gameServices.achievements = kListed;
    options.silentAudio = true;
    // Constructing the desktop services fills rt.services() and connects the panels, so nothing
    // here calls DrawAchievementsPanels.
    DesktopServices services(rt, options);
    rt.services().gameServices->ShowAchievements();
    AchievementsOverlay* up = AchievementsOverlay::Showing(rt.scene());
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->rowNames.size(), kListed.size());
}

TEST(LeaderboardOverlay, ShowsTheBestScoreOrWhyThereIsNoneAndClosesLikeTheAchievements)
{
    LeaderboardPanel panel;
    panel.name = "Global Tattoo Artists";
    EXPECT_EQ(LeaderboardNoteText(panel), "Sign in to put your score on this leaderboard");
    // The same panel is taken through its three states: signed out, signed in without a score, and
    // with a score of 23. Only the last has a number and a day to show.
    panel.signedIn = true;
    panel.userName = "Ana";
    EXPECT_EQ(LeaderboardScoreText(panel), "-");
    EXPECT_EQ(LeaderboardNoteText(panel), "No score reported yet");
    panel.best = 23;
    panel.reportedAt = "2026-06-01 11:00:00";
    EXPECT_EQ(LeaderboardScoreText(panel), "23");
    EXPECT_EQ(LeaderboardNoteText(panel), "Your best, reported on 2026-06-01");

    ink::testing::TempFolder folder;
    Runtime rt;
    DesktopServices::Options options;
    options.dataFolder = folder.path();
    options.gameServices.signedIn = true;
    options.gameServices.leaderboards = {{"board", "Global Tattoo Artists"}};
    options.silentAudio = true;
    DesktopServices services(rt, options);
    rt.services().gameServices->ReportScore("board", 23);
    rt.Step(1.0f / 60);
    rt.services().gameServices->ShowLeaderboard("board");
    LeaderboardOverlay* up = LeaderboardOverlay::Showing(rt.scene());
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->nameLabel->text, "Global Tattoo Artists");
    EXPECT_EQ(up->scoreLabel->text, "23");
    // "Player" is the name used when the options set none.
    EXPECT_EQ(up->signedInLabel->text, "Signed in as Player");
    rt.services().gameServices->ShowLeaderboard("board");  // one at a time
    rt.Step(1.0f / 60);
    EXPECT_EQ(rt.scene().FindComponents<LeaderboardOverlay>().size(), 1u);
    ink::Input::Of(rt).PushBackKey();
    // As with the achievements, the first step delivers the key, and the overlay must be gone
    // after the second.
    rt.Step(1.0f / 60);
    rt.Step(1.0f / 60);
    EXPECT_EQ(LeaderboardOverlay::Showing(rt.scene()), nullptr);
}
