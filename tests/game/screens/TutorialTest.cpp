// The tutorial on the real content, from a first start: every lesson followed by tapping where the
// guiding hand points, what each lesson refuses, the hand's rings, a restart half-way, and the
// stored state it leaves.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ads/AdSettings.h"
#include "engine/core/Camera.h"
#include "engine/render/UIRect.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "game/Scripts/Mappers/TutorialHandMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/Screens.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace game;
using gametest::GameHarness;
using gametest::Shown;
using ID = ScreenManager::ScreenID;

const SceneContent& RealContent()
{
    static const SceneContent c = LoadSceneContent(inktest::ShippedPack());
    return c;
}

// The tutorial's design and what it stores, as the game's rules fix them.
constexpr const char* kRose =
    "00BC28 009919 00BC28 009919 00BC28 000000 009919 00BC28 006B08 00BC28 009919 009919 000000 009919 "
    "006B08 00BC28 00BC28 009919 000000 CE0505 009919 00CC30 00CC30 009919 00CC30 10D2FF 009919 00BC28 "
    "009919 FC2D2D 990404 FC2D2D CE0505 FF0000 6D0303 000000 009919 006B08 ";

ink::Vec2 CanvasPoint(const ink::SceneObject& o)
{
    const ink::Vec3 p = o.transform().position();
    return {p.x, p.y};
}

// Where a marker's hand points: the middle of its rings.
ink::Vec2 HandTarget(const ink::SceneObject& marker)
{
    return CanvasPoint(*marker.Find("Hand"));
}

bool InsideControl(const ink::SceneObject& control, ink::Vec2 canvasPoint)
{
    auto* rect = control.GetComponent<ink::UIRect>();
    return rect && rect->ContainsCanvasPoint(canvasPoint);
}

class Tutorial : public ::testing::Test
{
  public:
    GameHarness game{RealContent(), GameHarness::FirstStart{}};
    ScreenManager& sm() { return game.sm(); }
    GameManager& gm() { return game.gm(); }

    void TapCanvas(ink::Vec2 canvas)
    {
        const ink::Vec2 screen = game.rt().CanvasToScreen(canvas);
        game.FingerDown(0, screen);
        game.Step();
        game.FingerUp(0, screen);
        game.Step();
    }
    // Where the hand presses: the end of its bob (down, or left for the palette's markers),
    // found by watching one whole bob.
    ink::Vec2 PressPoint(const ink::SceneObject& marker)
    {
        const std::string n = marker.name();
        const bool left = n == "Marker6" || n == "Marker10" || n == "Marker11";
        ink::Vec2 press = HandTarget(marker);
        for (int f = 0; f < 62; ++f) {
            game.Step();
            const ink::Vec2 at = HandTarget(marker);
            if (left ? at.x < press.x : at.y < press.y) press = at;
        }
        return press;
    }
    void TapHand(const ink::SceneObject& marker) { TapCanvas(PressPoint(marker)); }
    ink::Vec2 WorldOfCanvas(ink::Vec2 canvas)
    {
        return ink::Camera::Main(game.scene())->ScreenToWorld(game.rt().CanvasToScreen(canvas));
    }
    ink::SceneObject& Family(int k) { return gm().CMapper->MajorShades.at(k)->gameObject(); }
    ink::SceneObject& Part(int number) { return *gm().CurrentTattooParts.at(number - 1); }
    bool PartColoured(int number)
    {
        return !ColorsEqual(gm().CurrentTattooPartsRenderer.at(number - 1)->GetColor("_Color"),
                            gm().transColor);
    }
    // Settles a step: the delayed marker, the palette's first showing.
    void Settle() { game.Step(3); }
    // Plays the lessons by tapping where the shown marker presses, until the tutorial is at `step`.
    void FollowTheHandTo(int step)
    {
        Settle();
        while (sm().TutorialStep < step) {
            ink::SceneObject* shown = nullptr;
            for (ink::SceneObject* m : sm().TutorialScreen->children())
                if (m->name().rfind("Marker", 0) == 0 && m->activeSelf()) shown = m;
            if (!shown) throw std::runtime_error("no marker at step " + std::to_string(sm().TutorialStep));
            const int before = sm().TutorialStep;
            TapHand(*shown);
            Settle();
            if (sm().TutorialStep == before)
                throw std::runtime_error("the hand's press did not complete step " + std::to_string(before));
        }
    }
};

// One lesson of the walk: the step it leads to, the marker that shows there and the control it
// points at (or the design part, counted from 1), the dialogue that shows with it, and a press
// that must not complete it.
struct Lesson
{
    int step;
    const char* marker;
    std::function<ink::SceneObject*(ScreenManager&, GameManager&)> control;
    int part;
    std::function<ink::SceneObject*(ScreenManager&)> dialogue;
    const char* refused;                            // what the refused press is
    std::function<ink::Vec2(Tutorial&)> refusedAt;  // where it lands (canvas units)
};

ink::Vec2 Centre(const ink::SceneObject& o)
{
    const auto c = o.GetComponent<ink::UIRect>()->WorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

}  // namespace

// Drives the whole tutorial as far as the colouring screen's done button, tapping only where the
// hand points. At every step: the one marker shows, its hand stays on its control through a whole
// bob, the dialogue of the step shows, a press elsewhere does not complete the lesson.
TEST_F(Tutorial, EveryLessonIsCompletedWhereTheHandPointsAndByNothingElse)
{
    auto categoryButton = [](GameManager& g, CategoryID id) -> ink::SceneObject* {
        for (auto& h : g.CategoryHandlers)
            if (h->SelectedCategory == id) return &h->gameObject();
        return nullptr;
    };
    const std::vector<Lesson> lessons = {
        {0, "Marker13", [](ScreenManager& s, GameManager&) { return s.TutorialWelcomeButton.get(); }, 0,
         [](ScreenManager& s) { return s.WelcomeToTutorialDialogue.get(); }, "the freestyle button",
         [](Tutorial&) {
             return ink::Vec2{0, -200};
         }},
        {1, "Marker15", [](ScreenManager& s, GameManager&) { return s.ClientButton.get(); }, 0,
         [](ScreenManager& s) { return s.TitleScreenExplainTutorial.get(); }, "the settings button",
         [](Tutorial&) {
             return ink::Vec2{440, 860};
         }},
        {2, "Marker1", [](ScreenManager& s, GameManager&) { return &s.Client1Transform->gameObject(); }, 0,
         [](ScreenManager& s) { return s.SelectClientDialogue.get(); }, "the second client",
         [](Tutorial& t) { return Centre(t.gm().ClientTemplates.at(1)->gameObject()); }},
        {3, "Marker2", [](ScreenManager& s, GameManager&) { return s.OkButton.get(); }, 0,
         [](ScreenManager& s) { return &s.DescriptionDialogue->gameObject(); }, "the client's photo",
         [](Tutorial& t) { return Centre(*t.sm().ClientProfileButton); }},
        {4, "Marker3", [&](ScreenManager&, GameManager& g) { return categoryButton(g, CategoryID::Flowers); },
         0, [](ScreenManager& s) { return s.DragPinchExplainTutorial.get(); }, "another category",
         [&](Tutorial& t) { return Centre(*categoryButton(t.gm(), CategoryID::Animals)); }},
        {5, "Marker4",
         [](ScreenManager& s, GameManager&) { return &s.TattooOption->gameObject().GetChild(3); }, 0,
         [](ScreenManager& s) { return s.DragPinchExplainTutorial.get(); }, "another design",
         [](Tutorial& t) { return Centre(t.sm().TattooOption->gameObject().GetChild(0)); }},
        {6, "Marker5", [](ScreenManager& s, GameManager&) { return s.DoneButton.get(); }, 0,
         [](ScreenManager& s) { return s.DragPinchExplainTutorial.get(); }, "the pause button",
         [](Tutorial& t) { return Centre(*t.sm().PauseButton); }},
        {7, "Marker2", [](ScreenManager& s, GameManager&) { return s.OkButton.get(); }, 0,
         [](ScreenManager& s) { return s.UseCorrectColors.get(); }, "the first colour family",
         [](Tutorial& t) { return Centre(t.Family(1)); }},
        {8, "Marker6",
         [](ScreenManager&, GameManager& g) { return &g.CMapper->MajorShades.at(1)->gameObject(); }, 0,
         [](ScreenManager& s) { return s.SelectFirstColorDialogue.get(); }, "another family",
         [](Tutorial& t) { return Centre(t.Family(2)); }},
        {9, "Marker7", nullptr, 6, [](ScreenManager&) { return nullptr; },
         "a part the lesson does not ask for", [](Tutorial&) { return ink::Vec2{}; }},
        {10, "Marker10",
         [](ScreenManager&, GameManager& g) { return &g.CMapper->MajorShades.at(4)->gameObject(); }, 0,
         [](ScreenManager&) { return nullptr; }, "the family already used",
         [](Tutorial& t) { return Centre(t.Family(1)); }},
        {11, "Marker8", nullptr, 13, [](ScreenManager&) { return nullptr; },
         "a part the lesson does not ask for", [](Tutorial&) { return ink::Vec2{}; }},
        {12, "Marker11",
         [](ScreenManager&, GameManager& g) { return &g.CMapper->MajorShades.at(6)->gameObject(); }, 0,
         [](ScreenManager&) { return nullptr; }, "the family of the last lesson",
         [](Tutorial& t) { return Centre(t.Family(4)); }},
        {13, "Marker9", nullptr, 19, [](ScreenManager&) { return nullptr; },
         "a part the lesson does not ask for", [](Tutorial&) { return ink::Vec2{}; }},
        {14, "Marker12", [](ScreenManager& s, GameManager&) { return s.DoneButton2.get(); }, 0,
         [](ScreenManager& s) { return s.CompletedTattooingDialogue.get(); }, nullptr, nullptr},
    };

    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TutorialScreen);
    EXPECT_TRUE(ScreenManager::IsTutorial);
    const int heartsAtStart = gm().GetHearts();
    for (const Lesson& l : lessons) {
        SCOPED_TRACE("step " + std::to_string(l.step));
        Settle();
        ASSERT_EQ(sm().TutorialStep, l.step);
        ink::SceneObject* marker = sm().TutorialScreen->Find(l.marker);
        ASSERT_TRUE(marker && marker->activeInHierarchy()) << l.marker << " shows";
        int markersShown = 0;
        for (ink::SceneObject* m : sm().TutorialScreen->children())
            if (m->name().rfind("Marker", 0) == 0 && m->activeSelf()) ++markersShown;
        EXPECT_EQ(markersShown, 1) << "one marker at a time";
        if (ink::SceneObject* d = l.dialogue(sm()))
            EXPECT_TRUE(d->activeInHierarchy()) << d->name() << " shows";

        // The hand stays on its control through a whole bob; on a design part, smaller than a
        // bob, it presses inside the part at the end of each bob.
        ink::SceneObject* control = l.control ? l.control(sm(), gm()) : nullptr;
        if (control) {
            for (int f = 0; f < 60; f += 4) {
                const ink::Vec2 at = HandTarget(*marker);
                EXPECT_TRUE(InsideControl(*control, at))
                    << l.marker << " at " << at.x << "," << at.y << " is off " << control->name()
                    << " (frame " << f << ")";
                game.Step(4);
            }
        } else {
            const ink::Vec2 press = PressPoint(*marker);
            EXPECT_TRUE(Part(l.part).GetComponent<ink::PolygonCollider>()->OverlapPoint(WorldOfCanvas(press)))
                << l.marker << " presses off part " << l.part;
        }

        // A press the lesson does not ask for changes nothing.
        if (l.refused) {
            SCOPED_TRACE(l.refused);
            const std::vector<int> lessonsBefore = sm().CompletedLessons;
            const ID screenBefore = ScreenManager::CurrentScreen;
            if (l.part) {
                // A part the lesson does not ask for stays uncoloured (part 36 is never asked for).
                const int other = l.part == 6 ? 13 : l.part == 13 ? 19 : 36;
                game.TapWorld(game.PartCentre(other - 1));
                EXPECT_FALSE(PartColoured(other)) << "part " << other;
                EXPECT_FALSE(PartColoured(l.part)) << "part " << l.part;
            } else {
                TapCanvas(l.refusedAt(*this));
            }
            Settle();
            EXPECT_EQ(sm().TutorialStep, l.step);
            EXPECT_EQ(ScreenManager::CurrentScreen, screenBefore);
            EXPECT_EQ(sm().CompletedLessons, lessonsBefore);
        }

        if (l.step == 8) {
            // The rose as the design loader shows it: every part coloured but the player's three
            // and part 36; and before its lesson part 6 takes no colour.
            for (int p = 1; p <= 38; ++p)
                EXPECT_EQ(PartColoured(p), p != 6 && p != 13 && p != 19 && p != 36) << "part " << p;
            game.TapWorld(game.PartCentre(5));
            EXPECT_FALSE(PartColoured(6)) << "no part is hittable before lesson 7";
            // The palette stays where the hand points: its handle does not slide it away.
            const ink::Vec2 familyAt = Centre(Family(1));
            auto* slide = sm().ColorPallete->GetComponentInChildren<ColorPalleteSwipeHandler>(true);
            ASSERT_TRUE(slide);
            game.TapUI(slide->gameObject());
            game.Advance(0.5f);
            EXPECT_NEAR(Centre(Family(1)).x, familyAt.x, 0.5f);
            EXPECT_TRUE(slide->IsColorPalleteVisible);
            EXPECT_EQ(sm().TutorialStep, 8);
        }
        if (l.step == 14) break;
        TapHand(*marker);
        if (l.part) {
            EXPECT_TRUE(PartColoured(l.part)) << "part " << l.part << " takes the colour at once";
        }
        Settle();
        EXPECT_EQ(sm().TutorialStep, l.step + 1) << "the press where the hand points completes the lesson";
        EXPECT_FALSE(marker->activeSelf()) << l.marker << " is hidden once done";
    }

    // The three lessons' colours, on the three parts; part 36 stays open, the rest is the rose.
    EXPECT_EQ(gm().CurrentTattooPartColorHandler.at(5)->AppliedMajorShade, MajorShades::Red);
    EXPECT_EQ(gm().CurrentTattooPartColorHandler.at(12)->AppliedMajorShade, MajorShades::Cyan);
    EXPECT_EQ(gm().CurrentTattooPartColorHandler.at(18)->AppliedMajorShade, MajorShades::Chartreuse);
    EXPECT_FALSE(PartColoured(36));
    EXPECT_EQ(game.store().GetString("TutorialRose"), kRose);
    EXPECT_EQ(gm().SelectedCategory, static_cast<int>(CategoryID::Flowers));
    EXPECT_EQ(gm().SelectedTattooIndex, 3);

    // Every control a lesson lifted is back where it came from.
    EXPECT_EQ(sm().CategoryOption->gameObject().parent(),
              gm().TattooTemplateGridObject->gameObject().parent());
    EXPECT_EQ(sm().DescriptionDialogue->gameObject().parent(), sm().GameplayScreen.at(1).get());
    EXPECT_EQ(sm().ColorPallete->parent(), sm().GameplayScreen.at(1).get());
    EXPECT_EQ(sm().ClientButton->parent(), sm().TitleScreen.get());
    EXPECT_EQ(sm().Client1Transform->gameObject().parent(), sm().ClientListObject.get());
    EXPECT_EQ(sm().DoneButton2->parent(), &sm().TutorialLayer->gameObject()) << "lifted for the last lesson";
    EXPECT_EQ(gm().GetHearts(), heartsAtStart) << "the tutorial's job costs no heart";
    EXPECT_FALSE(game.store().HasKey("Tutorial")) << "nothing is stored before the end";
}

TEST_F(Tutorial, ALiftedControlGoesBackToItsOwnParentAndPlaceHoweverOftenItWasLifted)
{
    ink::Transform& palette = sm().ColorPallete->transform();
    ink::SceneObject* parent = palette.gameObject().parent();
    const int place = palette.gameObject().GetSiblingIndex();
    ink::Transform& tile = *sm().Client1Transform;
    ink::SceneObject* tileParent = tile.gameObject().parent();
    sm().LiftControl(palette);
    sm().LiftControl(tile);
    sm().LiftControl(palette);  // a lesson run twice lifts its control twice
    EXPECT_EQ(palette.gameObject().parent(), &sm().TutorialLayer->gameObject());
    EXPECT_EQ(sm().OldParent.get(), &tileParent->transform())
        << "the former parent of the control lifted last";
    sm().PutBack(palette);
    EXPECT_EQ(palette.gameObject().parent(), parent);
    EXPECT_EQ(palette.gameObject().GetSiblingIndex(), place);
    sm().PutBack(palette);  // putting back what is not lifted changes nothing
    EXPECT_EQ(palette.gameObject().parent(), parent);
    sm().PutBack(tile);
    EXPECT_EQ(tile.gameObject().parent(), tileParent);
}

TEST(TutorialStart, RunsUntilTheStoredFlagSaysCompleteAndTheTitleOpensFromThen)
{
    struct Case
    {
        const char* name;
        const char* stored;  // nullptr: the key is missing
        bool tutorial;
    };
    const Case cases[] = {
        {"first start", nullptr, true},
        {"empty", "", true},
        {"other text", "Done", true},
        {"other case", "iscomplete", true},
        {"trailing space", "IsComplete ", true},
        {"complete", "IsComplete", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ink::MemoryPreferenceStore store;
        if (c.stored) store.SetString("Tutorial", c.stored);
        store.SetString("LoadClient", "True");  // an intent the tutorial cannot follow
        GameHarness game(RealContent(), GameHarness::FirstStart{}, &store);
        EXPECT_EQ(ScreenManager::IsTutorial, c.tutorial);
        EXPECT_EQ(ScreenManager::CurrentScreen, c.tutorial ? ID::TutorialScreen : ID::ClienteleScreen);
        EXPECT_EQ(Shown(game.sm().TutorialScreen), c.tutorial);
        EXPECT_EQ(Shown(game.sm().WelcomeToTutorialDialogue), c.tutorial);
        EXPECT_EQ(Shown(game.sm().Marker13), c.tutorial);
        EXPECT_EQ(game.sm().TutorialStep, c.tutorial ? 0 : -1);
        EXPECT_FALSE(store.HasKey("LoadClient"));
    }
}

TEST_F(Tutorial, OutOfTurnLessonsAndLessonsOutsideTheTutorialChangeNothing)
{
    // The first shade load (the palette's start-up) and design selections the player did not make
    // come before their lessons; a lesson whose step has not come does nothing.
    sm().TutorialLesson7Complete();
    sm().TutorialLesson3Complete();
    sm().TutorialLesson1Complete();
    sm().TutorialLesson13Complete();
    EXPECT_EQ(sm().TutorialStep, 0);
    EXPECT_TRUE(Shown(sm().WelcomeToTutorialDialogue));
    EXPECT_EQ(sm().Client1Transform->gameObject().parent(), sm().ClientListObject.get());

    GameHarness title(RealContent());
    ASSERT_FALSE(ScreenManager::IsTutorial);
    ScreenManager& t = title.sm();
    ink::SceneObject* tileParent = t.Client1Transform->gameObject().parent();
    for (auto lesson : {&ScreenManager::TutorialLesson1Complete, &ScreenManager::TutorialLesson2Complete,
                        &ScreenManager::TutorialLesson5Complete, &ScreenManager::TutorialLesson13Complete,
                        &ScreenManager::TutorialLesson14Complete})
        (t.*lesson)();
    EXPECT_EQ(t.TutorialStep, -1);
    EXPECT_TRUE(t.CompletedLessons.empty());
    EXPECT_EQ(t.Client1Transform->gameObject().parent(), tileParent);
    EXPECT_FALSE(Shown(t.TutorialScreen));
}

// The hand: a dot that grows, then the three rings outwards one after the other, and again.
TEST_F(Tutorial, TheHandGrowsItsDotThenItsRingsOutwardsAndStartsAgain)
{
    TutorialHandMapper& hand = *sm().Marker13->Find("Hand")->GetComponent<TutorialHandMapper>();
    EXPECT_NEAR(hand.Timer, 25.0f / 60.0f, 1e-6f) << "whatever the first frame took";
    auto scale = [&](const ink::Ref<ink::SceneObject>& c) { return c->transform().localScale().x; };
    // The hand started with the first frame: sample it in the middle of each growth.
    const float T = hand.Timer;
    game.Advance(T * 0.5f);
    EXPECT_NEAR(scale(hand.InitialCircle), 0.5f, 0.1f);
    EXPECT_EQ(scale(hand.OuterRing1Circle), 0.0f);
    game.Advance(T);
    EXPECT_NEAR(scale(hand.InitialCircle), 1.0f, 1e-4f);
    EXPECT_NEAR(scale(hand.OuterRing1Circle), 0.5f, 0.1f);
    EXPECT_EQ(scale(hand.OuterRing2Circle), 0.0f);
    game.Advance(2 * T);
    EXPECT_NEAR(scale(hand.OuterRing3Circle), 0.5f, 0.1f);
    game.Advance(T * 0.5f + 0.1f + T * 0.25f);  // past the cycle's end: all back to nothing, the dot again
    EXPECT_LT(scale(hand.InitialCircle), 0.5f);
    EXPECT_EQ(scale(hand.OuterRing3Circle), 0.0f);
    EXPECT_NEAR(hand.CycleSeconds(), 4 * T + 0.1f, 1e-6f);
}

// The game closed half-way: the next start is a first start again, with nothing spent.
TEST(TutorialRestart, LeftAtLessonSevenItStartsAgainCleanlyAndLeavesTheClienteleModeWhole)
{
    ink::MemoryPreferenceStore store;
    // No ad fills: the second launch's app-open ad would stand in front of the tutorial (the
    // sequence scenario closes it the player's way).
    ink::ads::AdSettings ads = GameHarness::LockstepAds();
    ASSERT_EQ(ink::ads::ApplyAdSettings("nofill", ads), "");
    GameHarness game(
        RealContent(),
        GameHarness::Run{
            .prefs = &store, .ads = ads, .setup = {}, .firstStart = true, .tutorialCompleted = false});
    const int hearts = game.gm().GetHearts();
    auto tapHand = [&](const char* name) {
        game.Step(3);
        ink::SceneObject* marker = game.sm().TutorialScreen->Find(name);
        ASSERT_TRUE(marker->activeInHierarchy()) << name;
        const ink::Vec2 screen = game.rt().CanvasToScreen(HandTarget(*marker));
        game.FingerDown(0, screen);
        game.Step();
        game.FingerUp(0, screen);
        game.Step();
    };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        for (const char* m : {"Marker13", "Marker15", "Marker1", "Marker2", "Marker3", "Marker4", "Marker5"})
            tapHand(m);
        game.Step(3);
        EXPECT_EQ(game.sm().TutorialStep, 7);
        game.Restart();
        EXPECT_EQ(ScreenManager::CurrentScreen, ID::TutorialScreen);
        EXPECT_EQ(game.sm().TutorialStep, 0);
        EXPECT_TRUE(Shown(game.sm().WelcomeToTutorialDialogue));
        EXPECT_EQ(game.gm().GetHearts(), hearts);
        EXPECT_FALSE(store.HasKey("Tutorial"));
        for (const char* key : {"LoadClient", "TattooReset", "GetNextLevel", "CID1 C5 T3"})
            EXPECT_FALSE(store.HasKey(key)) << key;
    }
    // Once completed elsewhere, the clientele mode opens on the title with every heart.
    store.SetString("Tutorial", "IsComplete");
    // A guest who has seen the first title's prompts: no overlay stands in front of the list.
    store.SetString("LoginMode", "Guest");
    store.SetString("MyGuestID", GameHarness::kGuestId);
    store.SetInt("ClientIndicator", 2);
    game.Restart();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    game.OpenClientList();
    game.ChooseClient(1);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TattooSelectionScreen);
    EXPECT_EQ(game.gm().GetHearts(), hearts - 1);
}

// The finished-job lessons follow the preview and the end screen: a done press that opens no
// preview, or a finish that reaches no end screen, does not complete them; the completion is stored
// with lesson 14, and the closing panel comes 3 s later.
TEST_F(Tutorial, TheFinishedJobLessonsGoOnFromThePreviewAndTheEndScreenOnly)
{
    FollowTheHandTo(14);
    ASSERT_EQ(sm().TutorialStep, 14);
    EXPECT_TRUE(Shown(sm().CompletedTattooingDialogue));

    struct Case
    {
        const char* name;
        void (ScreenManager::*lesson)();
        ID screen;  // where the game's own handler has brought the player
        int stepAfter;
    };
    const Case cases[] = {
        {"done without a preview", &ScreenManager::TutorialLesson13Complete, ID::DoneButtonFail2, 14},
        {"finish before the preview", &ScreenManager::TutorialLesson14Complete, ID::EndGameScreen, 14},
        {"done, the preview opened", &ScreenManager::TutorialLesson13Complete, ID::PreviewScreen, 15},
        {"done again on the preview", &ScreenManager::TutorialLesson13Complete, ID::PreviewScreen, 15},
        {"finish without the end screen", &ScreenManager::TutorialLesson14Complete, ID::PreviewScreen, 15},
        {"finish, the end screen opened", &ScreenManager::TutorialLesson14Complete, ID::EndGameScreen, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenManager::CurrentScreen = c.screen;
        (sm().*c.lesson)();
        EXPECT_EQ(sm().TutorialStep, c.stepAfter);
        EXPECT_EQ(Shown(sm().PreviewTattooDialogue), c.stepAfter == 15);
        EXPECT_EQ(Shown(sm().CompletedTattooingDialogue), c.stepAfter == 14);
        EXPECT_EQ(game.store().GetString("Tutorial"), c.stepAfter == 16 ? "IsComplete" : "");
    }
    EXPECT_TRUE(ScreenManager::IsTutorial) << "until the scene reloads";
    game.Advance(2.9f);
    EXPECT_FALSE(Shown(sm().PostTutorial));
    game.Advance(0.2f);
    EXPECT_TRUE(Shown(sm().PostTutorial));
    EXPECT_EQ(sm().TutorialStep, 17);

    // The next start opens the title.
    game.Restart();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen);
    EXPECT_FALSE(ScreenManager::IsTutorial);
    EXPECT_FALSE(Shown(sm().TutorialScreen));
}

// The finished job through the real screens: the preview, the rating, the way on, each hand on its
// control, and the next-job button reloading onto the title.
TEST_F(Tutorial, TheWholeTutorialEndsOnTheTitleThroughThePreviewAndTheRating)
{
    // Skipped only while neither screen is in the build; one without the other is a fault.
    const bool preview = static_cast<bool>(sm().CompleteButton);
    const bool endScreen = static_cast<bool>(sm().NextTattooButton);
    if (!preview && !endScreen) GTEST_SKIP() << "the preview and end screens are not built";
    ASSERT_TRUE(preview && endScreen) << "the preview's finish button and the end screen's next button "
                                         "come together";
    FollowTheHandTo(14);
    ASSERT_EQ(sm().TutorialStep, 14);
    auto handOn = [&](const ink::Ref<ink::SceneObject>& marker, const ink::SceneObject& control) {
        ASSERT_TRUE(Shown(marker));
        for (int f = 0; f < 60; f += 4) {
            EXPECT_TRUE(InsideControl(control, HandTarget(*marker)))
                << marker->name() << " is off " << control.name();
            game.Step(4);
        }
    };
    handOn(sm().Marker12, *sm().DoneButton2);
    TapHand(*sm().Marker12);
    Settle();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::PreviewScreen);
    EXPECT_EQ(sm().TutorialStep, 15);
    EXPECT_TRUE(Shown(sm().PreviewTattooDialogue));
    EXPECT_FALSE(Shown(sm().CompletedTattooingDialogue));
    EXPECT_FALSE(sm().ReworkButton->interactable);
    EXPECT_EQ(sm().DoneButton2->parent(), sm().GameplayScreen.at(1).get());
    handOn(sm().Marker16, *sm().CompleteButton);
    TapHand(*sm().Marker16);
    Settle();
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::EndGameScreen);
    EXPECT_EQ(sm().TutorialStep, 16);
    EXPECT_EQ(game.store().GetString("Tutorial"), "IsComplete");
    EXPECT_FALSE(Shown(sm().PreviewTattooDialogue));
    for (ink::SceneObject* b : {sm().ClientListButton.get(), sm().ResetTattooButton.get()})
        EXPECT_FALSE(b->GetComponent<ink::Button>()->interactable) << b->name();
    game.Advance(3.1f);
    EXPECT_EQ(sm().TutorialStep, 17);
    EXPECT_TRUE(Shown(sm().PostTutorial));
    game.Advance(3);  // the end dialogue has shown its buttons
    auto& next = *sm().NextTattooButton->GetComponent<ink::Button>();
    EXPECT_TRUE(next.interactable) << "the way out of the tutorial is open whatever the rating";
    EXPECT_FALSE(ColorsEqual(sm().NextTattooIndicator->color, {0.5f, 0.5f, 0.5f, 1}))
        << "and does not look closed";
    handOn(sm().Marker14, *sm().NextTattooButton);
    TapHand(*sm().Marker14);
    game.Step(3);
    EXPECT_EQ(ScreenManager::CurrentScreen, ID::TitleScreen) << "the next-job button reloads onto the title";
    EXPECT_FALSE(ScreenManager::IsTutorial);
    EXPECT_FALSE(Shown(sm().TutorialScreen));
}
