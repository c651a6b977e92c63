// Saved colourings: the two colour lists and the placement, restored when the design opens again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>
#include <optional>

#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/render/Offscreen.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;

namespace {
// Ten for whatever arguments it is called with, so the lists saved from this content have a length
// the tests can state as a plain number.
int TenParts(int, int)
{
    return 10;
}
}  // namespace

TEST(Saving, ListsHoldEveryPartAndReloadRestoresColoursFamiliesAndPlacement)
{
    GameHarness game(MakeContent(TenParts));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    for (int i = 0; i < 10; ++i) {
        // Two gaps inside the list: an uncoloured part must still take its place in the saved
        // text, or each later colour would move to another part on loading.
        if (i == 2 || i == 5) continue;
        // The colour, its family and its name are three separate statics that stand for the
        // palette's pick. Set all three before IfLegalColor, since the checks below look at each
        // of them.
        GameManager::CurrColor = ToColor(HexToColor32("FF6B1A"));
        GameManager::CurrMajorShade = MajorShades::Orange;
        GameManager::CurrColorSyntax = "Orange-5";
        gm.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
    }
    gm.CurrentTattoo->SetLocalPosition({0.5f, -0.25f, 1});
    // Angles come back in the range from 0 to 360, so -30 is stored and restored as 330.
    gm.CurrentTattoo->SetLocalRotation(-30);
    gm.CurrentTattoo->SetLocalScale({1.5f, 1.5f, 1});
    gm.OnSave();

    const std::string S = gm.ReturnResetTattooString();
    EXPECT_EQ(S, "CID1 C1 T0");
    const auto hex = SplitAtSpaces(game.prefs().GetString(S));
    const auto names = SplitAtSpaces(game.prefs().GetString(S + "MJ"));
    // Each of the ten entries is followed by a space, the last one too, so the split gives ten
    // entries and an empty eleventh.
    ASSERT_EQ(hex.size(), 11u);
    ASSERT_EQ(names.size(), 11u);
    EXPECT_EQ(hex[2], "000000");
    EXPECT_EQ(hex[5], "000000");
    EXPECT_EQ(hex[0], "FF6B1A");
    EXPECT_EQ(names[2], "none");
    EXPECT_EQ(names[0], "Orange-5");
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(S + "ROTZ"), 330.0f);
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(S + "SL"), 1.5f);
    EXPECT_EQ(gm.CurrentLevelString, "CID1");
    EXPECT_EQ(game.analytics().Names().back(), "Save");

    // Opening the design again restores it; uncoloured parts stay hidden until confirmation.
    GameManager::CurrMajorShade = MajorShades::Blue;
    // The family was switched to Blue first so that the two sources can be told apart: part 0 gets
    // Orange back from its stored name, while part 2, stored as "none", takes the current Blue.
    gm.OnTattooSelect(nullptr, 0, 0, false);
    EXPECT_FALSE(gm.CurrentTattooParts[2]->activeSelf());
    EXPECT_TRUE(gm.CurrentTattooParts[0]->activeSelf());
    EXPECT_EQ(ColorToHex(ToColor32(gm.CurrentTattooPartsRenderer[0]->GetColor("_Color"))), "FF6B1A");
    EXPECT_EQ(gm.CurrentTattooPartColorHandler[0]->AppliedMajorShade, MajorShades::Orange);
    EXPECT_EQ(gm.CurrentTattooPartColorHandler[2]->AppliedMajorShade, MajorShades::Blue);  // "none"
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localRotation(), 330.0f);
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localPosition().x, 0.5f);

    // A reset forgets it: the next load is uncoloured at the origin.
    gm.ResetTattoo(S);
    // Selecting the design again makes it load from the store, so what is checked is the stored
    // state and not what the scene still shows from before.
    gm.OnTattooSelect(nullptr, 0, 0, false);
    EXPECT_FALSE(game.prefs().HasKey(S + "POSX"));
    EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[0]->GetColor("_Color"), gm.transColor));
    EXPECT_EQ(gm.CurrentTattoo->localPosition(), (ink::Vec3{0, 0, 0}));
}

TEST(Saving, AListThatDoesNotFitTheDesignRestoresOnlyThePlacement)
{
    GameHarness game(MakeContent(TenParts));
    // Two entries split into three items where a ten-part design needs eleven. The position under
    // its own key is read independently of that.
    game.prefs().SetString("CID1 C1 T0", "FF0000 FF0000 ");
    game.prefs().SetFloat("CID1 C1 T0POSX", 0.75f);
    game.OpenClient(1);
    GameManager& gm = game.gm();
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localPosition().x, 0.75f);
    // An untouched part may be white or transColor here, and both are accepted. What counts is
    // that the red of the misfitting list did not reach the parts.
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[i]->GetColor("_Color"), {1, 1, 1, 1}) ||
                    ColorsEqual(gm.CurrentTattooPartsRenderer[i]->GetColor("_Color"), gm.transColor));
    EXPECT_FALSE(ColorsEqual(gm.CurrentTattooPartsRenderer[0]->GetColor("_Color"), {1, 0, 0, 1}));
}

// The largest design of the real content ("C10 T0", 192 parts), coloured part by part from the
// palette, saved and loaded back.
namespace {

const SceneContent& Real()
{
    return LoadSceneContent(inktest::ShippedPack());
}

constexpr int kLargestParts = 192;
// Clients and categories are counted from one in a key and designs from zero: client index 10
// gives "CID11", and category index 0 with design 0 gives "C1 T0".
const std::string kLargestKey = "CID11 C10 T0";

// Puts the largest design on its body part for client 11 and confirms the placement.
void OpenLargestDesign(GameHarness& game)
{
    game.OpenClientList();  // the play layer is shown from the list on
    GameManager& gm = game.gm();
    // The body part has to be loaded first because its transform is the holder that LoadCategories
    // puts the design on.
    ink::Transform& holder = gm.SM->BodyPartMapper->LoadBodyPart(LevelManager::BodyPart::MaleBack);
    gm.SM->LevelSelectScreen->SetActive(false);
    gm.LoadCategories(holder, 10, static_cast<int>(CategoryID::Tribal), 0);
    gm.SM->ConfirmPlacement();
    game.Step(3);
    game.TapUI(*gm.SM->OkButton);  // the colour request has been read
}

// What the player put on part i: every seventh part is left uncoloured, the others walk through
// the palette's families and shades.
struct PartColouring
{
    // For an uncoloured part the hex and name are the placeholders a save writes, so they compare
    // directly with the stored lists. Its family and shade mean nothing, and the checks take the
    // family from elsewhere.
    bool coloured;
    MajorShades family;
    int shade;
    std::string hex, name;
};
// The plan depends on the part index and the palette alone. Colouring and checking can therefore
// each work it out afresh, even in two different processes, with no table to pass between them.
PartColouring Planned(const GameManager& gm, int i)
{
    if (i % 7 == 3) return {false, MajorShades::Black, 0, "000000", "none"};
    const ColorManager& row = gm.Colors.at(i % gm.Colors.size());
    // The shade moves on every third part and wraps after thirty: part 29 gives 9, part 30 gives 0
    // again. Each palette row must have at least ten shades, or at() throws.
    const int shade = (i / 3) % 10;
    return {true, row.MajorShade, shade, ColorToHex(ToColor32(row.MinorShades.at(shade))),
            ColorName(row.MajorShade, shade)};
}

// Uncoloured parts are skipped, not painted with a placeholder. The statics are left at the last
// coloured part's pick, so a test that depends on CurrMajorShade during a load must set it again
// first.
void ColourAsPlanned(GameManager& gm)
{
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i) {
        PartColouring p = Planned(gm, i);
        if (!p.coloured) continue;
        GameManager::CurrColor = gm.Colors.at(i % gm.Colors.size()).MinorShades.at(p.shade);
        GameManager::CurrMajorShade = p.family;
        GameManager::CurrColorSyntax = p.name;
        gm.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
    }
}

// The text has six digits and leaves out alpha, so a transparent uncoloured part reads "000000"
// just like a black one. Checks that must tell them apart also look at transColor or at whether
// the part is active.
std::string PartHex(GameManager& gm, int i)
{
    return ColorToHex(ToColor32(gm.CurrentTattooPartsRenderer.at(i)->GetColor("_Color")));
}

}  // namespace

TEST(Saving, LargestDesignRoundTripStoresEveryEntryAndRestoresIt)
{
    GameHarness game(Real());
    OpenLargestDesign(game);
    GameManager& gm = game.gm();
    // An assertion that stops the test, because the loops below index the handlers and lists up to
    // this count.
    ASSERT_EQ(gm.CurrentTattooTotalParts, kLargestParts);
    ColourAsPlanned(gm);
    gm.CurrentTattoo->SetLocalPosition({0.75f, -1.25f, 1});
    gm.CurrentTattoo->SetLocalRotation(-30);
    gm.CurrentTattoo->SetLocalScale({1.4f, 1.4f, 1});

    // Ctrl+S on the keyboard is the save button.
    ink::Input::Of(game.rt()).PushKeyDown('s', ink::kCtrl);
    // The key press is queued and handled in the next frame. One step is enough to save, and short
    // enough that the notice still shows its first text.
    game.Step();
    EXPECT_TRUE(gm.SM->SaveNotification->activeSelf());
    EXPECT_EQ(gm.SM->SaveText->text, "Saving...");

    EXPECT_EQ(gm.ReturnResetTattooString(), kLargestKey);
    const std::string hexText = game.prefs().GetString(kLargestKey);
    const std::string nameText = game.prefs().GetString(kLargestKey + "MJ");
    // Calling back() on an empty string is undefined, so the test must stop here if nothing was
    // stored.
    ASSERT_FALSE(hexText.empty());
    EXPECT_EQ(hexText.back(), ' ');
    EXPECT_EQ(nameText.back(), ' ');
    const auto hex = SplitAtSpaces(hexText);
    const auto names = SplitAtSpaces(nameText);
    ASSERT_EQ(hex.size(), kLargestParts + 1u);
    ASSERT_EQ(names.size(), kLargestParts + 1u);
    EXPECT_EQ(hex.back(), "");
    for (int i = 0; i < kLargestParts; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_EQ(hex[i], Planned(gm, i).hex);
        EXPECT_EQ(names[i], Planned(gm, i).name);
    }
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(kLargestKey + "POSX"), 0.75f);
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(kLargestKey + "POSY"), -1.25f);
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(kLargestKey + "ROTZ"), 330.0f);
    EXPECT_FLOAT_EQ(game.prefs().GetFloat(kLargestKey + "SL"), 1.4f);

    // The notice fills its bar, says so, and goes.
    game.Advance(1.0f);
    EXPECT_EQ(gm.SM->SaveText->text, "Save Successful");
    EXPECT_NEAR(gm.SM->SaveProgress->fillAmount, 1.0f, 1e-4f);
    game.Advance(0.5f);
    EXPECT_FALSE(gm.SM->SaveNotification->activeSelf());

    // Putting the design on the body part again restores every part and the placement.
    GameManager::CurrMajorShade = MajorShades::Blue;
    // With Blue as the current family, a part whose name is "none" must come back as Blue, and a
    // coloured one with the family named in the list.
    gm.OnTattooSelect(nullptr, static_cast<int>(CategoryID::Tribal), 0, false);
    ASSERT_EQ(gm.CurrentTattooTotalParts, kLargestParts);
    for (int i = 0; i < kLargestParts; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        PartColouring p = Planned(gm, i);
        EXPECT_EQ(PartHex(gm, i), p.hex);
        EXPECT_EQ(gm.CurrentTattooParts[i]->activeSelf(), p.coloured);
        EXPECT_EQ(gm.CurrentTattooPartColorHandler[i]->MyColorSyntax, p.name);
        EXPECT_EQ(gm.CurrentTattooPartColorHandler[i]->AppliedMajorShade,
                  p.coloured ? p.family : MajorShades::Blue);
    }
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localRotation(), 330.0f);
    EXPECT_EQ(gm.CurrentTattoo->localPosition(), (ink::Vec3{0.75f, -1.25f, 1}));
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localScale().x, 1.4f);

    // Saved again unchanged, the stored text is the same.
    gm.OnSave();
    // This catches drift in the round trip: colours go from hex to floats and back, and hidden
    // parts must again write their placeholders.
    EXPECT_EQ(game.prefs().GetString(kLargestKey), hexText);
    EXPECT_EQ(game.prefs().GetString(kLargestKey + "MJ"), nameText);
}

TEST(Saving, StoredListsThatDoNotFitOrDoNotParseLoadWhatTheyCan)
{
    GameHarness game(Real());
    OpenLargestDesign(game);
    GameManager& gm = game.gm();
    ASSERT_EQ(gm.CurrentTattooTotalParts, kLargestParts);
    ColourAsPlanned(gm);
    gm.CurrentTattoo->SetLocalPosition({0.5f, 0.25f, 1});
    gm.OnSave();
    const std::string hexText = game.prefs().GetString(kLargestKey);
    const std::string nameText = game.prefs().GetString(kLargestKey + "MJ");
    auto hex = SplitAtSpaces(hexText);
    auto names = SplitAtSpaces(nameText);
    // Writes the items from "from" up to but not including "to", each with its trailing space.
    // join(hex, 0, 192) therefore rebuilds the saved text exactly and leaves out the empty last
    // item.
    auto join = [](std::vector<std::string> items, int from, int to) {
        std::string out;
        for (int i = from; i < to; ++i) out += items.at(i) + " ";
        return out;
    };
    std::vector<std::string> broken = hex;
    // Three ways for an entry to be unreadable: wrong letters, too few digits and nothing at all.
    // The empty one leaves two spaces in a row and still counts as an item, so the list keeps its
    // length. Parts 5 to 7 are all coloured in the plan.
    broken[5] = "ZZZZZZ";
    broken[6] = "12";
    broken[7] = "";

    enum class Expect { Nothing, AsSaved };
    // A colour list must split into exactly 193 items. One entry short gives 192, one entry long
    // gives 194, and a lost trailing space gives 192 again, so all three are refused whole. The
    // name list is judged apart: a short or missing one does not hold back the colours.
    struct Case
    {
        const char* what;
        std::string hexList;
        std::optional<std::string> nameList;  // nullopt: no name list stored
        Expect colours;
    } cases[] = {
        {"one entry short", join(hex, 0, kLargestParts - 1), nameText, Expect::Nothing},
        {"one entry long", hexText + "FF0000 ", nameText, Expect::Nothing},
        {"no trailing space", hexText.substr(0, hexText.size() - 1), nameText, Expect::Nothing},
        {"entries that do not parse", join(broken, 0, kLargestParts), nameText, Expect::AsSaved},
        {"names one short", hexText, join(names, 0, kLargestParts - 1), Expect::AsSaved},
        {"no names", hexText, std::nullopt, Expect::AsSaved},
    };
    // The cases share one game, so each sets or deletes both keys before loading and nothing is
    // left over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game.prefs().SetString(kLargestKey, c.hexList);
        if (c.nameList)
            game.prefs().SetString(kLargestKey + "MJ", *c.nameList);
        else
            game.prefs().DeleteKey(kLargestKey + "MJ");
        GameManager::CurrMajorShade = MajorShades::Green;
        ink::LogCapture log;
        gm.OnTattooSelect(nullptr, static_cast<int>(CategoryID::Tribal), 0, false);
        // The message is evaluated only when the check fails, and then the list has an entry for
        // front() to return.
        EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
        ASSERT_EQ(gm.CurrentTattooTotalParts, kLargestParts);
        EXPECT_EQ(gm.CurrentTattoo->localPosition(), (ink::Vec3{0.5f, 0.25f, 1}));  // the placement always
        // The split has one item more than there are names. The short list gives 192 - 1 = 191, so
        // just the last part goes without a name; with no list stored, no part has one.
        const int named = c.nameList ? static_cast<int>(SplitAtSpaces(*c.nameList).size()) - 1 : 0;
        for (int i = 0; i < kLargestParts; ++i) {
            SCOPED_TRACE("part " + std::to_string(i));
            const PartColouring p = Planned(gm, i);
            ColorPartHandler& h = *gm.CurrentTattooPartColorHandler[i];
            if (c.colours == Expect::Nothing) {
                EXPECT_EQ(PartHex(gm, i), "000000");
                EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[i]->GetColor("_Color"), gm.transColor));
                EXPECT_EQ(h.MyColorSyntax, "");
                continue;
            }
            // Of the cases that get this far, just the one with broken entries has a colour list
            // that differs from the saved text. The lists of the wrong length have already left
            // the loop above.
            const bool unreadable = c.hexList != hexText && i >= 5 && i <= 7;
            EXPECT_EQ(PartHex(gm, i), unreadable ? "808080" : p.hex);  // mid grey for what does not parse
            if (i < named) {
                EXPECT_EQ(h.MyColorSyntax, p.name);
                EXPECT_EQ(h.AppliedMajorShade, p.coloured ? p.family : MajorShades::Green);
            } else {
                EXPECT_EQ(h.MyColorSyntax, "");
                EXPECT_EQ(h.AppliedMajorShade, MajorShades::Green);  // the palette's family, as "none"
            }
        }
    }
}

TEST(Saving, FreestyleKeepsOnlyTheListsAndAPlacementThatIsNotANumberLoadsAsZero)
{
    GameHarness game(Real());
    GameManager& gm = game.gm();
    {
        // The count of keys is compared after the failed save, which shows that no key was added
        // under any name.
        const std::size_t keys = game.prefs().size();
        ink::LogCapture log;
        gm.OnSave();  // nothing on the body part yet: nothing stored, nothing announced
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_EQ(game.prefs().size(), keys);
    }
    EXPECT_FALSE(gm.SM->SaveNotification->activeSelf());

    OpenLargestDesign(game);
    ColourAsPlanned(gm);
    // The flag is static and outlives the save, so it is put back below before the client's design
    // is saved again.
    ScreenManager::IsFreestyle = true;
    gm.OnSave();
    EXPECT_EQ(gm.CurrentLevelString, "FS");
    EXPECT_EQ(SplitAtSpaces(game.prefs().GetString("FS C10 T0")).size(), kLargestParts + 1u);
    EXPECT_TRUE(game.prefs().HasKey("FS C10 T0MJ"));
    EXPECT_FALSE(game.prefs().HasKey("FS C10 T0POSX"));
    EXPECT_FALSE(game.prefs().HasKey("FS C10 T0ROTZ"));
    ScreenManager::IsFreestyle = false;

    // Index 10 is the client written as "CID11", so the next save goes under kLargestKey, where
    // the two values are then overwritten.
    gm.SelectedClient = 10;
    gm.CurrentTattoo->SetLocalPosition({0.5f, 0.25f, 1});
    gm.OnSave();
    game.prefs().SetFloat(kLargestKey + "POSX", std::numeric_limits<float>::infinity());
    game.prefs().SetFloat(kLargestKey + "ROTZ", std::numeric_limits<float>::quiet_NaN());
    ink::LogCapture log;
    gm.OnTattooSelect(nullptr, static_cast<int>(CategoryID::Tribal), 0, false);
    // Each placement value is judged by itself: the infinite x becomes 0 while the y of 0.25
    // stays, and the colours load as well.
    EXPECT_EQ(gm.CurrentTattoo->localPosition(), (ink::Vec3{0, 0.25f, 1}));
    EXPECT_EQ(gm.CurrentTattoo->localRotation(), 0.0f);
    EXPECT_EQ(PartHex(gm, 0), Planned(gm, 0).hex);
}

TEST(Saving, AColouringIsKeptWhenTheGameIsKilledRightAfterTheSaveNotificationShows)
{
    ink::testing::TempFolder folder;
    const auto file = ink::SqlitePreferenceStore::FileIn(folder.path());
    const SceneContent& content = Real();  // loaded before the fork, once
    // The child sends one byte once the save button has been handled, and the parent's read blocks
    // until then. This fixes the moment of the kill without any waiting by time.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // Opened after the fork, in the process that uses it: an SQLite connection must not be
        // carried across a fork.
        ink::SqlitePreferenceStore store(file);
        GameHarness game(content, false, ink::Runtime::kCanvasReference, &store);
        game.OpenClient(1);
        GameManager& gm = game.gm();
        ColourAsPlanned(gm);
        gm.CurrentTattoo->SetLocalPosition({0.4f, -0.3f, 1});
        gm.CurrentTattoo->SetLocalRotation(-45);
        game.TapUI(*gm.SM->SaveButton);  // the player's save button, through the real input path
        char shown = gm.SM->SaveNotification->activeSelf() ? 1 : 0;
        // _exit ends the child without running destructors or exit handlers, and its normal exit
        // then fails the parent's check for SIGKILL.
        if (write(ready[1], &shown, 1) != 1) _exit(3);
        for (;;) pause();  // killed here: nothing is closed, no destructor runs
    }
    // The parent must close its own copy of the write end. Otherwise a child that dies before
    // writing would leave the read below waiting for ever instead of returning 0.
    close(ready[1]);
    char shown = 0;
    ASSERT_EQ(read(ready[0], &shown, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Waiting until the child is gone also means that it holds no lock on the database when the
    // parent opens the file.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_EQ(shown, 1);

    ink::SqlitePreferenceStore store(file);
    ASSERT_TRUE(store.status().ok());
    GameHarness game(content, false, ink::Runtime::kCanvasReference, &store);
    game.OpenClient(1);
    GameManager& gm = game.gm();
    // With no parts the loop would check nothing and the test would pass without proving anything.
    ASSERT_GT(gm.CurrentTattooTotalParts, 0);
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        EXPECT_EQ(PartHex(gm, i), Planned(gm, i).hex);
        EXPECT_EQ(gm.CurrentTattooPartColorHandler[i]->MyColorSyntax, Planned(gm, i).name);
    }
    EXPECT_EQ(gm.CurrentTattoo->localPosition(), (ink::Vec3{0.4f, -0.3f, 1}));
    EXPECT_FLOAT_EQ(gm.CurrentTattoo->localRotation(), 315.0f);
}

namespace {

// Kills its process at the n-th commit it is told of: before the commit is written (Writing) or
// once it is durable (Done).
struct KillAtCommit : ink::StoreObserver
{
    // Zero switches a trigger off: the counters are raised before they are compared, so the first
    // value compared is 1. Counting starts when the observer is set on the store.
    int atWriting = 0, atDone = 0;
    int writings = 0, dones = 0;
    void Writing(const ink::StoreCommit&) override
    {
        if (++writings == atWriting) raise(SIGKILL);
    }
    void Done(const ink::StoreCommit&, bool) override
    {
        if (++dones == atDone) raise(SIGKILL);
    }
};

// One saved colouring of the ten-part design: every part one colour, and a placement.
struct Generation
{
    const char* hex;
    const char* name;
    float x, y, rotation, scale;
};
// The two differ in every field, so each stored key shows which save it came from. The numbers are
// exact in binary and the angles lie between 0 and 360, so they can be compared with == after a
// round trip.
constexpr Generation kOld{"FF6B1A", "Orange-5", 0.5f, 0.25f, 30, 1.5f};
constexpr Generation kNew{"1A6BFF", "Blue-5", -0.5f, -0.25f, 60, 1.25f};

// All parts get the same entry, so the list to expect in the store is that entry repeated ten
// times.
void ColourAndPlace(GameManager& gm, const Generation& g)
{
    GameManager::CurrColor = ToColor(HexToColor32(g.hex));
    GameManager::CurrColorSyntax = g.name;
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i)
        gm.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
    gm.CurrentTattoo->SetLocalPosition({g.x, g.y, 1});
    gm.CurrentTattoo->SetLocalRotation(g.rotation);
    gm.CurrentTattoo->SetLocalScale({g.scale, g.scale, 1});
}

// Which generation each of the six keys of "CID1 C1 T0" holds: 'o' old, 'n' new, '?' neither.
std::string GenerationsStored(const ink::PreferenceStore& store)
{
    const std::string S = "CID1 C1 T0";
    auto list = [](const std::string& entry) {
        std::string text;
        for (int i = 0; i < 10; ++i) text += entry + " ";
        return text;
    };
    std::string found;
    // Adds one letter per key, in the order colours, names, x, y, rotation, scale. A save split
    // into lists first and placement later could be caught as "nnoooo".
    auto pick = [&](bool old, bool fresh) { found += old ? 'o' : fresh ? 'n' : '?'; };
    pick(store.GetString(S) == list(kOld.hex), store.GetString(S) == list(kNew.hex));
    pick(store.GetString(S + "MJ") == list(kOld.name), store.GetString(S + "MJ") == list(kNew.name));
    const float x = store.GetFloat(S + "POSX"), y = store.GetFloat(S + "POSY");
    const float rotation = store.GetFloat(S + "ROTZ"), scale = store.GetFloat(S + "SL");
    pick(x == kOld.x, x == kNew.x);
    pick(y == kOld.y, y == kNew.y);
    pick(rotation == kOld.rotation, rotation == kNew.rotation);
    pick(scale == kOld.scale, scale == kNew.scale);
    return found;
}

}  // namespace

TEST(Saving, AKillDuringASaveKeepsTheOldColouringOrTheNewOneWhole)
{
    const SceneContent content = MakeContent(TenParts);  // made before the fork, once
    struct Case
    {
        const char* when;
        int atWriting, atDone;
        const char* stored;
    };
    // The second case finds all six keys new after a single commit, which shows that the save is
    // one commit. In the third case the observer then has no second commit to act on, and the
    // raise after the save ends the child.
    const Case cases[] = {
        {"before the save's first commit is written", 1, 0, "oooooo"},
        {"once the save's first commit is durable", 0, 1, "nnnnnn"},
        {"once a second commit of the save would be durable", 0, 2, "nnnnnn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        ink::testing::TempFolder folder;
        const auto file = ink::SqlitePreferenceStore::FileIn(folder.path());
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ink::SqlitePreferenceStore store(file);
            GameHarness game(content, false, ink::Runtime::kCanvasReference, &store);
            game.OpenClient(1);
            GameManager& gm = game.gm();
            ColourAndPlace(gm, kOld);
            // The old colouring is saved before the observer is set, so its commits are not
            // counted and the first one counted belongs to the second save.
            gm.OnSave();
            ColourAndPlace(gm, kNew);
            KillAtCommit killer;
            killer.atWriting = c.atWriting;
            killer.atDone = c.atDone;
            store.SetObserver(&killer);
            gm.OnSave();
            // This also keeps the child from running on into the parent's checks and the remaining
            // cases.
            raise(SIGKILL);  // the save is over: killed all the same
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
        ink::SqlitePreferenceStore store(file);
        ASSERT_TRUE(store.status().ok());
        EXPECT_EQ(GenerationsStored(store), c.stored);
    }
}

TEST(Saving, SaveButtonAndNotificationAreDrawnOnTheColouringScreen)
{
    // The screen has the same size as the offscreen target below, so a position from
    // CanvasToScreen can be used directly as a pixel.
    GameHarness game(Real(), false, {540, 960});
    game.OpenClient(1);
    GameManager& gm = game.gm();
    game.TapUI(*gm.SM->SaveButton);
    // The notice needs about a second to fill its bar, so 0.4 seconds leaves it partly filled,
    // with both gold and bare track to sample.
    game.Advance(0.4f);
    ink::OffscreenTarget target(540, 960);
    target.context().DrawScene(game.rt());
    ASSERT_TRUE(target.SavePng(std::string(INK_TEST_BINARY_DIR) + "/save_notification.png"));
    // Corners 0 and 2 are opposite, so half their sum is the element's centre. The offset is added
    // in canvas units, before the conversion to pixels.
    auto pixelAt = [&](ink::SceneObject& element, ink::Vec2 offset) {
        auto c = element.GetComponent<ink::UIRect>()->WorldCorners();
        ink::Vec2 s = game.rt().CanvasToScreen((c[0] + c[2]) * 0.5f + offset);
        return target.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    // The bar is filled from the left: gold there, the bare track at the right end.
    ink::SceneObject& bar = gm.SM->SaveProgress->gameObject();
    // Checked before the pixels: a bar that is nearly empty or nearly full would make one of the
    // two samples meaningless.
    EXPECT_GT(gm.SM->SaveProgress->fillAmount, 0.2f);
    EXPECT_LT(gm.SM->SaveProgress->fillAmount, 0.8f);
    ink::Color left = pixelAt(bar, {-220, 0}), right = pixelAt(bar, {220, 0});
    EXPECT_GT(left.r, 0.9f);
    // Gold is told by red far above blue, while on the bare track the two lie close together.
    EXPECT_GT(left.r - left.b, 0.5f);
    EXPECT_LT(right.r - right.b, 0.3f);
    ink::Color save = pixelAt(*gm.SM->SaveButton, {-60, 35});
    EXPECT_GT(save.r, 0.9f);
    EXPECT_GT(save.g, 0.9f);
}
