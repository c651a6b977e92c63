// Star rating for ordinary and reference clients, and the reference copy.
#include <gtest/gtest.h>

#include "game/Content/ReferenceTable.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

// Designs sized like the reference table says; others get 20 parts.
int TableSized(int category, int index)
{
    const auto& table = ReferenceTable();
    auto it = table.find(TattooKey(CategoryCode(category), index));
    if (it == table.end()) return 20;
    const std::string& hex = it->second.hex;
    int n = static_cast<int>(SplitAtSpaces(hex).size());
    // A text that ends in a space splits into one extra entry at the end: 20 colours with a
    // closing space give 21 pieces, so 20 is returned.
    return !hex.empty() && hex.back() == ' ' ? n - 1 : n;
}

// Changes only levels[0], which the tests then open as client 1; the other levels stay as
// MakeContent built them.
SceneContent ClientOne(CategoryID category, int index, bool reference, std::vector<MajorShades> shades)
{
    SceneContent c = MakeContent(TableSized);
    c.levels[0].PreferredCategory = category;
    c.levels[0].PreferredTattooIndex = index;
    c.levels[0].HasReferenceTattoo = reference;
    c.levels[0].MyShade = std::move(shades);
    return c;
}

// The chosen colour lives in three static members, so all three are set before the part's handler
// applies it. Name and colour both use shade index 4 and so describe the same shade. The family's
// enum value is the index into Colors, which ties the palette's order to the enum. The choice
// stays set after the call.
void Paint(GameManager& gm, int part, MajorShades family)
{
    GameManager::CurrMajorShade = family;
    GameManager::CurrColorSyntax = ColorName(family, 4);
    GameManager::CurrColor = gm.Colors.at(static_cast<int>(family)).MinorShades.at(4);
    gm.CurrentTattooPartColorHandler.at(part)->IfLegalColor(true);
}

// Entry i belongs to part i. Names that end in a space would add one more entry, so callers loop
// over the part count and not over the size of the result.
std::vector<std::string> ReferenceFamilies(const std::string& key)
{
    std::vector<std::string> out;
    for (const auto& name : SplitAtSpaces(ReferenceTable().at(key).names))
        out.emplace_back(FamilyOfColorName(name));
    return out;
}

int StarEvents(GameHarness& g, const char* name)
{
    int n = 0;
    for (const auto& e : g.analytics().events()) n += e.name == name;
    return n;
}

}  // namespace

// The expected stars fit the share of requested entries found on the tattoo, times three, rounded
// down and never under one. One of two gives 1.5, so 1 star; three of four give 2.25, so 2; none
// of one gives 0, raised to 1.
TEST(Rating, OrdinaryClientCountsRequestedFamiliesUsedAnywhere)
{
    struct Case
    {
        std::vector<MajorShades> asked;
        std::vector<MajorShades> used;
        int stars;
    };
    using M = MajorShades;
    const Case cases[] = {
        {{M::Red}, {M::Red}, 3},
        {{M::Red}, {M::Blue}, 1},
        {{M::Black}, {M::Blue}, 3},  // an uncoloured part still carries Black
        {{M::Red, M::Blue}, {M::Red}, 1},
        {{M::Red, M::Blue, M::Green}, {M::Red, M::Green}, 2},
        {{M::Red, M::Blue, M::Green, M::Pink}, {M::Red, M::Blue, M::Pink}, 2},
        {{M::Red, M::Red}, {M::Red}, 3},  // duplicates count separately
        {{}, {M::Red}, 1},                // nothing asked: 0 / 0
    };
    for (const auto& c : cases) {
        // Each case gets its own game, because leftover paint would add families and earlier star
        // events would spoil the count of one.
        GameHarness game(ClientOne(CategoryID::Animals, 1, false, c.asked));
        game.OpenClient(1);
        GameManager& gm = game.gm();
        for (std::size_t i = 0; i < c.used.size(); ++i) Paint(gm, static_cast<int>(i), c.used[i]);
        // Rating also sets the comment text and reports a star event, so it is called once and its
        // result kept for the checks below.
        const int stars = gm.RetrieveStarsForTattoo();
        EXPECT_EQ(stars, c.stars) << c.asked.size() << " asked, " << c.used.size() << " used";
        EXPECT_EQ(game.sm().TattooComments->text,
                  stars == 3 ? "Excellent Job!" : "Use the colors the client requested");
        EXPECT_EQ(StarEvents(game, ("Level" + std::to_string(stars) + "Stars").c_str()), 1);
    }
}

// The match counts sit on both sides of each star boundary. With three matches granted for free,
// 17 of 20 give (17 + 3) / 20 * 3 = 3, 16 give 2.85, 11 give 2.1 and 10 give 1.95, each rounded
// down. The client also asks for Red, but the expected stars depend on the matches alone.
TEST(Rating, ReferenceClientCountsMatchingColourableParts)
{
    const std::string key = "C6 T3";
    ASSERT_TRUE(ReferenceTable().count(key));
    const auto families = ReferenceFamilies(key);
    for (int matches : {20, 17, 16, 11, 10}) {
        GameHarness game(ClientOne(CategoryID::Hearts, 3, true, {MajorShades::Red}));
        game.OpenClient(1);
        GameManager& gm = game.gm();
        ASSERT_EQ(gm.CurrentTattooTotalParts, 20);
        ASSERT_TRUE(gm.ReferenceTattoo);
        for (int i = 0; i < 20; ++i) {
            MajorShades want = MajorShadeFromName(families[i]).value_or(MajorShades::Black);
            // The wrong colour must differ from the wanted one for every part, so a part that
            // wants Pink gets Purple instead.
            MajorShades other = want == MajorShades::Pink ? MajorShades::Purple : MajorShades::Pink;
            Paint(gm, i, i < matches ? want : other);
        }
        const int expected = matches >= 17 ? 3 : matches >= 11 ? 2 : 1;
        EXPECT_EQ(gm.RetrieveStarsForTattoo(), expected) << matches;
        EXPECT_EQ(game.sm().TattooComments->text,
                  expected == 3 ? "Excellent Job!" : "Use the colors the client requested");
    }
}

TEST(Rating, PartsOutsideTheAreaAndSmallAreasStayWithinThreeStars)
{
    const auto families = ReferenceFamilies("C6 T3");
    GameHarness game(ClientOne(CategoryID::Hearts, 3, true, {}));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    for (int i = 0; i < 20; ++i) Paint(gm, i, MajorShadeFromName(families[i]).value_or(MajorShades::Black));
    // Four mismatching parts outside the area do not count.
    for (int i = 0; i < 4; ++i) {
        // The comparison is with an optional: a name without a palette family equals no shade, so
        // that part gets Pink.
        Paint(gm, i,
              MajorShades::Pink == MajorShadeFromName(families[i]) ? MajorShades::Blue : MajorShades::Pink);
        gm.CurrentTattooPartColorHandler[i]->IsColorable = false;
    }
    // Sixteen parts still count and all match: (16 + 3) / 16 * 3 is about 3.6, shown as 3. If the
    // four others stayed in the total, 19 / 20 * 3 = 2.85 would give only 2.
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 3);
    // Five colourable parts, all matching: (5 + 3) / 5 * 3 = 4.8, shown as 3.
    for (int i = 0; i < 15; ++i) gm.CurrentTattooPartColorHandler[i]->IsColorable = false;
    // Parts 15 to 19 are the five left. The four repainted ones are among those switched off, so
    // no mismatch remains.
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 3);
    // No colourable part at all: an infinite score, also 3.
    for (auto& h : gm.CurrentTattooPartColorHandler) h->IsColorable = false;
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 3);
}

TEST(Rating, ReferenceGameWithoutReferenceDataIsRatedLikeAnOrdinaryClient)
{
    // "C4 T0" has no entry in the table.
    ASSERT_FALSE(ReferenceTable().count("C4 T0"));
    GameHarness game(ClientOne(CategoryID::Fantasy, 0, true, {MajorShades::Green}));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    // One part is enough here, since an ordinary rating looks for the requested family anywhere on
    // the tattoo: one of one gives 3.
    Paint(gm, 3, MajorShades::Green);
    // Capturing starts after the client is open, so the message has to come from the rating
    // itself.
    ink::LogCapture log;
    EXPECT_EQ(gm.RetrieveStarsForTattoo(), 3);
    EXPECT_TRUE(log.Contains("no usable reference colouring"));
    // The default "unset" would show up if the key had not been stored at all.
    EXPECT_EQ(game.prefs().GetString("C4 T0REF", "unset"), "");
}

TEST(Reference, CopyIsPaintedFromTheTableAndShownWhilePressed)
{
    const std::string key = "C6 T3";
    GameHarness game(ClientOne(CategoryID::Hearts, 3, true, {}));
    game.OpenClient(1);
    GameManager& gm = game.gm();
    EXPECT_EQ(game.prefs().GetString(key + "REF"), ReferenceTable().at(key).hex);
    EXPECT_EQ(game.prefs().GetString(key + "REFMJ"), ReferenceTable().at(key).names);
    ink::SceneObject& copy = gm.ReferenceTattoo->gameObject();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(gm.CurrentTattooParent->gameObject().childCount(), 2);
    game.Step();
    const auto hex = SplitAtSpaces(ReferenceTable().at(key).hex);
    const auto names = SplitAtSpaces(ReferenceTable().at(key).names);
    for (int i = 0; i < 20; ++i) {
        ink::SceneObject& part = copy.GetChild(i);
        EXPECT_EQ(part.GetComponent<ink::Collider>(), nullptr) << "the copy never takes touches";
        // Going through 8-bit channels lets the rendered colour be compared with the table's hex
        // text exactly.
        Color32 c = ToColor32(part.GetComponent<ink::Renderer>()->GetColor("_Color"));
        EXPECT_EQ(ColorToHex(c), hex[i]) << i;
        EXPECT_EQ(part.GetComponent<ColorPartHandler>()->MyColorSyntax, names[i]);
    }
    EXPECT_TRUE(gm.SunrayRotateBehindRB->activeSelf());
    EXPECT_TRUE(game.rt().tweens().IsRunning("refbutton"));

    // Pressing swaps the player's tattoo for the copy and releasing swaps them back. The first
    // press also stores the lesson as taught and puts out the highlight.
    gm.OnPress();
    EXPECT_TRUE(copy.activeSelf());
    EXPECT_FALSE(gm.CurrentTattoo->gameObject().activeSelf());
    EXPECT_EQ(game.prefs().GetString("ReferenceLesson"), "Taught");
    EXPECT_FALSE(gm.SunrayRotateBehindRB->activeSelf());
    gm.OnExitPress();
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_TRUE(gm.CurrentTattoo->gameObject().activeSelf());

    // Completing the colouring stops the reference button's pulse.
    for (int i = 0; i < 20; ++i) Paint(gm, i, MajorShades::Red);
    gm.OnColorApplied();
    EXPECT_FALSE(game.rt().tweens().IsRunning("refbutton"));
    // A pulse stopped halfway could leave the button enlarged, so its scale has to be back at 1.
    EXPECT_EQ(gm.ReferenceButton->transform().localScale(), (ink::Vec3{1, 1, 1}));
}

TEST(Reference, TheHighlightDoesNotComeBackOnceTaught)
{
    SceneContent c = ClientOne(CategoryID::Hearts, 3, true, {});
    GameHarness game(c);
    // Stored before the client opens, because opening is when the highlight is shown or left off.
    game.prefs().SetString("ReferenceLesson", "Taught");
    game.OpenClient(1);
    EXPECT_FALSE(game.gm().SunrayRotateBehindRB->activeSelf());
}

TEST(Reference, NamesOutsideThePaletteTakeTheFamilyCurrentAtPreparation)
{
    // Find a reference design that uses the family Magenta, and the first such part.
    std::string key;
    int part = -1;
    for (const auto& [k, entry] : ReferenceTable()) {
        const auto names = SplitAtSpaces(entry.names);
        // The test on part ends the search at the first hit, so part and key belong to the same
        // design.
        for (std::size_t i = 0; i < names.size() && part < 0; ++i)
            if (FamilyOfColorName(names[i]) == "Magenta") part = static_cast<int>(i);
        if (part >= 0) {
            key = k;
            break;
        }
    }
    if (part < 0) GTEST_SKIP() << "no Magenta name in the reference table";
    const auto sep = key.find(' ');
    // For a key such as "C6 T3" the space is at 2: the code is "C6", and skipping the space and
    // the T leaves "3" as the index.
    const int category = CategoryFromCode(key.substr(0, sep));
    const int index = std::stoi(key.substr(sep + 2));
    GameHarness game(ClientOne(static_cast<CategoryID>(category), index, true, {}));
    // Has to be set before opening, since the copy is prepared then and a family the palette lacks
    // falls back to this one.
    GameManager::CurrMajorShade = MajorShades::Orange;
    game.OpenClient(1);
    auto* theirs = game.gm().ReferenceTattoo->gameObject().GetChild(part).GetComponent<ColorPartHandler>();
    EXPECT_EQ(theirs->AppliedMajorShade, MajorShades::Orange);
}
