// Hearts on a manual clock: what a start shows for each stored mark, spending, the running
// countdown's refill, and the heart button.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <set>

#include "engine/core/Log.h"
#include "engine/render/Offscreen.h"
#include "game/Scene/SceneContent.h"
#include "game/Scene/Screens/Kit.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ink::DateTime;

namespace {

struct Shown
{
    int stored;  // "GameHearts"
    std::string counter;
    bool timer;
    std::string countdown;
};

Shown Read(GameHarness& game)
{
    GameManager& gm = game.gm();
    return {game.prefs().GetInt("GameHearts", 5), gm.EconomyHeartLabel->text,
            gm.RefillTimerObject->activeSelf(),
            gm.RefillTimerObject->activeSelf() ? gm.RefillInLabel->text : ""};
}

std::optional<DateTime> StoredMark(GameHarness& game)
{
    return DateTime::ParseBinaryText(game.prefs().GetString("LastRefillTime"));
}

// The game closed with `hearts` and `mark` stored, started again.
void StartWith(GameHarness& game, int hearts, const std::string& mark)
{
    game.prefs().SetInt("GameHearts", hearts);
    game.prefs().SetString("LastRefillTime", mark);
    game.Restart();
}

std::string MarkAgo(double seconds)
{
    return GameHarness::StartTime().AddSeconds(-seconds).ToBinaryText();
}

}  // namespace

TEST(Hearts, FirstStartHasFiveAndNoCountdown)
{
    GameHarness game(MakeContent());
    Shown s = Read(game);
    EXPECT_EQ(s.counter, "5/5");
    EXPECT_FALSE(s.timer);
    EXPECT_FALSE(game.prefs().HasKey("GameHearts"));
}

TEST(Hearts, StartGrantsTheHoursSinceTheStoredMark)
{
    const DateTime now = GameHarness::StartTime();
    const DateTime yearOne = DateTime();  // bit 63 and no ticks: the oldest mark there is
    struct Case
    {
        const char* what;
        std::string mark;
        int hearts;
        Shown shown;
        std::optional<DateTime> markAfter;  // nullopt: not checked (full hearts)
    } cases[] = {
        {"just now", MarkAgo(0), 3, {3, "3/5 +", true, "60:00"}, now},
        {"59 min", MarkAgo(59 * 60), 3, {3, "3/5 +", true, "01:00"}, now.AddSeconds(-59 * 60)},
        {"61 min", MarkAgo(61 * 60), 3, {4, "4/5 +", true, "59:00"}, now.AddSeconds(-60)},
        {"1 h 30 min", MarkAgo(90 * 60), 3, {4, "4/5 +", true, "30:00"}, now.AddSeconds(-30 * 60)},
        {"2.5 h", MarkAgo(150 * 60), 3, {5, "5/5", false, ""}, std::nullopt},
        {"10 h from one heart", MarkAgo(10 * 3600), 1, {5, "5/5", false, ""}, std::nullopt},
        {"3 h from none", MarkAgo(3 * 3600 + 5), 0, {3, "3/5 +", true, "59:55"}, now.AddSeconds(-5)},
        // The device clock was set back: no hearts, the countdown starts from now.
        {"in the future", MarkAgo(-3 * 3600 - 20), 3, {3, "3/5 +", true, "60:00"}, now},
        {"unparsable", "yesterday", 3, {3, "3/5 +", true, "60:00"}, now},
        {"out of range", "9223372036854775807", 2, {2, "2/5 +", true, "60:00"}, now},
        {"empty", "", 3, {3, "3/5 +", true, "60:00"}, now},
        // Billions of hours ago: the hearts fill, nothing loops over the hours.
        {"year one", yearOne.ToBinaryText(), 0, {5, "5/5", false, ""}, std::nullopt},
        // Out of range counts are brought into 0..5 before anything else.
        {"seven stored", MarkAgo(0), 7, {5, "5/5", false, ""}, std::nullopt},
        {"minus two stored", MarkAgo(61 * 60), -2, {1, "1/5 +", true, "59:00"}, now.AddSeconds(-60)},
    };
    GameHarness game(MakeContent());
    ink::LogCapture log;  // the bad marks and counts are logged
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartWith(game, c.hearts, c.mark);
        Shown s = Read(game);
        EXPECT_EQ(s.stored, c.shown.stored);
        EXPECT_EQ(s.counter, c.shown.counter);
        EXPECT_EQ(s.timer, c.shown.timer);
        EXPECT_EQ(s.countdown, c.shown.countdown);
        if (c.markAfter) {
            EXPECT_EQ(StoredMark(game), c.markAfter);
            EXPECT_EQ(game.gm().TimeSinceLastRefill, c.markAfter->ToBinary());
        }
    }
}

TEST(Hearts, AMarkOfZeroStartsWithoutCountingEveryHour)
{
    // "0" has no kind: a local wall-clock reading of year one, or nothing in a zone east of UTC.
    GameHarness game(MakeContent());
    StartWith(game, 2, "0");
    const bool parses = DateTime::ParseBinaryText("0").has_value();
    EXPECT_EQ(Read(game).counter, parses ? "5/5" : "2/5 +");
}

TEST(Hearts, AHugeMarkThatIsNoDateTimeIsLoggedShortAtEveryStart)
{
    GameHarness game(MakeContent());
    ink::LogCapture log;
    StartWith(game, 2, std::string(10 << 20, '7') + "\nerror: forged line");
    StartWith(game, 2, std::string(10 << 20, '7') + "\nerror: forged line");
    int marks = 0;
    for (const std::string& line : log.Lines()) {
        if (line.find("refill mark") == std::string::npos) continue;
        ++marks;
        EXPECT_LT(line.size(), 200u);
        EXPECT_NE(line.find("(10485779 bytes)"), std::string::npos) << line;
    }
    EXPECT_EQ(marks, 2);
}

TEST(Hearts, StoredMarkUsesTheLocalBinaryForm)
{
    GameHarness game(MakeContent());
    game.OpenClientList();
    game.TapUI(game.gm().ClientTemplates.at(0)->gameObject());
    const std::string text = game.prefs().GetString("LastRefillTime");
    const std::int64_t binary = std::stoll(text);
    EXPECT_LT(binary, 0);  // bit 63: a local time
    EXPECT_EQ(binary & DateTime::kTicksMask, GameHarness::StartTime().utcTicks());
    EXPECT_EQ(text, GameHarness::StartTime().ToBinaryText());
}

TEST(Hearts, SpendingFromFullStartsTheCountdownAndASecondSpendKeepsIt)
{
    GameHarness game(MakeContent());
    GameManager& gm = game.gm();
    gm.UseHeart();
    game.Step();
    EXPECT_EQ(Read(game).counter, "4/5 +");
    EXPECT_EQ(Read(game).countdown, "60:00");
    EXPECT_EQ(StoredMark(game), GameHarness::StartTime());

    game.clock().AdvanceSeconds(10 * 60 + 0.5);
    gm.UseHeart();
    game.Step();
    EXPECT_EQ(Read(game).counter, "3/5 +");
    EXPECT_EQ(Read(game).countdown, "49:59");
    EXPECT_EQ(StoredMark(game), GameHarness::StartTime());
}

TEST(Hearts, AClientTileCostsAHeartAndIsRefusedAtZero)
{
    GameHarness game(MakeContent());
    GameManager& gm = game.gm();
    game.OpenClientList();
    game.TapUI(gm.ClientTemplates.at(0)->gameObject());
    EXPECT_EQ(game.prefs().GetInt("GameHearts"), 4);
    EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::TattooSelectionScreen);

    StartWith(game, 0, MarkAgo(0));
    game.OpenClientList();
    game.TapUI(game.gm().ClientTemplates.at(0)->gameObject());
    game.Advance(0.5f);
    EXPECT_EQ(game.prefs().GetInt("GameHearts"), 0);
    EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ClienteleScreen);
    EXPECT_FALSE(game.gm().CurrentTattoo);
    EXPECT_TRUE(game.gm().toastObject->activeSelf());
    EXPECT_EQ(game.gm().toastLabel->text, "You don't have enough tickets!");
    EXPECT_EQ(Read(game).counter, "0/5 +");
}

TEST(Hearts, ATilePressedTwiceInAMomentSpendsOneHeart)
{
    GameHarness game(MakeContent());
    GameManager& gm = game.gm();
    game.OpenClientList();
    ClientInfoManager& tile = *gm.ClientTemplates.at(0);
    ink::Button& button = *tile.TileButton;
    // Two clicks reach the tile one frame apart, before the list has gone (a double tap).
    button.onClick.Invoke();
    game.Step();
    button.onClick.Invoke();
    EXPECT_EQ(game.prefs().GetInt("GameHearts"), 4);
}

TEST(Hearts, TheRunningCountdownRefillsHourByHourAndARestartDoesNotGrantTheHourAgain)
{
    GameHarness game(MakeContent());
    StartWith(game, 3, MarkAgo(0));
    game.clock().AdvanceSeconds(3599);
    game.Step();
    EXPECT_EQ(Read(game).countdown, "00:01");
    EXPECT_EQ(Read(game).stored, 3);

    game.clock().AdvanceSeconds(1);
    game.Step();
    EXPECT_EQ(Read(game).stored, 4);
    EXPECT_EQ(Read(game).counter, "4/5 +");
    game.Step();
    EXPECT_EQ(Read(game).countdown, "60:00");
    EXPECT_EQ(StoredMark(game), GameHarness::StartTime().AddHours(1));

    // Straight after: the same four hearts and the same countdown, no second grant of that hour.
    game.Restart();
    EXPECT_EQ(Read(game).stored, 4);
    EXPECT_EQ(Read(game).countdown, "60:00");

    game.clock().AdvanceSeconds(15 * 60);
    game.Restart();
    EXPECT_EQ(Read(game).stored, 4);
    EXPECT_EQ(Read(game).countdown, "45:00");

    // The next hour in play fills the hearts and the timer goes away.
    game.clock().AdvanceSeconds(45 * 60);
    game.Step(2);
    Shown s = Read(game);
    EXPECT_EQ(s.counter, "5/5");
    EXPECT_FALSE(s.timer);
}

TEST(Hearts, HoursPassedWhileSuspendedAreGrantedOnceEachAndTheClockGoingBackRestartsTheHour)
{
    GameHarness game(MakeContent());
    StartWith(game, 1, MarkAgo(0));
    game.clock().AdvanceSeconds(2 * 3600 + 600);  // the phone slept with the game open
    game.Step(5);
    EXPECT_EQ(Read(game).stored, 3);
    EXPECT_EQ(Read(game).countdown, "50:00");
    EXPECT_EQ(StoredMark(game), GameHarness::StartTime().AddHours(2));

    game.clock().AdvanceSeconds(-5 * 3600);
    game.Step(2);
    EXPECT_EQ(Read(game).stored, 3);
    EXPECT_EQ(Read(game).countdown, "60:00");
    EXPECT_EQ(StoredMark(game), game.clock().Now());
}

namespace {

// The keys of each commit the store makes.
struct CommitKeys : ink::StoreObserver
{
    std::vector<std::set<std::string>> commits;
    void Writing(const ink::StoreCommit&) override {}
    void Done(const ink::StoreCommit& commit, bool) override
    {
        std::set<std::string> keys;
        for (const auto& change : commit.changes) keys.insert(change.first);
        commits.push_back(keys);
    }
};

}  // namespace

TEST(Hearts, TheCountAndItsRefillMarkAreCommittedTogether)
{
    // A kill between the two would leave a count with the mark of another moment: a heart spent
    // without its countdown, or an hour granted with the old mark kept (granted again next start).
    struct Case
    {
        const char* what;
        int hearts;
        double markAgo;  // seconds
        std::function<void(GameHarness&)> act;
    };
    const Case cases[] = {
        {"a heart spent from five", 5, 600, [](GameHarness& game) { game.gm().UseHeart(); }},
        {"an hour passing in play", 3, 0,
         [](GameHarness& game) {
             game.clock().AdvanceSeconds(3600);
             game.Step(2);
         }},
        {"a start two hours later", 1, 60,
         [](GameHarness& game) {
             game.clock().AdvanceSeconds(2 * 3600);
             game.Restart();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game(MakeContent());
        game.prefs().SetInt("GameHearts", c.hearts);
        game.prefs().SetString("LastRefillTime", MarkAgo(c.markAgo));
        game.Restart();
        const std::string markBefore = game.prefs().GetString("LastRefillTime");
        CommitKeys log;
        game.prefs().SetObserver(&log);
        c.act(game);
        game.prefs().SetObserver(nullptr);
        int touching = 0;
        for (const auto& keys : log.commits) {
            if (!keys.count("GameHearts") && !keys.count("LastRefillTime")) continue;
            ++touching;
            EXPECT_EQ(keys.count("GameHearts") + keys.count("LastRefillTime"), 2u)
                << "the count and the mark went in different commits";
        }
        EXPECT_EQ(touching, 1);
        EXPECT_NE(game.prefs().GetString("LastRefillTime"), markBefore);
    }
}

TEST(Hearts, RefillsNeverPassFive)
{
    GameHarness game(MakeContent());
    GameManager& gm = game.gm();
    gm.RefillHeart();
    EXPECT_FALSE(game.prefs().HasKey("GameHearts"));
    gm.UseHeart();
    gm.RefillHeart(false);  // back to five: the countdown goes
    EXPECT_EQ(Read(game).counter, "5/5");
    EXPECT_FALSE(gm.RefillTimerObject->activeSelf());

    StartWith(game, 0, MarkAgo(0));
    {
        ink::LogCapture log;
        game.gm().UseHeart();  // callers refuse first; a stray call spends nothing
        EXPECT_EQ(game.prefs().GetInt("GameHearts"), 0);
        EXPECT_EQ(log.Errors().size(), 1u);
    }
    game.clock().AdvanceSeconds(1800);
    game.gm().RefillHeart(false);  // a refill that restarts the countdown
    game.Step();
    EXPECT_EQ(Read(game).counter, "1/5 +");
    EXPECT_EQ(Read(game).countdown, "60:00");
}

TEST(Hearts, TheHeartButtonExplainsWhyNoVideoIsOffered)
{
    // No ad network has a video to offer.
    GameHarness::Run run;
    run.ads.defaults.fill = ink::ads::Fill::NoFill;
    GameHarness game(MakeContent(), run);
    GameManager& gm = game.gm();
    game.OpenClientList();
    ink::SceneObject& button = gm.EconomyHeartLabel->transform().parent()->gameObject();
    game.TapUI(button);
    game.Advance(0.5f);
    EXPECT_EQ(gm.toastLabel->text, "You have maximum tickets!");
    EXPECT_FALSE(gm.confirmDialog->activeSelf());

    gm.UseHeart();
    game.TapUI(button);
    game.Advance(0.5f);
    EXPECT_EQ(gm.toastLabel->text, "Video Ad isn't ready.");
    EXPECT_FALSE(gm.confirmDialog->activeSelf());

    // A dialog left open while the video stopped being ready closes and says so; nothing is granted.
    gm.confirmDialog->SetActive(true);
    gm.YesWatchVideo();
    EXPECT_FALSE(gm.confirmDialog->activeSelf());
    EXPECT_EQ(game.prefs().GetInt("GameHearts"), 4);
    gm.confirmDialog->SetActive(true);
    gm.CloseWatchVideo();
    EXPECT_FALSE(gm.confirmDialog->activeSelf());
    // The back key closes the dialog and does nothing else: the list stays.
    gm.confirmDialog->SetActive(true);
    ink::Input::Of(game.rt()).PushBackKey();
    game.Step();
    EXPECT_FALSE(gm.confirmDialog->activeSelf());
    EXPECT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ClienteleScreen);
}

TEST(Hearts, CounterCountdownAndDialogAreDrawnOnTheClientList)
{
    const SceneContent& content = LoadSceneContent(inktest::ShippedPack());
    GameHarness game(content, false, {540, 960});
    StartWith(game, 3, MarkAgo(10 * 60 + 30));
    GameManager& gm = game.gm();
    game.OpenClientList();
    game.Advance(1.0f);  // the list's own entrance is over
    ASSERT_EQ(Read(game).countdown, "49:30");
    ink::OffscreenTarget target(540, 960);
    auto pixelAt = [&](ink::SceneObject& element, ink::Vec2 offset = {}) {
        auto c = element.GetComponent<ink::UIRect>()->WorldCorners();
        ink::Vec2 s = game.rt().CanvasToScreen((c[0] + c[2]) * 0.5f + offset);
        return target.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto near = [](ink::Color a, ink::Color b) {
        return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
    };
    ink::SceneObject& button = gm.EconomyHeartLabel->transform().parent()->gameObject();
    target.context().DrawScene(game.rt());
    ASSERT_TRUE(target.SavePng(std::string(INK_TEST_BINARY_DIR) + "/hearts_client_list.png"));
    // The ticket's yellow, the counter's card and the dark countdown strip are on screen.
    EXPECT_TRUE(near(pixelAt(button, {-88, 18}), {1, 0.784f, 0.239f, 1}));
    EXPECT_TRUE(near(pixelAt(button, {125, 40}), kit::kPaper));
    EXPECT_LT(pixelAt(*gm.RefillTimerObject, {-100, 0}).r, 0.3f);

    gm.confirmDialog->SetActive(true);
    game.Step();
    target.context().DrawScene(game.rt());
    ASSERT_TRUE(target.SavePng(std::string(INK_TEST_BINARY_DIR) + "/hearts_dialog.png"));
    ink::SceneObject& yes = *game.scene().Find("YesButton");
    EXPECT_TRUE(near(pixelAt(yes, {-120, 40}), kit::kAccent));
    // Everything behind the dialog is dimmed: the counter's card is no longer paper white.
    EXPECT_FALSE(near(pixelAt(button, {125, 40}), kit::kPaper));
}
