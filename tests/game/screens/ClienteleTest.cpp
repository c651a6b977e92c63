// The clientele flow on the real scene: entering the list, the reopen intents a reload brings,
// choosing a client, what the client says, and the way back to the list.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Screens.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

std::vector<std::string> Events(GameHarness& game)
{
    return game.analytics().Names();
}

int Count(GameHarness& game, const std::string& name)
{
    // The names are held in one local vector because begin and end must belong to the same one;
    // each call of Events returns a new vector.
    auto names = Events(game);
    // std::count gives a signed type wider than int on common platforms; the cast lets the tests
    // compare with plain int numbers.
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace

// ---- Entering the list ----

TEST(ClientList, PagesAreTheClientsInSixesRoundedUp)
{
    // Six clients fill a page and a remainder opens one more: 18 give 3 pages, 19 give 4, and 7
    // give 2.
    for (auto [clients, pages] : {std::pair{20, 4}, {18, 3}, {19, 4}, {6, 1}, {7, 2}}) {
        SceneContent c = MakeContent();
        // Clients and portraits are cut to the same length, so that the two lists still match one
        // to one.
        c.levels.resize(clients);
        c.portraits.resize(clients);
        GameHarness game(c);
        game.OpenClientList();
        EXPECT_EQ(game.sm().ScreenNumber, pages) << clients;
        EXPECT_EQ(game.sm().CurrentClientScreenID, 0);
    }
}

TEST(ClientList, APlainEntryShowsTheListBarMarksTheFirstPageAndCountsTwo)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    game.OpenClientList();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen);
    EXPECT_TRUE(Shown(sm.LevelSelectScreen));
    EXPECT_TRUE(Shown(sm.GenericUIScreen));
    EXPECT_FALSE(Shown(sm.TitleScreen));
    EXPECT_FALSE(Shown(sm.Leaderboard));
    for (auto& layer : sm.GameplayScreen) EXPECT_TRUE(Shown(layer));
    // A plain entry counts two. An entry that carries an intent counts one, which the replay test
    // below checks.
    EXPECT_EQ(sm.cnter, 2);
    EXPECT_FLOAT_EQ(sm.ClientPageNotification[0]->transform().localScale().x, 1.4f);
    EXPECT_EQ(sm.ClientPageNotification[0]->color, (ink::Color{1, 0.39f, 0, 1}));
    // Twenty clients make four pages, so marks 1 to 3 are the ones not current.
    for (int d = 1; d < 4; ++d) EXPECT_EQ(sm.ClientPageNotification[d]->color, ink::Color::White());
    EXPECT_EQ(game.gm().ClientTemplates[0]->ClientName->text, "Client 1");
}

TEST(ClientList, AStoredLevelOutsideTheLadderIsBroughtBackIn)
{
    // A damaged or foreign store must never lock every client for good.
    for (auto [stored, read] :
         {std::pair{-5, 1}, {0, 1}, {1, 1}, {7, 7}, {20, 20}, {21, 20}, {1 << 30, 20}}) {
        // A new game for each value, so that no pair sees the level corrected by the one before.
        GameHarness game(SharedContent());
        game.prefs().SetInt(PrefKeys::CurrentLevel, stored);
        game.OpenClientList();
        EXPECT_EQ(game.gm().CurrentLevelUsed, read) << stored;
        // The corrected number must be written back to the store as well as used: a stored -5
        // reads 1 afterwards, and 21 reads 20.
        EXPECT_EQ(game.prefs().GetInt(PrefKeys::CurrentLevel), read) << stored;
        EXPECT_TRUE(game.gm().ClientTemplates[0]->TileButton->interactable) << stored;
    }
}

// ---- Intents ----

TEST(Intents, TheClientListIntentReopensTheListWithoutTransitionAndIsDeleted)
{
    GameHarness game(SharedContent());
    game.OpenClient(1);
    game.sm().OnClientListClick();
    // The intent is read before any frame runs, because the reload in the steps below uses it up
    // and deletes it.
    EXPECT_EQ(game.prefs().GetString(PrefKeys::LoadClient), "True");
    game.Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen);
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::LoadClient));
    // An empty fill means that no transition covers the reopened list.
    EXPECT_EQ(game.sm().ScreenTransistions[0]->fillAmount, 0.0f);
    EXPECT_TRUE(Shown(game.sm().LevelSelectScreen));
}

TEST(Intents, EveryThirdReturnToTheListRestartsTheCount)
{
    GameHarness game(SharedContent());
    // The count goes 1, 2, and the third return sets it to 0 instead of 3; the fourth shows that
    // counting goes on from there.
    for (int expected : {1, 2, 0, 1}) {
        game.sm().OnClientListClick();
        game.Step(2);
        EXPECT_EQ(game.prefs().GetInt(PrefKeys::IntCount), expected);
    }
}

TEST(Intents, AReplayOpensTheSameClientAndDesignFromTheList)
{
    GameHarness game(SharedContent());
    // Client 8 must already be reached, otherwise the replay would be refused and the plain list
    // shown.
    game.prefs().SetInt(PrefKeys::CurrentLevel, 8);
    // The key holds three tokens: client 8, category C3 and design T2. Categories count from 1 in
    // the key and from 0 in the game, so C3 becomes the selected category 2.
    game.prefs().SetString(PrefKeys::TattooReset, "CID8 C3 T2");
    game.prefs().SetString(PrefKeys::LoadClient, "True");
    game.Reload();
    ScreenManager& sm = game.sm();
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::TattooReset));
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    EXPECT_EQ(sm.NameText->text, "Client 8");
    // The client token is left out here, while the list checked next keeps all three.
    EXPECT_EQ(sm.TattooResetIndex, (std::vector<std::string>{"C3", "T2"}));
    EXPECT_EQ(sm.tattooreset, (std::vector<std::string>{"CID8", "C3", "T2"}));
    EXPECT_EQ(game.gm().SelectedCategory, 2);  // the category of the save key, not the client's own
    // Opening through an intent logs the level events as a choice by hand does, and only once.
    EXPECT_EQ(Count(game, "LevelStart"), 1);
    EXPECT_EQ(Count(game, "Level8Enter"), 1);
    // An entry that carries an intent counts one: the rate prompt never follows it.
    EXPECT_EQ(sm.cnter, 1);
}

TEST(Intents, TheNextClientIntentOpensTheFollowingClientAcrossAPage)
{
    struct Case
    {
        // The save key of the design just finished; the client after the one it names should open.
        const char* key;
        int open;  // catalogue level that opens
        // The page counted from 0, six clients to each: client 7 gives (7 - 1) / 6 = 1 and client
        // 20 gives 19 / 6 = 3.
        int page;
    } cases[] = {{"CID1 C1 T0", 2, 0}, {"CID6 C6 T1", 7, 1}, {"CID12 C2 T3", 13, 2}, {"CID19 C10 T0", 20, 3}};
    for (const Case& c : cases) {
        GameHarness game(SharedContent());
        // The last level is stored, so every client is open and only the step to the next one is
        // tested.
        game.prefs().SetInt(PrefKeys::CurrentLevel, 20);
        game.prefs().SetString(PrefKeys::GetNextLevel, c.key);
        game.prefs().SetString(PrefKeys::LoadClient, "True");
        game.Reload();
        EXPECT_FALSE(game.prefs().HasKey(PrefKeys::GetNextLevel)) << c.key;
        EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen) << c.key;
        EXPECT_EQ(game.sm().NameText->text, "Client " + std::to_string(c.open)) << c.key;
        EXPECT_EQ(game.gm().ClientScreenIndex, c.page) << c.key;
    }
}

TEST(Intents, AnIntentNamingNoOpenClientDesignIsDeletedAndThePlainListOpensSpendingNothing)
{
    const char* bad[] = {
        "",             // empty: no intent at all
        "garbage",      // one token
        "CID1 C1",      // two tokens
        "CID99 C1 T0",  // no such client
        "FS C1 T0",     // the freestyle code is no client
        "CID1 C11 T0",  // no such category
        "CID1 C1 T4",   // no such design
        "CID1 C1 TX",
        "CID5 C1 T0",  // a client the player has not reached
        "CID1 C1 T0 x",
    };
    for (const char* key : bad) {
        // Each key is tried under both intents, since both must turn it down in the same way.
        for (const char* intent : {PrefKeys::TattooReset, PrefKeys::GetNextLevel}) {
            GameHarness game(SharedContent());
            // With level 2 stored, client 1 and the one after it are both open. The keys that name
            // client 1 can therefore fail only through their category, design or number of tokens,
            // while client 5 is out of reach.
            game.prefs().SetInt(PrefKeys::CurrentLevel, 2);
            game.prefs().SetString(intent, key);
            game.prefs().SetString(PrefKeys::LoadClient, "True");
            game.Reload();
            const std::string what = std::string(intent) + " \"" + key + "\"";
            // An empty string counts as no intent, so its deletion is not asked for; for the other
            // keys the intent must be gone, or it would come up again at the next entry.
            if (*key) EXPECT_FALSE(game.prefs().HasKey(intent)) << what;
            EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen) << what;
            EXPECT_FALSE(game.sm().CalledLevelSelect) << what;
            EXPECT_EQ(Count(game, "LevelStart"), 0) << what;
            EXPECT_TRUE(game.sm().TattooResetIndex.empty()) << what;
            // The refused intent leaves a plain entry, which counts two; an intent that had been
            // carried out would have counted one.
            EXPECT_EQ(game.sm().cnter, 2) << what;
            EXPECT_EQ(game.gm().ClientTemplates[0]->ClientName->text, "Client 1") << what;
        }
    }
}

TEST(Intents, NextAfterTheLastClientOrALockedOneOpensTheList)
{
    // Client 20 has nobody after it. Client 2 has client 3 after it, but with level 2 stored that
    // client is still locked.
    for (auto [key, level] : {std::pair{"CID20 C1 T0", 20}, {"CID2 C1 T0", 2}}) {
        GameHarness game(SharedContent());
        game.prefs().SetInt(PrefKeys::CurrentLevel, level);
        game.prefs().SetString(PrefKeys::GetNextLevel, key);
        game.prefs().SetString(PrefKeys::LoadClient, "True");
        game.Reload();
        EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen) << key;
        EXPECT_EQ(Count(game, "LevelStart"), 0) << key;
    }
}

// ---- Choosing a client ----

TEST(ClientChoice, LogsTheLevelEventsAndOpensTheDesignSelectionWithTheRequest)
{
    GameHarness game(SharedContent());
    // Level 3 keeps client 2 from being the newest one, which would add a replay event to the list
    // expected below.
    game.prefs().SetInt(PrefKeys::CurrentLevel, 3);
    game.OpenClientList();
    // Cleared once the list is open, so that the events compared below come from the choice alone.
    game.analytics().Clear();
    game.ChooseClient(2);
    ScreenManager& sm = game.sm();
    EXPECT_EQ(Events(game), (std::vector<std::string>{"LevelStart", "Level2Enter"}));
    EXPECT_EQ(game.gm().AchM->ReportedAchievements,
              (std::vector<std::string>{GPGSIds::achievement_first_tattoo}));
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    EXPECT_FALSE(Shown(sm.LevelSelectScreen));
    EXPECT_FALSE(Shown(sm.GenericUIScreen));
    EXPECT_TRUE(Shown(sm.CategorySelectScreen));
    EXPECT_TRUE(Shown(sm.DescriptionObject));
    // Client numbers count from 1 and these indexes from 0, so client 2 is index 1.
    EXPECT_EQ(sm.IndexID, 1);
    EXPECT_EQ(game.gm().SelectedClient, 1);
    EXPECT_EQ(sm.NameText->text, "Client 2");
    EXPECT_TRUE(sm.IsGridVew);
    // The request is open; the design grids wait until it has been read.
    EXPECT_TRUE(Shown(sm.ClientTattooTextObject));
    EXPECT_TRUE(Shown(sm.OkButton));
    EXPECT_FALSE(Shown(sm.Grids));
}

TEST(ClientChoice, TheNewestClientCountsAsAReplay)
{
    GameHarness game(SharedContent());
    // The stored level equals the client chosen, and that is what adds LevelReplay between the two
    // events of the previous test.
    game.prefs().SetInt(PrefKeys::CurrentLevel, 2);
    game.OpenClientList();
    game.analytics().Clear();
    game.ChooseClient(2);
    EXPECT_EQ(Events(game), (std::vector<std::string>{"LevelStart", "LevelReplay", "Level2Enter"}));
}

TEST(ClientChoice, LevelEventsExistForLevelsOneToTwentyOnly)
{
    GameHarness game(SharedContent());
    for (int level : {0, 1, 20, 21, -3}) {
        game.analytics().Clear();
        // The flag picks the event: true logs the entry and false the exit.
        game.sm().TriggerLevelEnterExit(level, true);
        game.sm().TriggerLevelEnterExit(level, false);
        // 1 and 20 are the ends that still count; 0, 21 and -3 lie outside and must log nothing
        // rather than a name without meaning.
        const bool has = level >= 1 && level <= 20;
        EXPECT_EQ(Events(game).size(), has ? 2u : 0u) << level;
        if (has)
            EXPECT_EQ(Events(game), (std::vector<std::string>{"Level" + std::to_string(level) + "Enter",
                                                              "Level" + std::to_string(level) + "Exit"}));
    }
}

TEST(ClientChoice, TwoFingersOnTwoTilesAtOnceAreOneChoice)
{
    GameHarness game(SharedContent());
    game.prefs().SetInt(PrefKeys::CurrentLevel, 3);
    game.OpenClientList();
    game.analytics().Clear();
    auto centre = [&](int tile) {
        // Corners 0 and 2 lie opposite each other, so half their sum is the middle: (0, 0) and
        // (200, 100) give (100, 50). The result is turned into screen pixels because the touches
        // are pushed in those.
        auto c = game.gm().ClientTemplates.at(tile)->gameObject().GetComponent<ink::UIRect>()->WorldCorners();
        return game.rt().CanvasToScreen((c[0] + c[2]) * 0.5f);
    };
    auto& input = ink::Input::Of(game.rt());
    // Both fingers go down before one frame and come up before the next, so the two taps reach the
    // game together and neither tile has a frame's lead.
    input.PushTouchDown(0, centre(0));
    input.PushTouchDown(1, centre(1));
    game.Step();
    input.PushTouchUp(0, centre(0));
    input.PushTouchUp(1, centre(1));
    game.Step();
    EXPECT_EQ(Count(game, "LevelStart"), 1);
    EXPECT_EQ(game.sm().NameText->text, "Client 1");
    // And the same tile pressed again through its handler changes nothing.
    game.gm().ClientTemplates[0]->OnLevelSelect(true);
    // Goes past the tiles to the screen manager itself, which must also turn down a second choice
    // once one has been made.
    game.sm().OnLevelSelect(1, 0, 1, true, 2, false, 0);
    EXPECT_EQ(Count(game, "LevelStart"), 1);
    EXPECT_EQ(game.sm().NameText->text, "Client 1");
}

TEST(ClientChoice, AClientMissingFromTheCatalogueStopsTheChoice)
{
    GameHarness game(SharedContent());
    game.OpenClientList();
    game.analytics().Clear();
    // The catalogue has twenty clients, so 42 finds none.
    game.sm().OnLevelSelect(42, 0, 0, true, 1, false, 0);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen);
    // A choice that was turned down must not count as made, or the real choice at the end of the
    // test would be dropped as a second one.
    EXPECT_FALSE(game.sm().CalledLevelSelect);
    EXPECT_TRUE(Events(game).empty());
    // -1 stands for not found; 19 is the last client, since the index starts at 0.
    EXPECT_EQ(game.sm().FindLevelIndex(42), -1);
    EXPECT_EQ(game.sm().FindLevelIndex(19), 19);
    // The list still works.
    game.ChooseClient(1);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
}

// ---- What the client says ----

TEST(ClientWords, ReadingTheRequestOpensTheGridsAndLeavesTheBubble)
{
    GameHarness game(SharedContent());
    game.OpenClientList();
    game.ChooseClient(1);
    ScreenManager& sm = game.sm();
    // Set by hand, so that the check after the tap sees the button clear it.
    sm.IsReading = true;  // a reopened request blocks colouring touches until read
    game.TapUI(*sm.OkButton);
    EXPECT_FALSE(sm.IsReading);
    EXPECT_TRUE(sm.IfReadFirstTime);
    EXPECT_TRUE(Shown(sm.Grids));
    EXPECT_FALSE(Shown(sm.ClientTattooTextObject));
    EXPECT_FALSE(Shown(sm.OkButton));
    EXPECT_FALSE(Shown(sm.DescriptionDialogueDisabler));
    EXPECT_FALSE(Shown(sm.NameBackdrop));
    EXPECT_TRUE(Shown(sm.DialogAvailableIcon));
    EXPECT_TRUE(Shown(sm.ChatBubbleHolder));
    EXPECT_TRUE(sm.ClientPhotoButton->interactable);
    // Once read, the description moves to a place of its own, marked in the scene; the test
    // compares with that marker instead of fixed numbers.
    const ink::Vec3 post = sm.PostOkButtonPosition->position();
    EXPECT_NEAR(sm.TattooDescriptionObject->transform().position().x, post.x, 1e-3f);
    EXPECT_NEAR(sm.TattooDescriptionObject->transform().position().y, post.y, 1e-3f);

    // The photo reopens it.
    game.TapUI(sm.ClientPhotoButton->gameObject());
    // Opening the request again undoes what OK did: the text returns, the bubble goes, and the
    // photo cannot be pressed while the request is open.
    EXPECT_TRUE(sm.IsReading);
    EXPECT_TRUE(Shown(sm.ClientTattooTextObject));
    EXPECT_FALSE(Shown(sm.ChatBubbleHolder));
    EXPECT_FALSE(sm.ClientPhotoButton->interactable);
    EXPECT_NEAR(sm.TattooDescriptionObject->transform().position().y, sm.PreOkButtonPosition->position().y,
                1e-3f);
}

TEST(ClientWords, TheColourRequestShowsOneSwatchPerFamilyInCellsThatShrinkWithTheirNumber)
{
    struct Case
    {
        std::vector<MajorShades> asked;
        // A single family is a case of its own at 11. From two on the height falls as the cells
        // have to share the room: 20, 15, 13.
        float cellHeight;
    } cases[] = {
        {{MajorShades::Red}, 11},
        {{MajorShades::Red, MajorShades::Blue}, 20},
        {{MajorShades::Red, MajorShades::Blue, MajorShades::Green}, 15},
        {{MajorShades::Red, MajorShades::Blue, MajorShades::Green, MajorShades::Pink}, 13},
    };
    for (const Case& c : cases) {
        SceneContent content = MakeContent();
        // Client 1 is the first level. The content is changed before the game is built from it.
        content.levels[0].MyShade = c.asked;
        content.levels[0].ColorStatement = "Colours, please";
        GameHarness game(content);
        game.OpenClient(1);
        ScreenManager& sm = game.sm();
        EXPECT_EQ(sm.ClientTattooText->text, "Colours, please");
        EXPECT_FLOAT_EQ(sm.ChatDialogueColorGrid->cellSize.y, c.cellHeight);
        // All four boxes are looked at, not just those in use: with two families asked, boxes 0
        // and 1 are on while 2 and 3 must be off.
        for (std::size_t i = 0; i < 4; ++i) {
            const bool asked = i < c.asked.size();
            EXPECT_EQ(sm.ColorBoxes[i]->gameObject().activeSelf(), asked) << i;
            EXPECT_EQ(sm.ChatDialogueColorBoxes[i]->gameObject().activeSelf(), asked) << i;
            if (asked)
                EXPECT_EQ(sm.ColorBoxes[i]->color,
                          game.gm().Colors[static_cast<int>(c.asked[i])].MajorShadeColor);
        }
        // Read, the swatches stay in sight; the small bubble's first three fill in.
        EXPECT_TRUE(Shown(sm.ColorBoxHolder));
        // One second gives the first swatch of the bubble time to fill completely.
        game.Advance(1.0f);
        EXPECT_FLOAT_EQ(sm.ChatDialogueColorBoxes[0]->fillAmount, 1.0f);
    }
}

TEST(ClientWords, AReferenceClientsRequestHidesTheSwatchesAndShowsTheBubble)
{
    SceneContent content = MakeContent();
    content.levels[0].HasReferenceTattoo = true;
    // Two families are asked for on purpose: the reference must win and hide swatches that would
    // otherwise show.
    content.levels[0].MyShade = {MajorShades::Red, MajorShades::Blue};
    GameHarness game(content);
    game.OpenClient(1);
    ScreenManager& sm = game.sm();
    for (auto& box : sm.ColorBoxes) EXPECT_FALSE(box->gameObject().activeSelf());
    EXPECT_TRUE(Shown(sm.ChatBubbleHolder));
}

TEST(ClientWords, AWordRequestedWhileOneIsBeingSetIsDropped)
{
    GameHarness game(SharedContent());
    game.OpenClientList();
    game.ChooseClient(1);
    ScreenManager& sm = game.sm();
    // A copy, not a reference, so that a change of the label's text could not change what it is
    // compared with.
    const std::string said = sm.ClientTattooText->text;
    // Raised by hand to stand for a text still being set, as no frame runs between here and the
    // request.
    sm.IsWriting = true;
    sm.CharacterDialogue(0, 1);
    EXPECT_EQ(sm.ClientTattooText->text, said);
    // The request is dropped as a whole: neither the text nor the swatches change.
    EXPECT_FALSE(Shown(sm.ColorBoxHolder));
}
