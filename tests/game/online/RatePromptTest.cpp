// The rate prompt's three answers, the store page opened through the platform, and the answers
// that end the prompt for good.
#include <gtest/gtest.h>

#include "engine/platform/MemoryPreferenceStore.h"
#include "game/RateHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "tests/game/online/OnlineSupport.h"

using namespace game;
using namespace gametest;

namespace {

// The result is dereferenced unchecked, so the scene must hold a RateHandler.
RateHandler& Rate(GameHarness& game)
{
    return *game.scene().FindComponent<RateHandler>(true);
}

// Child throws when the path is absent, so a renamed button fails the test with its path in the
// message.
ink::SceneObject& Button(RateHandler& rate, const std::string& name)
{
    return Child(*rate.RateMyApp, "Card/" + name);
}

}  // namespace

TEST(RatePrompt, EachAnswerIsStoredAndClosesThePanel)
{
    struct Case
    {
        const char* button;
        const char* stored;
        int count;  // "RemindRateCount" afterwards (3 before)
        bool opensStore;
    };
    // Only "Later" sets the count back to 0, so counting starts over; the two final answers leave
    // the 3 as it was.
    const Case cases[] = {
        {"RateButton", "Rated", 3, true},
        {"LaterButton", "Later", 0, false},
        {"NeverButton", "Never", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Services and game are made anew for each case, so opened() holds nothing from the case
        // before.
        OnlineServices online;
        GameHarness game(OnlineContent("https://game.test"), online.Setup());
        // "ShowRate" is none of the three answers, so a tap that stored nothing would fail the
        // check below.
        game.prefs().SetString("RemindRate", "ShowRate");
        game.prefs().SetInt("RemindRateCount", 3);
        RateHandler& rate = Rate(game);
        rate.RateMyApp->SetActive(true);
        game.Step();
        game.TapUI(Button(rate, c.button));
        EXPECT_EQ(game.prefs().GetString("RemindRate"), c.stored);
        EXPECT_EQ(game.prefs().GetInt("RemindRateCount"), c.count);
        EXPECT_FALSE(rate.RateMyApp->activeSelf());
        // The whole list is compared, so a second opening would fail too, as would any opening for
        // the other two buttons.
        EXPECT_EQ(
            online.platform->opened(),
            c.opensStore
                ? std::vector<std::string>{"https://store.example/store/apps/details?id=org.inkparlour.game"}
                : std::vector<std::string>{});
    }
}

// An address the platform would not open, or a store address that is not https, is not taken
// as a rating: the prompt stays due.
TEST(RatePrompt, AStorePageThatDidNotOpenIsNotStoredAsRated)
{
    for (const char* store : {"http://store.example", "", "https://store example"}) {
        SCOPED_TRACE(store);
        OnlineServices online;
        GameHarness game(OnlineContent("https://game.test"), online.Setup());
        game.prefs().SetString("RemindRate", "ShowRate");
        RateHandler& rate = Rate(game);
        // Replaces the https address of the test content for this handler alone, once the game is
        // running.
        rate.StoreAddress = store;
        rate.RateMyApp->SetActive(true);
        // Called directly instead of through the button. The panel must close even though the
        // answer is not stored.
        rate.Rate();
        EXPECT_EQ(game.prefs().GetString("RemindRate"), "ShowRate");
        EXPECT_TRUE(online.platform->opened().empty());
        EXPECT_FALSE(rate.RateMyApp->activeSelf());
    }
}

TEST(RatePrompt, TheProgressionCountsTowardThePromptUntilAFinalAnswer)
{
    struct Case
    {
        const char* answer;
        int count;
        const char* answerAfter;
        int countAfter;
    };
    // With "Later", a step at 3 raises the count to 4, and the next step, at 4, turns the answer
    // to "ShowRate" and leaves the count there. The "Rated" and "Never" rows start at that same 4
    // to show that a final answer holds where the prompt would otherwise fall due.
    const Case cases[] = {
        {"", 0, "", 1},
        {"Later", 3, "Later", 4},
        {"Later", 4, "ShowRate", 4},
        {"ShowRate", 4, "ShowRate", 4},
        {"", 9, "ShowRate", 9},  // a count past the mark still makes the prompt due
        {"Rated", 4, "Rated", 4},
        {"Never", 4, "Never", 4},
        {"Complete", 2, "Complete", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " " + std::to_string(c.count));
        ink::MemoryPreferenceStore prefs;
        // An empty answer leaves the key out of the store, as for a player who was never asked.
        if (*c.answer) prefs.SetString("RemindRate", c.answer);
        prefs.SetInt("RemindRateCount", c.count);
        // The step needs nothing but the preferences, so a bare in-memory store does and no game
        // is started.
        RateHandler::CountProgressStep(prefs);
        EXPECT_EQ(prefs.GetString("RemindRate"), c.answerAfter);
        EXPECT_EQ(prefs.GetInt("RemindRateCount"), c.countAfter);
    }
}
