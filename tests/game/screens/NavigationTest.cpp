// The screen controller on the real scene: scene start, the back key on every screen, swipes,
// the modal dialogues and their stack, and what survives a scene reload.
#include <gtest/gtest.h>

#include <functional>

#include "engine/platform/Platform.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GalleryManager.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Screens.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

// The comparison yields 0 or 1, so the sum is the number of logged events with exactly this name.
// An event that was not logged gives 0, which lets a test check both that nothing was logged too
// early and that nothing was logged twice.
int Count(const ink::MemoryAnalytics& analytics, const std::string& name)
{
    int n = 0;
    for (const auto& e : analytics.events()) n += e.name == name;
    return n;
}

}  // namespace

TEST(SceneStart, OpensTheTitleAndAnswersTheScreenByName)
{
    GameHarness game(SharedContent());
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_TRUE(Shown(game.sm().TitleScreen));
    EXPECT_TRUE(Shown(game.sm().Leaderboard));
    EXPECT_FALSE(Shown(game.sm().LevelSelectScreen));
    EXPECT_FALSE(ScreenManager::IsTutorial);
    ASSERT_TRUE(game.rt().queries().Has("screen"));
    EXPECT_EQ(game.rt().queries().Ask("screen", ""), "TitleScreen");
    game.OpenClientList();
    EXPECT_EQ(game.rt().queries().Ask("screen", ""), "ClienteleScreen");
}

// Names and ids must map one to one: an id turned into its name and back has to give the same id.
// Two screens sharing a name would fail here, since the lookup can give only one of them.
TEST(SceneStart, EveryScreenHasItsNameBothWays)
{
    for (int i = 0; i < ScreenManager::kScreenCount; ++i) {
        const auto id = static_cast<ID>(i);
        EXPECT_EQ(ScreenManager::ScreenFromName(ScreenManager::ScreenName(id)), id) << i;
    }
    EXPECT_EQ(ScreenManager::ScreenName(ID::ClienteleScreen), std::string("ClienteleScreen"));
    EXPECT_EQ(ScreenManager::ScreenName(ID::GalleryWorkScreen), std::string("GalleryWorkScreen"));
    // kScreenCount is one past the last valid id. Such a value must give a printable name instead
    // of reading beyond the known ones.
    EXPECT_EQ(ScreenManager::ScreenName(static_cast<ID>(ScreenManager::kScreenCount)),
              std::string("Unknown"));
    // The lookup is case-sensitive: only the first letter differs from the real name, and the
    // result is empty instead of a near match.
    EXPECT_FALSE(ScreenManager::ScreenFromName("clienteleScreen"));
}

// The stored number drives this: the first start writes 1 and shows nothing, the next scene finds
// 1, shows both objects and writes 2, and a scene that finds 2 leaves both hidden.
TEST(SceneStart, ClientIndicatorIsRecordedThenShownOnceThenNeverAgain)
{
    GameHarness game(SharedContent(), GameHarness::Setup{});  // a first start
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::ClientIndicator), 1);
    EXPECT_FALSE(Shown(game.sm().ClientIndicator));
    EXPECT_FALSE(Shown(game.sm().RateMyApp));
    game.Reload();
    EXPECT_TRUE(Shown(game.sm().ClientIndicator));
    EXPECT_TRUE(Shown(game.sm().RateMyApp));  // the rate prompt comes with it, this once
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::ClientIndicator), 2);
    // It bobs in place: 20 units down and back within two seconds.
    const float y0 = game.sm().ClientIndicator->transform().localPosition().y;
    // One second is half of the two-second bob, so the object is at its lowest point, y0 - 20. The
    // tolerance allows for frames that don't land exactly on the turning point.
    game.Advance(1.0f);
    EXPECT_NEAR(game.sm().ClientIndicator->transform().localPosition().y, y0 - 20, 1.5f);
    game.Reload();
    EXPECT_FALSE(Shown(game.sm().ClientIndicator));
    EXPECT_FALSE(Shown(game.sm().RateMyApp));
    EXPECT_EQ(game.prefs().GetInt(PrefKeys::ClientIndicator), 2);
}

// CurrentScreen and IsFreestyle are static, so they outlive the scene that set them. Each scene
// start has to set them afresh; otherwise the new scene would show its title while the controller
// still believed it was colouring.
TEST(SceneStart, TheSharedScreenStateOfTheLastSceneNeverKeepsTheFreshOneFromItsScreen)
{
    GameHarness game(SharedContent());
    game.OpenClient(1);
    ScreenManager::IsFreestyle = true;
    ASSERT_EQ(ScreenManager::CurrentScreen, ID::ColoringScreen);
    game.Reload();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_TRUE(Shown(game.sm().TitleScreen));

    game.OpenClient(1);
    // The key is a request to the next scene start: open the client list instead of the title. It
    // is used up by that start, which the last check proves; left in place, it would send later
    // reloads to the list as well.
    game.prefs().SetString(PrefKeys::LoadClient, "True");
    game.Reload();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen);
    EXPECT_TRUE(Shown(game.sm().LevelSelectScreen));
    EXPECT_FALSE(ScreenManager::IsFreestyle);
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::LoadClient));
}

TEST(SceneStart, AFreestyleIntentIsDeletedAndTheCategoriesOpen)
{
    GameHarness game(SharedContent());
    game.prefs().SetString(PrefKeys::LoadFreestyle, "True");
    game.Reload();
    EXPECT_FALSE(game.prefs().HasKey(PrefKeys::LoadFreestyle));
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::FreestyleCategoryScreen);
    EXPECT_TRUE(game.sm().FreeStyleCScreen->activeSelf());
    EXPECT_FALSE(game.sm().TitleScreen->activeSelf());
}

// ---- The back key ----

struct BackCase
{
    // One row of the back key table. The name also becomes part of the test's name, so it must
    // stay unique after its punctuation and spaces are replaced. A null check means that the
    // screen after the key is all there is to verify.
    const char* name;
    std::function<void(GameHarness&)> reach;  // brings the game to the screen
    ID before;
    ID after;
    std::function<void(GameHarness&)> check;  // what else the key did
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BackCase. Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BackCase& c, std::ostream* os)
{
    *os << c.name;
}

class BackKey : public testing::TestWithParam<BackCase>
{
};

TEST_P(BackKey, DoesWhatTheScreenCallsFor)
{
    const BackCase& c = GetParam();
    GameHarness game(SharedContent());
    c.reach(game);
    // An assertion, not an expectation: if the game did not get to the screen, the key would be
    // tested somewhere else, and the case could even pass by accident where before and after are
    // the same.
    ASSERT_EQ(ScreenManager::CurrentScreen, c.before) << c.name;
    game.BackKey();
    game.Step(3);  // the way back to the title takes a frame; a reload takes one more
    EXPECT_EQ(ScreenManager::CurrentScreen, c.after) << c.name;
    // Calling an empty std::function throws, and the tutorial row passes nullptr here.
    if (c.check) c.check(game);
}

// Rows that assign CurrentScreen directly change only the static value, not the objects on view.
// That is enough where the key decides by the screen's id; a row whose check looks at an object
// has to bring that object into the right state itself.
const BackCase kBackCases[] = {
    {"title opens the exit dialogue", [](GameHarness&) {}, ID::TitleScreen, ID::ExitScreen,
     [](GameHarness& g) { EXPECT_TRUE(Shown(g.sm().ExitGameDialog)); }},
    {"login overlay opens the exit dialogue",
     [](GameHarness&) { ScreenManager::CurrentScreen = ID::LoginScreen; }, ID::LoginScreen, ID::ExitScreen,
     [](GameHarness& g) { EXPECT_TRUE(Shown(g.sm().ExitGameDialog)); }},
    {"tutorial screen ignores it", [](GameHarness&) { ScreenManager::CurrentScreen = ID::TutorialScreen; },
     ID::TutorialScreen, ID::TutorialScreen, nullptr},
    {"client list goes back to the title", [](GameHarness& g) { g.OpenClientList(); }, ID::ClienteleScreen,
     ID::TitleScreen,
     [](GameHarness& g) {
         EXPECT_TRUE(Shown(g.sm().TitleScreen));
         EXPECT_TRUE(Shown(g.sm().Leaderboard));
         EXPECT_FALSE(Shown(g.sm().LevelSelectScreen));
         EXPECT_FALSE(Shown(g.sm().GenericUIScreen));
         // The gameplay screen is made of several layers, and a single one left active would lie
         // over the title.
         for (auto& layer : g.sm().GameplayScreen) EXPECT_FALSE(Shown(layer));
     }},
    {"design selection pauses",
     [](GameHarness& g) {
         g.OpenClientList();
         g.ChooseClient(1);
     },
     ID::TattooSelectionScreen, ID::PauseScreen,
     [](GameHarness& g) { EXPECT_TRUE(Shown(g.sm().PauseGameDialog)); }},
    {"colouring pauses", [](GameHarness& g) { g.OpenClient(1); }, ID::ColoringScreen, ID::PauseScreen,
     [](GameHarness& g) { EXPECT_TRUE(Shown(g.sm().PauseGameDialog)); }},
    {"end of a tattoo goes back to the client list",
     [](GameHarness& g) {
         g.OpenClient(1);
         // The job is not really finished: the id alone is set, on top of an opened client, so
         // that the row needs no colouring.
         ScreenManager::CurrentScreen = ID::EndGameScreen;
     },
     ID::EndGameScreen, ID::ClienteleScreen,
     [](GameHarness& g) {
         EXPECT_TRUE(Shown(g.sm().LevelSelectScreen));
         EXPECT_EQ(g.prefs().GetInt(PrefKeys::IntCount), 1);
     }},
    {"exit dialogue closes", [](GameHarness& g) { g.sm().OnExitGameDialog(); }, ID::ExitScreen,
     ID::TitleScreen,
     [](GameHarness& g) {
         EXPECT_FALSE(Shown(g.sm().ExitGameDialog));
         // Closing the dialogue with the key counts as a refusal, so it must not ask the runtime
         // to quit.
         EXPECT_FALSE(g.rt().quitRequested());
     }},
    {"pause resumes",
     [](GameHarness& g) {
         g.OpenClient(1);
         g.TapUI(*g.sm().PauseButton1);
     },
     ID::PauseScreen, ID::ColoringScreen,
     [](GameHarness& g) { EXPECT_FALSE(Shown(g.sm().PauseGameDialog)); }},
    {"settings close",
     [](GameHarness& g) {
         g.OpenClientList();
         // The settings button is reached by its position as the first child, so a change in the
         // order of the bar's children breaks this row.
         g.TapUI(g.sm().GenericUIScreen->GetChild(0));
     },
     ID::SettingsScreen, ID::ClienteleScreen,
     [](GameHarness& g) {
         EXPECT_FALSE(Shown(g.sm().SettingsMenu));
         // The bar was on view when the settings opened, so it has to return. The settings opened
         // from the title are the opposite case, tested further down.
         EXPECT_TRUE(Shown(g.sm().GenericUIScreen));
     }},
    {"offline message stays", [](GameHarness& g) { g.sm().ShowOfflineMsg(); }, ID::OfflineMsg, ID::OfflineMsg,
     [](GameHarness& g) { EXPECT_TRUE(Shown(g.sm().OfflineMsg)); }},
    {"gallery goes back to the title",
     [](GameHarness& g) { g.TapUI(*g.sm().TitleScreen->Find("GalleryButton")); }, ID::GalleryScreen,
     ID::TitleScreen,
     [](GameHarness& g) {
         EXPECT_FALSE(Shown(g.sm().Gallery->GalleryScreen));
         EXPECT_TRUE(Shown(g.sm().TitleScreen));
         EXPECT_TRUE(Shown(g.sm().Leaderboard));
     }},
    {"a work of the gallery goes back to the gallery",
     [](GameHarness& g) {
         g.TapUI(*g.sm().TitleScreen->Find("GalleryButton"));
         ScreenManager::CurrentScreen = ID::GalleryWorkScreen;  // (no work to open without a drawn frame)
         // Assigning the id does not show the view. It is activated by hand so that the check
         // below proves that the key hid it, and not that it was hidden all along.
         g.sm().Gallery->WorkView->SetActive(true);
     },
     ID::GalleryWorkScreen, ID::GalleryScreen,
     [](GameHarness& g) {
         EXPECT_FALSE(Shown(g.sm().Gallery->WorkView));
         EXPECT_TRUE(Shown(g.sm().Gallery->GalleryScreen));
     }},
};

INSTANTIATE_TEST_SUITE_P(Screens, BackKey, testing::ValuesIn(kBackCases),
                         [](const testing::TestParamInfo<BackCase>& info) {
                             std::string n = info.param.name;
                             // GoogleTest accepts letters, digits and underscores in a parameter
                             // name, so "pause resumes" becomes "pause_resumes". The cast to
                             // unsigned char is needed because isalnum is undefined for negative
                             // character values.
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// Three presses go through the guards in turn: the first is spent on closing the offer, the second
// is swallowed by the tutorial flag although the title is the current screen, and the third, with
// both out of the way, opens the exit dialogue.
TEST(BackKeyGuards, TheVideoOfferClosesFirstAndTheTutorialIgnoresTheKey)
{
    GameHarness game(SharedContent());
    auto& offer = game.scene().CreateObject("confirmDialog");
    game.gm().confirmDialog = &offer;
    game.BackKey();
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);

    ScreenManager::IsTutorial = true;
    game.BackKey();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    // The flag is static and has to be cleared, or the last press would be ignored like the one
    // before.
    ScreenManager::IsTutorial = false;
    game.BackKey();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ExitScreen);
}

TEST(ExitDialogue, ConfirmingQuitsWithTheEventLogged)
{
    GameHarness game(SharedContent());
    game.BackKey();
    ASSERT_TRUE(Shown(game.sm().ExitGameDialog));
    // Opening the dialogue must not log the exit yet; the event belongs to the confirmation.
    EXPECT_EQ(Count(game.analytics(), "GameExit"), 0);
    game.TapUI(*game.sm().ExitGameDialog->Find("QuitButton"));
    // Quitting is only a request to the runtime, so the harness is still alive and its analytics
    // can be read afterwards.
    EXPECT_TRUE(game.rt().quitRequested());
    EXPECT_EQ(Count(game.analytics(), "GameExit"), 1);
}

// ---- The dialogue stack ----

TEST(DialogueStack, NestedDialoguesCloseBackToWhereEachOpened)
{
    // The screens nest as design selection, pause, settings. Each close leads back one level, to
    // the pause dialogue and then to the selection, and the stack of previous screens must be
    // empty at the end, or a later close would return to an outdated screen.
    GameHarness game(SharedContent());
    game.OpenClientList();
    game.ChooseClient(1);
    ScreenManager& sm = game.sm();
    sm.OnPause();
    sm.OpenSettingsMenu();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::SettingsScreen);
    sm.CloseSettingsMenu();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PauseScreen);
    sm.OnResume();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    EXPECT_TRUE(sm.PreviousScreen.empty());
}

// The dialogues are closed out of order. The message was opened over the pause dialogue, which is
// gone by the time the message closes, so the way back has to skip it and lead to the design
// selection. Returning to the pause screen would leave the game paused with no dialogue to resume
// it.
TEST(DialogueStack, ADialogueClosedFromUnderAnotherNeverStrandsTheGame)
{
    GameHarness game(SharedContent());
    game.OpenClientList();
    game.ChooseClient(1);
    ScreenManager& sm = game.sm();
    sm.OnPause();
    sm.ShowOfflineMsg();
    sm.OnResume();  // the pause dialogue goes while the message is on top
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::OfflineMsg);
    EXPECT_FALSE(Shown(sm.PauseGameDialog));
    sm.CloseOfflineMsg();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
}

// Two pauses followed by one resume must end at the colouring screen; if the second pause were
// stacked too, a single resume would only lead back to the pause screen. The extra resume and the
// close of a message that was not open must then take nothing from the stack.
TEST(DialogueStack, OpeningAnOpenDialogueAgainOrClosingAClosedOneChangesNothing)
{
    GameHarness game(SharedContent());
    game.OpenClient(1);
    ScreenManager& sm = game.sm();
    sm.OnPause();
    sm.OnPause();
    sm.OnResume();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ColoringScreen);
    sm.OnResume();
    sm.CloseOfflineMsg();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ColoringScreen);
}

TEST(SettingsMenu, TheListBarComesBackOnlyWhereItWas)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    sm.OpenSettingsMenu();  // from the title, which has no list bar
    EXPECT_TRUE(Shown(sm.SettingsMenu));
    sm.CloseSettingsMenu();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_FALSE(Shown(sm.GenericUIScreen));
    EXPECT_FALSE(Shown(sm.SettingsMenu));
}

TEST(SettingsMenu, TheSwitchesTurnTheSoundsOffAndOnAndAreStored)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    sm.OpenSettingsMenu();
    ink::SceneObject& music = *sm.SettingsMenu->Find("MusicRow");
    // The Off object is the visible mark of a silenced row: active means the sound is off. The
    // test follows it together with the stored text, so the picture and the preference cannot
    // drift apart unnoticed.
    ink::SceneObject& off = *music.Find("Off");
    EXPECT_FALSE(off.activeSelf());
    game.TapUI(music);
    EXPECT_TRUE(off.activeSelf());
    EXPECT_EQ(game.prefs().GetString(PrefKeys::BGMusic), "OFF");
    game.TapUI(music);
    EXPECT_FALSE(off.activeSelf());
    EXPECT_EQ(game.prefs().GetString(PrefKeys::BGMusic), "ON");
    // The sounds have a key of their own, separate from the music's, which is back at ON by now.
    game.TapUI(*sm.SettingsMenu->Find("SoundsRow"));
    EXPECT_EQ(game.prefs().GetString(PrefKeys::IngameSounds), "OFF");
}

TEST(SettingsMenu, ResetProgressAsksFirstThenDeletesEverythingAndStartsAfresh)
{
    GameHarness game(SharedContent());
    auto& prefs = game.prefs();
    // Progress of three kinds is planted, so that the checks after the reset show real deletions
    // and not keys that were missing from the start.
    prefs.SetInt(PrefKeys::CurrentLevel, 5);
    prefs.SetInt(PrefKeys::LevelStars(0), 3);
    prefs.SetInt(PrefKeys::TotalStars, 3);
    ScreenManager& sm = game.sm();
    sm.OpenSettingsMenu();
    ink::SceneObject& reset = *sm.SettingsMenu->Find("ResetProgressButton");
    // The back key and the cancel button close the question and keep everything.
    game.TapUI(reset);
    EXPECT_TRUE(Shown(sm.ResetProgressDialog));
    game.BackKey();
    EXPECT_FALSE(Shown(sm.ResetProgressDialog));
    EXPECT_TRUE(Shown(sm.SettingsMenu));
    // The question lies over the settings, so the key closes one level only and the settings stay
    // open.
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::SettingsScreen);
    game.TapUI(reset);
    game.TapUI(*sm.ResetProgressDialog->Find("CancelButton"));
    EXPECT_FALSE(Shown(sm.ResetProgressDialog));
    EXPECT_EQ(prefs.GetInt(PrefKeys::TotalStars), 3);

    game.TapUI(reset);
    game.TapUI(*sm.ResetProgressDialog->Find("ConfirmButton"));
    // The confirmation reloads the scene, and these frames let that happen. From here on sm and
    // reset refer to objects of the old scene; the fresh controller has to be fetched through
    // game.sm(), as the last check does.
    game.Step(2);
    // The fresh scene is a first start's: the tutorial, and nothing of the old progress.
    EXPECT_TRUE(ScreenManager::IsTutorial);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TutorialScreen);
    // HasKey is asked instead of the value, because a stored 0 and a missing key would read alike.
    // The tutorial's key has to be gone too, or the fresh scene would not start as a first one.
    for (const std::string key : {std::string(PrefKeys::CurrentLevel), PrefKeys::LevelStars(0),
                                  std::string(PrefKeys::TotalStars), std::string(PrefKeys::Tutorial)})
        EXPECT_FALSE(prefs.HasKey(key)) << key;
    EXPECT_FALSE(Shown(game.sm().SettingsMenu));
}

// ---- Swipes and pages ----

namespace {

// Screen pixels of a canvas point on the harness's 1080 x 1920 screen.
ink::Vec2 Px(float x, float y)
{
    // The canvas has its origin in the centre with y upwards, the screen in the top left corner
    // with y downwards. Half of 1080 is 540 and half of 1920 is 960, so the canvas point (300,
    // 700) is the pixel (840, 260).
    return {x + 540, 960 - y};
}

}  // namespace

TEST(Swipes, TurnTheClientPagesAndTheArrowsHideAtTheEnds)
{
    GameHarness game(SharedContent());  // 20 clients: four pages
    game.OpenClientList();
    ScreenManager& sm = game.sm();
    // Six clients fit on a page, so 20 clients fill three pages and leave two for a fourth. Page
    // ids count from 0, which makes 3 the last one.
    ASSERT_EQ(sm.ScreenNumber, 4);
    EXPECT_FALSE(sm.LeftTap->activeSelf());
    EXPECT_TRUE(sm.RightTap->activeSelf());

    // Leftward swipes (within 30 degrees of level) turn forward to the last page.
    for (int page = 1; page <= 3; ++page) {
        game.Swipe(Px(300, 700), Px(-300, 640));
        // The wait lets the page finish turning before the next swipe and before the templates are
        // read.
        game.Advance(0.6f);
        EXPECT_EQ(sm.CurrentClientScreenID, page);
        EXPECT_TRUE(sm.LeftTap->activeSelf());
        // The right arrow is on view on pages 1 and 2 and goes on page 3, where there is nothing
        // further to turn to.
        EXPECT_EQ(sm.RightTap->activeSelf(), page < 3);
        // The same six templates are filled again for each page: the first one reads Client 7,
        // Client 13 and Client 19 in turn.
        EXPECT_EQ(game.gm().ClientTemplates[0]->ClientName->text, "Client " + std::to_string(page * 6 + 1));
        // The marker of the current page is enlarged, and the one just left must shrink back to
        // its plain size.
        EXPECT_FLOAT_EQ(sm.ClientPageNotification[page]->transform().localScale().x, 1.4f);
        EXPECT_FLOAT_EQ(sm.ClientPageNotification[page - 1]->transform().localScale().x, 1.0f);
    }
    // Past the last page nothing turns.
    game.Swipe(Px(300, 700), Px(-300, 700));
    game.Advance(0.6f);
    EXPECT_EQ(sm.CurrentClientScreenID, 3);
    // A tiny rightward swipe still turns back; a steep one or a tap does nothing.
    game.Swipe(Px(0, 700), Px(6, 702));
    game.Advance(0.6f);
    // The swipe went 6 to the right and 2 up, about 18 degrees from level, so its direction counts
    // although it is tiny.
    EXPECT_EQ(sm.CurrentClientScreenID, 2);
    // 300 to the right and 300 down is 45 degrees, beyond the 30 that a page turn allows.
    game.Swipe(Px(0, 700), Px(300, 400));
    game.Swipe(Px(0, 700), Px(0, 700), 1);
    game.Advance(0.6f);
    EXPECT_EQ(sm.CurrentClientScreenID, 2);
    // The list comes back to rest where it started.
    EXPECT_NEAR(sm.ClientListObject->transform().localPosition().x, 9, 0.5f);
}

TEST(Swipes, OnePageShowsNoArrows)
{
    // This test needs its own content to cut down; the shared one serves the other tests and must
    // keep its 20 clients.
    SceneContent c = MakeContent();
    c.levels.resize(5);
    // The portraits are cut together with the levels, so that there are still as many of one as of
    // the other.
    c.portraits.resize(5);
    GameHarness game(c);
    game.OpenClientList();
    EXPECT_EQ(game.sm().ScreenNumber, 1);
    EXPECT_FALSE(game.sm().LeftTap->activeSelf());
    EXPECT_FALSE(game.sm().RightTap->activeSelf());
    game.Swipe(Px(300, 700), Px(-300, 700));
    EXPECT_EQ(game.sm().CurrentClientScreenID, 0);
}

TEST(Swipes, OnlyTheListScreensListen)
{
    GameHarness game(SharedContent());
    game.OpenClientList();
    // The list is still there beneath the dialogue, but the current screen is now the pause
    // screen, and that is what decides whether a swipe counts.
    game.sm().OnPause();  // a dialogue over the list
    game.Swipe(Px(300, 700), Px(-300, 700));
    EXPECT_EQ(game.sm().CurrentClientScreenID, 0);
}

// ---- Transitions ----

TEST(Transitions, TheClienteleButtonPlaysTheBlackScreenOnceAndBuildsTheListBehindIt)
{
    GameHarness game(SharedContent());
    ScreenManager& sm = game.sm();
    ink::SceneObject& button = *sm.TitleScreen->Find("ClienteleButton");
    game.TapUI(button);
    game.TapUI(button);  // a second press while the transition runs
    // The panels fill one after another, a tenth a frame; the list is built once all three cover
    // the screen, and they clear again in the same way.
    EXPECT_GT(sm.ScreenTransistions[0]->fillAmount, 0.0f);
    int frames = 4;  // the two taps
    // The limit of 100 frames ends the loop if the list never opens, so that the test fails at the
    // count below instead of hanging.
    while (ScreenManager::CurrentScreen != ID::ClienteleScreen && frames < 100) {
        game.Step();
        ++frames;
    }
    // Three panels at ten frames each take 30 frames, and one more sees the list built. The
    // tolerance of one frame absorbs the rounding of the tenths added up.
    EXPECT_NEAR(frames, 31, 1);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(sm.ScreenTransistions[i]->fillAmount, 1.0f) << i;
    game.Step(31);
    // Taking away tenths may end slightly below zero, so the check is for at most zero and not for
    // equality.
    for (int i = 0; i < 3; ++i) EXPECT_LE(sm.ScreenTransistions[i]->fillAmount, 0.0f) << i;
    // The list was built once: a plain entry counts two.
    EXPECT_EQ(sm.cnter, 2);
}

TEST(Transitions, GoingBackTwiceQuicklyRunsTheWayBackOnce)
{
    GameHarness game(SharedContent());
    game.OpenClientList();
    ScreenManager& sm = game.sm();
    sm.OnBackToTitleScreen();
    // This second call comes before any frame has run, while the first one is still waiting for
    // its turn.
    sm.OnBackToTitleScreen();
    game.Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    // The two guards alternate: the list opens again, and so does the way back.
    game.OpenClientList();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ClienteleScreen);
    // Each entry adds two: the list has been opened twice, and the doubled way back has added
    // nothing.
    EXPECT_EQ(sm.cnter, 4);
    sm.OnBackToTitleScreen();
    game.Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
}

// ---- A damaged store ----

namespace {

// An ordinary store in memory that reports having been recovered from damage. The status is public
// so that a test can set how many values were kept before the game reads it.
class DamagedStore : public ink::MemoryPreferenceStore
{
  public:
    const ink::StoreStatus& status() const override { return status_; }
    ink::StoreStatus status_{ink::StoreStatus::Kind::RecoveredFromDamage, "prefs.db failed its check", "x"};
};

}  // namespace

// The runtime is put together by hand here, because the damaged store has to be in place before
// the first scene loads.
TEST(DamagedStore, IsToldToThePlayerOnceAtStart)
{
    // Whether anything could be kept decides what the player reads.
    const std::pair<std::size_t, const char*> cases[] = {
        {0, "Your saved progress could not be read, so the game starts afresh."},
        {3, "Part of your saved progress could not be read. The rest is kept."},
    };
    for (const auto& [kept, text] : cases) {
        SCOPED_TRACE(kept);
        DamagedStore store;
        store.status_.valuesKept = kept;
        ink::MemoryAnalytics analytics;
        // Statics left by earlier tests in this process could make the game believe that the
        // player was told already.
        ResetGameStatics();
        {
            // The inner block destroys the runtime before the statics are reset and before the
            // store and the analytics, which it only points to, go out of scope.
            ink::Runtime rt;
            rt.services().prefs = &store;
            rt.services().analytics = &analytics;
            // The runtime calls the builder at each load, so the reload below gets a complete
            // scene as well.
            rt.scene().SetBuilder([](ink::Scene& s) { BuildGameScene(s, SharedContent()); });
            rt.scene().Load();
            rt.Step(GameHarness::kFrame);
            rt.Step(GameHarness::kFrame);
            rt.Step(GameHarness::kFrame);
            EXPECT_TRUE(GameManager::instance->toastObject->activeSelf());
            EXPECT_EQ(GameManager::instance->toastLabel->text, text);
            // A reload is not a new start of the game.
            rt.scene().RequestReload();
            // The frames carry out the reload and then give a repeated message ample time to
            // appear.
            for (int i = 0; i < 20; ++i) rt.Step(GameHarness::kFrame);
            // The instance is asked for again here, since the reload has replaced the manager that
            // showed the first message.
            EXPECT_FALSE(GameManager::instance->toastObject->activeSelf());
        }
        ResetGameStatics();
    }
}

TEST(DamagedStore, AStoreInGoodHealthSaysNothing)
{
    GameHarness game(SharedContent());
    game.Step(3);
    EXPECT_FALSE(game.gm().toastObject->activeSelf());
}

TEST(Reload, ADelayedCallThatFiresAfterAReloadReachesTheFreshScene)
{
    GameHarness game(SharedContent());
    const ScreenManager* before = ScreenManager::Current();
    ASSERT_EQ(before, &game.sm());
    // The way a delayed call that outlives a reload finds its screen controller: when it fires.
    ink::Tween::DelayedCall(0.5f, [] {
        // The call captures nothing: a pointer taken when it was scheduled would refer to the
        // controller of the scene that the reload destroyed. The null check covers a moment with
        // no scene in place.
        if (ScreenManager* sm = ScreenManager::Current()) sm->ShowOfflineMsg();
    });
    game.Reload();
    ASSERT_NE(ScreenManager::Current(), nullptr);
    // 0.6 seconds is just past the delay of 0.5, and all of it runs after the reload.
    game.Advance(0.6f);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::OfflineMsg);
    EXPECT_TRUE(Shown(game.sm().OfflineMsg));
    EXPECT_EQ(ScreenManager::Current(), &game.sm());
}

// The API level is the platform's answer, whatever it is; with no platform there is none.
TEST(PlatformLevel, TheSdkLevelIsWhatThePlatformReads)
{
    GameHarness game(SharedContent());
    for (int level : {21, 33, 35}) {
        ink::DesktopPlatform::Settings settings;
        settings.apiLevel = level;
        ink::RecordingPlatform platform(settings);
        game.rt().services().platform = &platform;
        EXPECT_EQ(game.sm().GetSDKLevel(), level);
        // The platform lives only for this pass of the loop, so the pointer to it must be cleared
        // before it goes out of scope.
        game.rt().services().platform = nullptr;
    }
    EXPECT_EQ(game.sm().GetSDKLevel(), 0);
}
