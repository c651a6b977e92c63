// The end of a tattoo through the real screens: the preview's sweep, rework, the end dialogue,
// the best stars and the total, replay and next client, and the unlock screen's pictures.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/platform/GameServices.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;
using ID = ScreenManager::ScreenID;

namespace {

const SceneContent& Real()
{
    return LoadSceneContent(inktest::ShippedPack());
}

// The first client with at least `families` requested families and no reference colouring.
int OrdinaryClientAsking(std::size_t families)
{
    // The list counts from 0 and clients from 1, so index 4 is returned as client 5. When no
    // client fits the result is -1, which the caller must check before using it.
    const auto& levels = Real().levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (!levels[i].HasReferenceTattoo && levels[i].MyShade.size() >= families)
            return static_cast<int>(i) + 1;
    return -1;
}

// The unlock screen's close button, once the screen has come up over the end dialogue.
void CloseUnlocks(GameHarness& game)
{
    // A failed ASSERT leaves only this helper, not the test that called it, so the test's later
    // checks still run and may fail as well.
    ASSERT_TRUE(game.gm().UnlocksScreen->activeSelf());
    game.TapUI(*game.gm().UnlocksScreen->Find("CloseButton"));
    ASSERT_FALSE(game.gm().UnlocksScreen->activeSelf());
}

// Plays client `level` to `stars` and presses finish.
void PlayTo(GameHarness& game, int level, int stars)
{
    game.OpenClient(level);
    // If the wanted rating cannot be reached, the helper returns here and finish is not pressed.
    // The message names the client and the rating, since later failures in the test would not show
    // the cause.
    ASSERT_TRUE(ColourForStars(game, stars)) << "client " << level << " cannot give " << stars;
    FinishJob(game);
}

int ShownStars(ScreenManager& sm)
{
    // A star counts from the moment it is switched on, even while it is still shrinking to its
    // final size.
    return static_cast<int>(
        std::count_if(sm.Stars.begin(), sm.Stars.end(), [](auto& s) { return s->activeSelf(); }));
}

std::vector<std::string>& Reported(GameHarness& game)
{
    return game.gm().AchM->ReportedAchievements;
}

bool WasReported(GameHarness& game, const char* id)
{
    auto& all = Reported(game);
    // The list holds strings, so the id is compared by its text and not by its address.
    return std::find(all.begin(), all.end(), id) != all.end();
}

}  // namespace

// Follows the whole ending in time order: the state right after finish, the dialogue's animation,
// the buttons, and last what was stored and reported. Every wait builds on the one before, so
// changing one moves all the later checks.
TEST(EndOfTattoo, ThreeStarsForTheFirstClient)
{
    GameHarness game(Real());
    PlayTo(game, 1, 3);
    ScreenManager& sm = game.sm();
    GameManager& gm = game.gm();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::EndGameScreen);
    EXPECT_TRUE(sm.EndGameScreen->activeSelf());
    EXPECT_FALSE(sm.PreviewScreen->activeSelf());
    EXPECT_FALSE(sm.BodyParts->activeSelf());
    EXPECT_FALSE(sm.DescriptionObject->activeSelf());
    EXPECT_EQ(sm.ProfilePic->document, gm.Levels.at(0).PhotoArt);

    // The dialogue pops in, the speech box fills, the reaction is typed; then the stars come one
    // every half second, each shrinking from 2.5 times its size.
    EXPECT_EQ(sm.EndGameDialogueBox->transform().localScale().x, 0);
    EXPECT_EQ(sm.ClientDialogue->text, "");
    game.Advance(0.5f);
    EXPECT_NEAR(sm.EndGameDialogueBox->transform().localScale().x, 1.0f, 0.01f);
    game.Advance(0.2f);
    EXPECT_GT(sm.ClientDialogueTextbox->fillAmount, 0.99f);
    // The reactions differ in length and so does the time to type them, so the loop waits for the
    // first star itself. The cap of 120 frames ends the wait if no star comes.
    int frames = 0;
    while (ShownStars(sm) == 0 && frames++ < 120) game.Step();
    const std::vector<std::string> happy = {"Amazing!!", "One of the best works!", "Sooo beautiful.",
                                            "Yay! Too good."};
    EXPECT_NE(std::find(happy.begin(), happy.end(), sm.ClientDialogue->text), happy.end())
        << sm.ClientDialogue->text;
    // This has to follow the loop directly: the star has only just appeared and is still near its
    // starting size.
    EXPECT_NEAR(sm.Stars[0]->transform().localScale().x, 2.5f, 0.1f);
    for (int more = 1; more < 3; ++more) {
        // The half second is split into 0.45 s and 0.05 s. Before the second part the count must
        // not have moved, and after it there must be exactly one star more, which pins the beat
        // from both sides.
        game.Advance(0.45f);
        EXPECT_EQ(ShownStars(sm), more) << "a star every half second";
        game.Advance(0.05f);
        EXPECT_EQ(ShownStars(sm), more + 1);
    }
    EXPECT_NEAR(sm.Stars[0]->transform().localScale().x, 1.0f, 0.01f);
    // The buttons wait for the stars and the comment, so the next-client button must still be
    // hidden with all three stars out.
    EXPECT_FALSE(sm.NextTattooButton->activeSelf());
    game.Advance(1.4f);  // half a second, the comment typed, then the buttons one by one
    EXPECT_EQ(sm.TattooComments->text, "Excellent Job!");
    for (auto& star : sm.Stars) EXPECT_NEAR(star->transform().localScale().x, 1.0f, 1e-3f);
    for (auto* b : {sm.ClientListButton.get(), sm.ResetTattooButton.get(), sm.NextTattooButton.get()}) {
        EXPECT_TRUE(b->activeSelf());
        EXPECT_NEAR(b->transform().localScale().x, 1.0f, 1e-3f);
    }
    EXPECT_TRUE(sm.NextTattooButton->GetComponent<ink::Button>()->interactable);

    // Stored: the best stars, the total, the next level, and the colouring (saved at the end).
    auto& prefs = game.prefs();
    // The star keys count from 0 and the level from 1: client 1 stores its stars under
    // Level0Stars, and finishing it moves CurrentLevel to 2.
    EXPECT_EQ(prefs.GetInt("Level0Stars"), 3);
    EXPECT_EQ(prefs.GetInt("TotalStars"), 3);
    EXPECT_EQ(prefs.GetInt("CurrentLevel"), 2);
    const std::string save = gm.ReturnResetTattooString();
    EXPECT_EQ(save, "CID1 C5 T3");
    // The saved colouring is a list separated by spaces, with one entry for each part of the
    // design and one more.
    EXPECT_EQ(SplitAtSpaces(prefs.GetString(save)).size(),
              static_cast<std::size_t>(gm.CurrentTattooTotalParts) + 1);
    EXPECT_TRUE(prefs.HasKey(save + "SL"));
    EXPECT_TRUE(WasReported(game, GPGSIds::achievement_first_happy_customer));
    EXPECT_TRUE(game.analytics().SentCount("LevelCompleted") == 1);
    EXPECT_TRUE(game.analytics().SentCount("Level1Exit") == 1);
}

// One star still ends with a full dialogue and is stored, but it opens nothing: the next button
// stays disabled and greyed, and no achievement is reported.
TEST(EndOfTattoo, FewerThanThreeStarsCloseTheNextClient)
{
    GameHarness game(Real());
    PlayTo(game, 1, 1);
    ScreenManager& sm = game.sm();
    game.Advance(4);
    EXPECT_EQ(ShownStars(sm), 1);
    EXPECT_EQ(sm.TattooComments->text, "Use the colors the client requested");
    const std::vector<std::string> meh = {"Okay..", "Thank you.. I guess", "Uh..", "Nice try."};
    EXPECT_NE(std::find(meh.begin(), meh.end(), sm.ClientDialogue->text), meh.end());
    EXPECT_FALSE(sm.NextTattooButton->GetComponent<ink::Button>()->interactable);
    EXPECT_EQ(sm.NextTattooIndicator->color, (ink::Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(game.prefs().GetInt("Level0Stars"), 1);
    EXPECT_EQ(game.prefs().GetInt("TotalStars"), 1);
    EXPECT_EQ(game.prefs().GetInt("CurrentLevel"), 1);  // the ladder waits for three stars
    EXPECT_FALSE(WasReported(game, GPGSIds::achievement_first_happy_customer));
}

// Three stars would normally raise the level, but with no client after the twentieth it must stay
// at 20 and not become 21. The button is checked right after finish, so it must be disabled before
// the animation reveals it.
TEST(EndOfTattoo, TheLastClientHasNoNextClient)
{
    GameHarness game(Real());
    game.prefs().SetInt("CurrentLevel", 20);
    PlayTo(game, 20, 3);
    EXPECT_FALSE(game.sm().NextTattooButton->GetComponent<ink::Button>()->interactable);
    EXPECT_EQ(game.prefs().GetInt("CurrentLevel"), 20);
}

// Best stars only grow, and the total follows the growth.
TEST(EndOfTattoo, BestStarsAndTheTotalOnlyGrow)
{
    // The cases play this client to one, two and three stars, so it has to ask for enough families
    // to allow each rating.
    const int level = OrdinaryClientAsking(3);
    ASSERT_GT(level, 0);
    const std::string key = "Level" + std::to_string(level - 1) + "Stars";
    struct Case
    {
        // The total grows by the gain over the stored best, not by the whole rating: with 1
        // stored, 14 in total and 3 played, it becomes 14 + 2 = 16.
        int stored, total, stars;
        int storedAfter, totalAfter;
        // Expected only where the total lands on 15 exactly; the case that jumps from 14 to 16
        // does not earn it.
        bool happy5th;
    } cases[] = {
        {0, 0, 2, 2, 2, false},    // a first result
        {2, 2, 3, 3, 3, false},    // better: one more
        {3, 3, 1, 3, 3, false},    // worse: nothing changes
        {2, 2, 2, 2, 2, false},    // the same: nothing changes
        {0, 12, 3, 3, 15, true},   // the total reaches 15
        {1, 14, 3, 3, 16, false},  // the total passes 15
    };
    for (const Case& c : cases) {
        // Each case gets its own harness, and its stored values are written before the client is
        // played, because the ending compares the new rating with them.
        GameHarness game(Real());
        game.prefs().SetInt("CurrentLevel", level);
        game.prefs().SetInt(key, c.stored);
        game.prefs().SetInt("TotalStars", c.total);
        PlayTo(game, level, c.stars);
        EXPECT_EQ(game.prefs().GetInt(key), c.storedAfter) << c.stored << " then " << c.stars;
        EXPECT_EQ(game.prefs().GetInt("TotalStars"), c.totalAfter) << c.stored << " then " << c.stars;
        EXPECT_EQ(WasReported(game, GPGSIds::achievement_happy_5th_customer), c.happy5th);
    }
}

TEST(EndOfTattoo, AClientMissingFromTheCatalogueStoresNothingAndTheDialogueStillEnds)
{
    GameHarness game(Real());
    game.OpenClient(1);
    ColourForStars(game, 3);
    game.TapUI(*game.sm().DoneButton2);
    // Changed only between done and finish: opening, colouring and the preview need the real
    // client, and just the rating should fail to find one.
    game.gm().CurrentClientID = 99;  // no client has this id: its index is -1
    game.TapUI(*game.sm().CompleteButton);
    game.Advance(4);
    ScreenManager& sm = game.sm();
    EXPECT_EQ(ShownStars(sm), 1);  // the rating failed: the lowest is shown, nothing stored
    EXPECT_TRUE(sm.ClientListButton->activeSelf());
    EXPECT_FALSE(game.prefs().HasKey("TotalStars"));
    // HasKey is asked instead of the value, so that even a stored zero would be noticed.
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(game.prefs().HasKey("Level" + std::to_string(i) + "Stars"));
}

// Starts the dialogue's routine directly, without playing a client, so that it can be given
// ratings and clip lists that ordinary play would not produce.
TEST(EndDialogue, StarsOutsideOneToThreeAndMissingSoundsStillEndWithTheButtons)
{
    auto clip = ink::AudioClip::FromWav(inktest::ShippedPack().Read("sounds/star_1.wav"), "star_1");
    struct Case
    {
        int stars;
        std::vector<ClipPtr> sounds;
        // The rating limited to the range 0 to 3: 7 shows three stars and -2 shows none. The
        // number of clips has no effect on it.
        int shown;
    } cases[] = {
        {3, {clip, clip, clip}, 3},
        {3, {clip}, 3},  // two stars without their clips
        {3, {}, 3},
        {7, {clip, clip, clip}, 3},  // never more than the three slots
        {0, {clip, clip, clip}, 0},
        {-2, {}, 0},
    };
    for (const Case& c : cases) {
        GameHarness game(Real());
        ScreenManager& sm = game.sm();
        game.gm().SoundM->StarNotifications = c.sounds;
        // No rating runs here to choose a reaction, so the text is set by hand. It must be there
        // before the routine starts, and it must read the same once the typing has ended.
        sm.ClientDialogue->text = "Good";
        sm.StartRoutine("AnimateEndGameDialogue", sm.AnimateEndGameDialogue(c.stars));
        game.Advance(4);
        EXPECT_EQ(ShownStars(sm), c.shown) << c.stars << " stars, " << c.sounds.size() << " clips";
        for (int j = 0; j < c.shown; ++j) EXPECT_NEAR(sm.Stars[j]->transform().localScale().x, 1.0f, 1e-3f);
        EXPECT_TRUE(sm.NextTattooButton->activeSelf());
        EXPECT_EQ(sm.ClientDialogue->text, "Good");
        EXPECT_NEAR(game.gm().SoundM->BackgroundSource->volume, 0.45f, 1e-6f);  // the music is back
    }
}

TEST(EndDialogue, ReactionsByRating)
{
    EXPECT_STREQ(ScreenManager::ReactionFor(3, 0), "Amazing!!");
    EXPECT_STREQ(ScreenManager::ReactionFor(3, 3), "Yay! Too good.");
    EXPECT_STREQ(ScreenManager::ReactionFor(2, 1), "Decent-ish");
    EXPECT_STREQ(ScreenManager::ReactionFor(1, 1), "Thank you.. I guess");
    // Each pair breaks one limit: ratings 0 and 4 lie outside 1 to 3, and variants 4 and -1 lie
    // outside 0 to 3. The answer is a null pointer, so callers must check it before using it as
    // text.
    for (auto [stars, variant] : {std::pair{0, 0}, {4, 0}, {2, 4}, {2, -1}})
        EXPECT_EQ(ScreenManager::ReactionFor(stars, variant), nullptr);
}

TEST(Preview, TheHandToolSweepsLeavingSevenSparklesAndReworkHidesThem)
{
    GameHarness game(Real());
    game.OpenClient(1);
    ColourForStars(game, 3);
    ScreenManager& sm = game.sm();
    GameManager& gm = game.gm();
    // Zoomed in and moved: done brings the body part back.
    gm.SM->BodyPartMapper->CurrentPart->SetLocalPosition({0.4f, -0.3f, 0});
    // The zoom and the shift give the done button something to undo; without them the checks on
    // scale and position below would pass even if it did nothing.
    sm.ZoomSlider->SetValue(1);
    game.TapUI(*sm.DoneButton2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PreviewScreen);
    EXPECT_EQ(sm.ZoomSlider->value(), 0);
    EXPECT_EQ(gm.BodyPart->localScale(), (ink::Vec3{1, 1, 1}));
    EXPECT_EQ(gm.SM->BodyPartMapper->CurrentPart->localPosition(), gm.bodyPartInitialLoc);
    EXPECT_FALSE(sm.ColorPallete->activeSelf());
    EXPECT_FALSE(sm.DoneButton2->activeSelf());
    EXPECT_FALSE(sm.DescriptionObject->activeSelf());
    EXPECT_TRUE(sm.StarsHolder->gameObject().activeSelf());
    EXPECT_TRUE(sm.HandFinishTool->gameObject().activeSelf());

    const ink::Rect b = gm.CurrentTattoo->gameObject().GetComponent<ink::Renderer>()->bounds();
    // Seven turning points cut the sweep into eight legs of 0.4 s, 3.2 s in all, and the extra 0.1
    // s lets the tool be hidden afterwards.
    game.Advance(8 * 0.4f + 0.1f);
    EXPECT_FALSE(sm.HandFinishTool->gameObject().activeSelf());
    ink::Transform& holder = *sm.StarsHolder;
    ASSERT_EQ(holder.childCount(), 7);
    // The turning points of the zig-zag, from the top down.
    const float ex = b.w / 2, ey = b.h / 2;
    // Turn k lies at height (0.75 - 0.25k) * ey, on the left for even k and on the right for odd
    // k. For k = 3 that is the right edge at height 0.
    const ink::Vec2 turns[7] = {{-ex, 0.75f * ey},  {ex, 0.5f * ey},  {-ex, 0.25f * ey}, {ex, 0},
                                {-ex, -0.25f * ey}, {ex, -0.5f * ey}, {-ex, -0.75f * ey}};
    for (int k = 0; k < 7; ++k) {
        const ink::Vec3 at = holder.GetChild(k).localPosition();
        EXPECT_NEAR(at.x, turns[k].x, 0.02f) << k;
        EXPECT_NEAR(at.y, turns[k].y, 0.02f) << k;
    }

    game.BackKey();  // rework
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ColoringScreen);
    EXPECT_TRUE(sm.ColorPallete->activeSelf());
    EXPECT_TRUE(sm.DoneButton2->activeSelf());
    EXPECT_TRUE(sm.DescriptionObject->activeSelf());
    EXPECT_FALSE(sm.PreviewScreen->activeSelf());
    // Rework switches the sparkles off but leaves them in the holder, so they can still be reached
    // by index here.
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(holder.GetChild(k).gameObject().activeSelf());
    game.Advance(3);
    EXPECT_FALSE(holder.gameObject().activeSelf());  // the sweep ends by hiding the holder
}

TEST(Replay, ConfirmedItReopensTheSameDesignUncolouredCancelledItReturns)
{
    GameHarness game(Real());
    PlayTo(game, 1, 3);
    game.Advance(4);
    CloseUnlocks(game);
    ScreenManager& sm = game.sm();
    game.TapUI(*sm.ResetTattooButton);
    game.Step();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::ResetScreen);
    EXPECT_TRUE(sm.ResetDialogue->activeSelf());
    game.BackKey();  // cancel: back on the end dialogue, where the back key still works
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::EndGameScreen);
    EXPECT_FALSE(sm.ResetDialogue->activeSelf());

    // The replay is asked for a second time, now by calling the handlers directly, since the
    // cancel above must have left everything ready for another try.
    sm.OnReplaySameTattoo();
    game.Step(2);
    // The key is read before the reset, because it is needed to check both what was erased and
    // which design is reopened.
    const std::string save = game.gm().ReturnResetTattooString();
    sm.OnReset();
    // This entry carries the choice across the scene reload. It must be gone once the client is
    // open again, or a later load would replay the design once more.
    EXPECT_EQ(game.prefs().GetString("TattooReset"), save);
    // The empty suffix stands for the colouring itself; the others are the entries saved beside it
    // under the same key.
    for (const char* suffix : {"", "MJ", "POSX", "POSY", "ROTZ", "SL"})
        EXPECT_FALSE(game.prefs().HasKey(save + suffix)) << suffix;
    EXPECT_EQ(game.analytics().SentCount("Reset"), 1);
    game.Step(2);  // the scene reloads and the replay intent opens the client again
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    // Fetched anew, because the reload has built the scene again.
    GameManager& gm = game.gm();
    EXPECT_EQ(gm.ReturnResetTattooString(), save);
    EXPECT_FALSE(game.prefs().HasKey("TattooReset"));
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i)
        EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[i]->GetColor("_Color"), gm.transColor)) << i;
}

TEST(NextClient, OpensTheNextClientAfterThreeStars)
{
    GameHarness game(Real());
    PlayTo(game, 1, 3);
    game.Advance(4);
    // The unlock screen lies over the end dialogue and has to be closed before a tap can reach the
    // next button.
    CloseUnlocks(game);
    game.TapUI(*game.sm().NextTattooButton);
    // The stored key is that of the design just finished, not of the one to open. The step to the
    // following client is made after the reload, which also removes the entry.
    EXPECT_EQ(game.prefs().GetString("GetNextLevel"), "CID1 C5 T3");
    game.Step(2);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    EXPECT_FALSE(game.prefs().HasKey("GetNextLevel"));
    // The list counts from 0, so index 1 is the second client.
    EXPECT_EQ(game.gm().SelectedClient, static_cast<int>(Real().levels.at(1).MyID));
    EXPECT_EQ(game.sm().NameText->text, Real().levels.at(1).Name);
}

TEST(UnlockScreen, APictureForEveryKeyThatNamesADesign)
{
    GameHarness game(Real());
    ScreenManager& sm = game.sm();
    ASSERT_EQ(sm.TattoosToUnlock.size(), 40u);
    ASSERT_GE(sm.TattooUnlockHolder.size(), 2u);
    // Pictures lie in groups of four: the index is (C - 1) * 4 + T, so C3 T2 gives 2 * 4 + 2 = 10,
    // C1 T0 gives 0 and C10 T3 gives 39, the last of the forty.
    sm.UnlockedTattoo("C3 T2", 0);
    EXPECT_EQ(sm.TattooUnlockHolder[0]->document, sm.TattoosToUnlock[10]);
    EXPECT_EQ(sm.TattoosToUnlock[10], Real().designs.at("C3 T2"));
    sm.UnlockedTattoo("C1 T0", 1);
    EXPECT_EQ(sm.TattooUnlockHolder[1]->document, sm.TattoosToUnlock[0]);
    sm.UnlockedTattoo("C10 T3", 1);
    EXPECT_EQ(sm.TattooUnlockHolder[1]->document, sm.TattoosToUnlock[39]);
    // Keys that name no design, and slots the screen does not have, change nothing.
    for (const char* bad : {"C11 T0", "C0 T1", "C3 T4", "C3T2", "", "C3 T2 X", "CC T", "C3 T-1", "Cx T1"}) {
        // Both numbers need their own limits. C3 T4 would work out as 12, which is the picture of
        // C4 T0, so checking only the final index would let it through; C11 T0 would give 40, one
        // past the end.
        sm.UnlockedTattoo(bad, 0);
        EXPECT_EQ(sm.TattooUnlockHolder[0]->document, sm.TattoosToUnlock[10]) << bad;
    }
    // One slot past the last and one before the first: the calls must return without touching a
    // holder.
    sm.UnlockedTattoo("C2 T1", static_cast<int>(sm.TattooUnlockHolder.size()));
    sm.UnlockedTattoo("C2 T1", -1);
    EXPECT_EQ(ScreenManager::UnlockPictureIndex("CC3 TT2"), 10);  // leading letters are skipped
}

TEST(EndOfTattoo, TheNewTotalGoesToTheLeaderboard)
{
    // The clock and the services are declared before the harness so that they outlive it: the
    // runtime is handed only a plain pointer to the services, and the services are built with a
    // reference to the clock.
    ink::ManualClock clock;
    std::unique_ptr<ink::LocalGameServices> services;
    GameHarness::Run run;
    // The services need the runtime's dispatcher, so they can only be made in this callback, once
    // the runtime exists.
    run.setup = [&](ink::Runtime& rt) {
        services = std::make_unique<ink::LocalGameServices>(
            ":memory:", rt.dispatcher(), clock, ink::LocalGameServices::Settings{.signedIn = true});
        rt.services().gameServices = services.get();
    };
    GameHarness game(Real(), run);
    // The leaderboard must get the new total and not the rating alone: 14 + 3 = 17.
    game.prefs().SetInt("TotalStars", 14);
    PlayTo(game, 1, 3);
    game.Step(2);  // reports are answered on a later frame
    EXPECT_EQ(services->BestScore(GPGSIds::leaderboard_global_tattoo_artists), 17);
}
