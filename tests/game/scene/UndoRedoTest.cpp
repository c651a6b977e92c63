// Undo and redo on the colouring screens, and the parts left: sequences of colours by touch and by
// the ink machine, taken back and put on again, with what the design, the done button and the
// buttons show after each; a colouring reached through undo rates and saves like the same one made
// directly; the hints only show.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextLabel.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/JobSupport.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

// Client 2's design has ten parts on a grid, all inside the colourable area: six coloured complete it.
SceneContent TenParts()
{
    // The callback gives the number of parts of each design. Only the design at category 1, index
    // 1 gets 10 and the rest get 20; the design strings in the table below are ten letters long
    // because of it.
    return MakeContent([](int category, int index) { return category == 1 && index == 1 ? 10 : 20; });
}

// The fixture keeps the game behind a pointer so that one test can throw it away and start another
// halfway through, as the sequence loop does for each row.
struct Undo : ::testing::Test
{
    std::unique_ptr<GameHarness> owned;
    GameHarness& game() { return *owned; }

    void SetUp() override { Fresh(); }
    // A new game on client 2's design, red picked.
    void Fresh()
    {
        // The old game is destroyed before the new one is built. Assigning the new one straight
        // away would construct it while the old one still lived, and the two would share static
        // state such as the colouring mode.
        owned.reset();
        owned = std::make_unique<GameHarness>(TenParts());
        // The stored level decides which clients are open, so it has to be in place before client
        // 2 is opened.
        game().prefs().SetInt("CurrentLevel", 2);
        game().OpenClient(2);
        // Everything later reads ten parts, so another count ends Fresh here, before a colour is
        // picked.
        ASSERT_EQ(game().gm().CurrentTattooTotalParts, 10);
        // The mode is static and belongs to no single game, so it is set by hand. After a sequence
        // that ended on the ink machine, this makes Play press the machine's button again in the
        // new game.
        GameManager::CurrentColoringMode = GameManager::ColorMode::HandTouch;
        PickFamily(game(), MajorShades::Red);
        game().Step();
    }
    GameManager& gm() { return game().gm(); }
    InkMachineManager& ink() { return *gm().InkManager; }

    void UseInkMachine()
    {
        // Goes through the real button, so the assertion below also shows that the button switches
        // the mode.
        game().TapUI(game().sm().InkMachineTouch->gameObject());
        game().Step();
        ASSERT_EQ(GameManager::CurrentColoringMode, GameManager::ColorMode::InkMachine);
    }
    void Shoot(int part)
    {
        ink::Transform& machine = ink().transform();
        const ink::Vec2 to = game().PointOnPart(part);
        // The machine is moved by the gap between its pointer and the target, so that the pointer,
        // not the machine's origin, ends on the part. With the pointer at (1, 2) and the target at
        // (4, 6) the machine shifts by (3, 4); its depth stays as it was.
        machine.SetPosition(machine.position() + ink::Vec3(to - ink().InkPointer->position().xy(), 0));
        // A frame passes with the machine in its new place before the shot is fired.
        game().Step();
        ink().OnInkClick();
        game().Advance(0.3f);
    }
    // Runs the ops: "c3" taps part 3, "i3" shoots it with the ink machine, "g" picks green, "u" and
    // "r" press the undo and redo buttons.
    void Play(const std::string& ops)
    {
        // Splits on white space, so "c0 c1 u" is three ops. "u", "r" and "g" are compared whole,
        // while "c" and "i" are told by their first letter and take the number after it.
        std::istringstream in(ops);
        for (std::string op; in >> op;) {
            if (op == "u" || op == "r") {
                game().TapUI(op == "u" ? game().sm().UndoButton->gameObject()
                                       : game().sm().RedoButton->gameObject());
                game().Step();
            } else if (op == "g") {
                PickFamily(game(), MajorShades::Green);
                game().Step();
            } else if (op[0] == 'c') {
                // The part number is all that follows the letter, so more than one digit works; a
                // letter with no number makes stoi throw.
                game().TapPart(std::stoi(op.substr(1)));
                game().Advance(0.3f);
            } else if (op[0] == 'i') {
                // The button is pressed only for the first shot, since the mode then stays on.
                // Nothing here goes back to touch, so a mixed sequence puts its taps before its
                // shots.
                if (GameManager::CurrentColoringMode != GameManager::ColorMode::InkMachine) UseInkMachine();
                Shoot(std::stoi(op.substr(1)));
            }
        }
        game().Step();
    }
    // One letter a part: its family's first letter ("R", "G"), or "." when uncoloured.
    std::string Design()
    {
        std::string out;
        for (int i = 0; i < gm().CurrentTattooTotalParts; ++i) {
            const PartPaint p = gm().PaintOf(i);
            // Transparency is tested first, so a part with no colour is "." whatever family it
            // carries. A family other than red or green becomes "?", which matches no expected
            // design.
            out += p.colour.a == 0                  ? '.'
                   : p.family == MajorShades::Red   ? 'R'
                   : p.family == MajorShades::Green ? 'G'
                                                    : '?';
        }
        return out;
    }
    std::string SavedColours()
    {
        // Saves first, then reads back the two strings stored for this design: one under its key,
        // one under the key with "MJ" added. The bar keeps them apart, so a difference in either
        // one shows in the comparison.
        gm().OnSave();
        const std::string key = gm().ReturnResetTattooString();
        return game().prefs().GetString(key) + "|" + game().prefs().GetString(key + "MJ");
    }
};

// One row of the table: ops in the letters Play reads, the design expected afterwards in the
// letters Design writes, and the state of the three buttons after the last op.
struct Sequence
{
    const char* what;
    const char* ops;
    const char* design;
    bool complete, canUndo, canRedo;
};

// Two rows traced. In "c0 c1 u c2" the undo bares part 1, and colouring part 2 then drops the step
// that could have been redone, leaving "R.R" and no redo. In "c0 i1 u u r" both steps are taken
// back and the redo returns the older one, part 0, so one step is left each way.
const Sequence kSequences[] = {
    {"a colour", "c0", "R.........", false, true, false},
    {"colour, then undo", "c0 u", "..........", false, false, true},
    {"colour, undo, redo", "c0 u r", "R.........", false, true, false},
    {"undo past the start", "c0 c1 u u u", "..........", false, false, true},
    {"redo past the end", "c0 c1 u u u r r r", "RR........", false, true, false},
    {"a colour after an undo drops the redo steps", "c0 c1 u c2", "R.R.......", false, true, false},
    {"... and redo then does nothing", "c0 c1 u c2 r", "R.R.......", false, true, false},
    {"a second colour on a part is undone to the first", "c0 g c0 u", "R.........", false, true, true},
    {"the sixth part completes the design", "c0 c1 c2 c3 c4 c5", "RRRRRR....", true, true, false},
    {"undoing it takes DONE away", "c0 c1 c2 c3 c4 c5 u", "RRRRR.....", false, true, true},
    {"redoing it gives DONE back", "c0 c1 c2 c3 c4 c5 u r", "RRRRRR....", true, true, false},
    {"the ink machine: shot, undo, redo", "i0 u r", "R.........", false, true, false},
    {"the ink machine: undo past the start", "i0 i1 u u u", "..........", false, false, true},
    {"the ink machine: undoing the completing shot", "i0 i1 i2 i3 i4 i5 u", "RRRRR.....", false, true, true},
    {"touch and ink machine share one history", "c0 i1 u u r", "R.........", false, true, true},
};

}  // namespace

TEST_F(Undo, SequencesOfColoursUndoneAndRedone)
{
    for (const Sequence& s : kSequences) {
        // Adds the row's description to a failure, which would otherwise name only a line shared
        // by all rows.
        SCOPED_TRACE(s.what);
        Fresh();  // each sequence on a fresh design, opened as a player would
        Play(s.ops);
        if (GameManager::CurrentColoringMode == GameManager::ColorMode::InkMachine) ink().TurnOffHighlight();
        EXPECT_EQ(Design(), s.design);
        EXPECT_EQ(gm().IsColorComplete, s.complete);
        // The object blocks the button while it is active, hence the negation.
        EXPECT_EQ(gm().DoneButtonDisabler2->activeSelf(), !s.complete) << "the done button follows";
        EXPECT_EQ(game().sm().UndoButton->interactable, s.canUndo);
        EXPECT_EQ(game().sm().RedoButton->interactable, s.canRedo);
        // The scale is checked only on an unfinished design, where it must rest at exactly 1.
        if (!s.complete)
            EXPECT_FLOAT_EQ(game().sm().DoneButton2->transform().localScale().x, 1)
                << "no pulse on a blocked DONE";
    }
}

TEST_F(Undo, AColouringReachedThroughUndoRatesAndSavesLikeTheSameOneMadeDirectly)
{
    // Directly: every part red.
    ColourWith(game(), {MajorShades::Red});
    game().Step();
    const int directStars = gm().RetrieveStarsForTattoo();
    // Stars and saved strings are kept as copies, because Fresh destroys the game they come from.
    const std::string direct = SavedColours();

    // Through undo: parts recoloured green, another family picked, then all of it taken back.
    Fresh();
    ColourWith(game(), {MajorShades::Red});
    PickFamily(game(), MajorShades::Green);
    // The end of the range is not included: parts 2 to 6 turn green, which makes five steps.
    ColourParts(game(), 2, 7);
    PickFamily(game(), MajorShades::Blue);
    ColourParts(game(), 0, 1);
    game().Step();
    // Five green steps and one blue make six; picking a family adds none. The red steps lie
    // beneath them in the history, so one undo more would start to bare the design.
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(gm().UndoColour());
    EXPECT_EQ(Design(), "RRRRRRRRRR");
    EXPECT_EQ(gm().RetrieveStarsForTattoo(), directStars);
    EXPECT_EQ(SavedColours(), direct);
}

TEST_F(Undo, KeysOfTheDesktopAndTheHistoryGoesWithTheDesign)
{
    Play("c0 c1");
    ink::Input::Of(game().rt()).PushKeyDown('z', ink::kCtrl);
    game().Step(2);
    EXPECT_EQ(Design(), "R.........") << "Ctrl+Z";
    // The same key with Shift added goes the other way, so part 1 comes back.
    ink::Input::Of(game().rt()).PushKeyDown('z', ink::kCtrl | ink::kShift);
    game().Step(2);
    EXPECT_EQ(Design(), "RR........") << "Ctrl+Shift+Z";

    // Leaving the design (its reset) clears the history; the design reopened starts with none.
    gm().ResetTattoo(gm().ReturnResetTattooString());
    // Checked here in the running game and again after the restart, since reopening the design
    // must not bring steps back either.
    EXPECT_FALSE(gm().History.CanUndo());
    game().Restart();
    game().prefs().SetInt("CurrentLevel", 2);
    game().OpenClient(2);
    game().Step();
    EXPECT_FALSE(gm().History.CanUndo());
    EXPECT_FALSE(game().sm().UndoButton->interactable);
}

TEST_F(Undo, PartsLeftCountsThePulseOnlyShowsAndAZoomedViewGoesToTheNearest)
{
    Play("c0 c1 c2");
    EXPECT_EQ(gm().PartsLeft(), 7);
    EXPECT_EQ(game().sm().PartsLeftText->text, "7 parts left");
    // The wording for one and for none is asked of the static function directly, without colouring
    // the design that far.
    EXPECT_EQ(GameManager::PartsLeftText(1), "1 part left");
    EXPECT_EQ(GameManager::PartsLeftText(0), "No parts left");
    // Taken before the hint starts, to be compared with a save made in the middle of the pulse.
    const std::string before = SavedColours();

    game().TapUI(*game().sm().PartsLeftButton);
    game().Advance(0.3f);
    // Part 5 is one of the seven that the three taps left bare.
    const ColorPartHandler& bare = *gm().CurrentTattooPartColorHandler.at(5);
    EXPECT_TRUE(bare.ShowsHint);
    // The pulse paints the renderer of a bare part, so a visible colour there does not mean the
    // part is coloured; the count below must still be 7.
    EXPECT_GT(gm().CurrentTattooPartsRenderer.at(5)->GetColor(ink::Material::kMainColor).a, 0) << "it pulses";
    EXPECT_FALSE(gm().CurrentTattooPartColorHandler.at(0)->ShowsHint) << "a coloured part does not";
    EXPECT_EQ(gm().PartsLeft(), 7) << "a pulsing part is still uncoloured";
    EXPECT_EQ(SavedColours(), before) << "nothing of the pulse is saved";
    // Together with the 0.3 s above, 1.5 s have passed since the tap. The hint must be over and
    // the part fully transparent again.
    game().Advance(1.2f);
    EXPECT_FALSE(bare.ShowsHint);
    EXPECT_EQ(gm().CurrentTattooPartsRenderer.at(5)->GetColor(ink::Material::kMainColor).a, 0);

    // Zoomed in, the view moves towards the nearest part left.
    game().sm().ZoomSlider->SetValue(1.5f);
    game().Advance(1.0f);
    // Colours parts 3 to 8. With 0 to 2 done before, part 9 is the only one left, so there is no
    // doubt which is nearest.
    ColourParts(game(), 3, 9);
    game().Step();
    // Worked out once, before the tap. The distance is measured to this fixed point in the world,
    // so it shrinks only if the part itself moves towards it.
    const ink::Vec2 middle =
        ink::Camera::Main(game().scene())->ScreenToWorld(game().rt().screenSize() * 0.5f);
    auto distance = [&] {
        return (gm().CurrentTattooPartsRenderer.at(9)->bounds().Center() - middle).Length();
    };
    const float far = distance();
    game().TapUI(*game().sm().PartsLeftButton);
    game().Advance(0.6f);
    // The part must come more than a fifth nearer: from 5 units away it has to end below 4.
    EXPECT_LT(distance(), far * 0.8f);
}

TEST(UndoInTheTutorial, NeitherUndoNorThePartsLeftIsOffered)
{
    // Built by hand, because the fixture's game is not a tutorial.
    GameHarness tutorial(TenParts(), /*tutorial=*/true);
    tutorial.prefs().SetInt("CurrentLevel", 2);
    tutorial.OpenClient(2);
    tutorial.Step();
    // Two parts are coloured first, so that an empty history means nothing was recorded rather
    // than nothing was done.
    ColourParts(tutorial, 0, 2);
    tutorial.Step();
    EXPECT_FALSE(tutorial.gm().History.CanUndo()) << "no step recorded";
    EXPECT_FALSE(tutorial.sm().UndoButton->gameObject().activeSelf());
    EXPECT_FALSE(tutorial.sm().RedoButton->gameObject().activeSelf());
    EXPECT_FALSE(tutorial.sm().PartsLeftButton->activeSelf());
    // Calling undo past the hidden button finds nothing to take back either.
    EXPECT_FALSE(tutorial.gm().UndoColour());
}
