// Keys that belong together are committed together: a game killed between two of them would come
// back with half of a change (a guest mode without its id, an intent without its count, a reset
// without its intent). Each action here must put all of its group in one commit.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "game/RateHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/game/freestyle/FreestyleSupport.h"
#include "tests/game/online/OnlineSupport.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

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

// Opens freestyle design C7 T1 (saved with its first part red) and asks for its reset.
void OpenSavedFreestyleDesign(GameHarness& game)
{
    game.prefs().SetInt(PrefKeys::TotalStars, 30);
    game.prefs().SetInt("C7 T1", 1);
    SeedRedFirstPart(game.prefs(), "C7 T1", 20);
    EnterFreestyle(game);
    TurnPage(game, true);
    OpenCategory(game, 1);
    TapDesign(game, 1);
}

}  // namespace

TEST(KeyGroups, EachGroupIsOneCommit)
{
    struct Case
    {
        const char* what;
        std::function<void(GameHarness&)> before;  // the state the action starts from
        std::function<void(GameHarness&)> act;
        std::set<std::string> group;
        bool returningGuest = true;  // no login overlay over the title
    };
    const Case cases[] = {
        {"a new guest's mode and id",
         {},
         [](GameHarness& game) { game.TapUI(Child(*game.sm().LoginScreen, "Card/GuestButton")); },
         {"LoginMode", "MyGuestID"},
         false},
        {"the rate prompt's later",
         [](GameHarness& game) {
             game.prefs().SetString("RemindRate", "ShowRate");
             game.prefs().SetInt("RemindRateCount", 3);
         },
         [](GameHarness& game) { game.scene().FindComponent<RateHandler>(true)->Later(); },
         {"RemindRate", "RemindRateCount"}},
        {"a return to the client list",
         [](GameHarness& game) { game.OpenClient(1); },
         [](GameHarness& game) { game.sm().OnClientListClick(); },
         {"IntCount", "LoadClient"}},
        {"a freestyle reset with its intent",
         OpenSavedFreestyleDesign,
         [](GameHarness& game) { game.sm().OnFSReset(); },
         {"TattooFSReset", "FS C7 T1", "FS C7 T1MJ", "IntCount", "LoadFreestyle"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineServices online;
        online.returningGuest = c.returningGuest;
        online.social = {.answer = ink::SocialSignInResult::Outcome::SignedIn,
                         .identity = {"10150000000001", "Ada"}};
        GameHarness game(OnlineContent("https://game.test"), online.Setup());
        CommitKeys log;
        try {
            if (c.before) c.before(game);
            game.prefs().SetObserver(&log);
            c.act(game);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
        }
        game.prefs().SetObserver(nullptr);
        bool whole = false;
        for (const auto& keys : log.commits) {
            int in = 0;
            for (const auto& key : c.group) in += static_cast<int>(keys.count(key));
            if (in == static_cast<int>(c.group.size())) whole = true;
            std::string shown;
            for (const auto& key : keys) shown += " \"" + key + "\"";
            EXPECT_TRUE(in == 0 || in == static_cast<int>(c.group.size()))
                << "a commit with part of the group:" << shown;
        }
        EXPECT_TRUE(whole) << "no commit holds the group";
    }
}
