// What the player is told when the preference store does not keep their progress: once at the
// game's start for a damaged, unusable or full store, and while playing each time it stops saving
// (and when it saves again), never once per change. Against a store whose state a test sets, and
// against the real file store.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Screens.h"

using namespace game;
using namespace gametest;
using Kind = ink::StoreStatus::Kind;

namespace {

class StatusStore : public ink::MemoryPreferenceStore
{
  public:
    const ink::StoreStatus& status() const override { return status_; }
    ink::StoreStatus status_;
};

// The toasts shown since the last call: each one's text (a toast sets it anew when it shows).
std::vector<std::string> TakeToasts(GameHarness& game, std::vector<std::string>& seen)
{
    GameManager& gm = game.gm();
    if (!gm.toastLabel->text.empty()) {
        seen.push_back(gm.toastLabel->text);
        gm.toastLabel->text.clear();
    }
    return seen;
}

// Short words of each message, enough to tell them apart.
constexpr const char* kAfresh = "starts afresh";
constexpr const char* kRestKept = "The rest is kept";
constexpr const char* kThisDevice = "can't be saved on this device";
constexpr const char* kFull = "may be full";
constexpr const char* kAgain = "being saved again";

void ExpectToasts(const std::vector<std::string>& shown, const std::vector<const char*>& expected)
{
    ASSERT_EQ(shown.size(), expected.size()) << (shown.empty() ? "" : shown.back());
    for (std::size_t i = 0; i < shown.size(); ++i)
        EXPECT_NE(shown[i].find(expected[i]), std::string::npos) << shown[i];
}

}  // namespace

TEST(StoreNotices, TheStartAndEveryChangeOfSavingIsToldOnce)
{
    struct Case
    {
        const char* name;
        Kind atStart;
        std::size_t valuesKept;
        std::vector<Kind> later;  // how the store goes while playing, step by step
        std::vector<const char*> toasts;
    };
    const Case cases[] = {
        {"good health", Kind::Ok, 0, {}, {}},
        {"damaged, nothing could be read", Kind::RecoveredFromDamage, 0, {}, {kAfresh}},
        {"damaged, some of it kept", Kind::RecoveredFromDamage, 12, {}, {kRestKept}},
        {"a folder that cannot be used", Kind::Unavailable, 0, {}, {kThisDevice}},
        {"a full disk at start", Kind::NotSaving, 0, {}, {kFull}},
        {"full while playing, space again, full again",
         Kind::Ok,
         0,
         {Kind::NotSaving, Kind::NotSaving, Kind::Ok, Kind::Ok, Kind::NotSaving},
         {kFull, kAgain, kFull}},
        {"damaged, then full, then saving again",
         Kind::RecoveredFromDamage,
         0,
         {Kind::NotSaving, Kind::RecoveredFromDamage},
         {kAfresh, kFull, kAgain}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StatusStore store;
        store.status_.kind = c.atStart;
        store.status_.valuesKept = c.valuesKept;
        GameHarness game(SharedContent(), GameHarness::Run{.prefs = &store});
        std::vector<std::string> shown;
        game.Step(2);
        TakeToasts(game, shown);
        for (Kind k : c.later) {
            store.status_.kind = k;
            // The game goes on changing things meanwhile: no toast per change.
            for (int i = 0; i < 5; ++i) {
                game.store().SetInt("Changes", i);
                game.Step();
                TakeToasts(game, shown);
            }
        }
        ExpectToasts(shown, c.toasts);
    }
}

TEST(StoreNotices, AReloadRepeatsNothingButMissesNoChange)
{
    StatusStore store;
    store.status_.kind = Kind::Unavailable;
    GameHarness game(SharedContent(), GameHarness::Run{.prefs = &store});
    std::vector<std::string> shown;
    TakeToasts(game, shown);
    game.Reload();
    game.Step(2);
    TakeToasts(game, shown);
    ExpectToasts(shown, {kThisDevice});

    // The change comes with the frame that reloads (the intent's own set may be the one that fails).
    store.status_.kind = Kind::NotSaving;
    game.Reload();
    game.Step(2);
    TakeToasts(game, shown);
    ExpectToasts(shown, {kThisDevice, kFull});
    EXPECT_TRUE(game.gm().toastObject->activeSelf());
}

TEST(StoreNotices, TheFileStoreThatStopsAndStartsSavingIsToldWhenItHappens)
{
    ink::testing::TempFolder folder;
    const auto file = folder / "prefs.db";
    ink::SqlitePreferenceStore store(file);
    GameHarness game(SharedContent(), GameHarness::Run{.prefs = &store});
    std::vector<std::string> shown;
    game.Step(2);
    TakeToasts(game, shown);
    ASSERT_TRUE(shown.empty());

    {
        // The file stops taking changes (as a full disk would make it).
        ink::SqliteDatabase other(file, "", "other");
        other.Exec("DROP TABLE prefs");
    }
    game.gm().SoundM->BGToggler();  // the music switch: a change the store cannot write
    game.gm().SoundM->BGToggler();
    game.Step();
    TakeToasts(game, shown);
    ExpectToasts(shown, {kFull});
    game.Advance(0.3f);
    EXPECT_TRUE(game.gm().toastObject->activeSelf());

    {
        ink::SqliteDatabase other(
            file,
            "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
            "(type IN ('int', 'float', 'string')), value NOT NULL) WITHOUT ROWID",
            "other");
    }
    game.gm().SoundM->BGToggler();  // takes everything kept meanwhile with it
    game.Step();
    TakeToasts(game, shown);
    ExpectToasts(shown, {kFull, kAgain});
    ink::SqlitePreferenceStore reopened(file);
    EXPECT_EQ(reopened.GetString("BGMusic"), "OFF");
}

TEST(StoreNotices, AFolderThatCannotBeUsedIsToldAtStart)
{
    ink::testing::TempFolder folder;
    {
        std::ofstream blocker(folder / "not-a-folder");
        blocker << "a plain file";
    }
    ink::SqlitePreferenceStore store(folder / "not-a-folder" / "prefs.db");
    ASSERT_EQ(store.status().kind, Kind::Unavailable);
    GameHarness game(SharedContent(), GameHarness::Run{.prefs = &store});
    game.Advance(0.3f);
    EXPECT_TRUE(game.gm().toastObject->activeSelf());
    EXPECT_NE(game.gm().toastLabel->text.find(kThisDevice), std::string::npos);
}
