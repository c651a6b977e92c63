// Pinch, turn, zoom and drag on the real game scene, driven by fingers through the input path.
#include <gtest/gtest.h>

#include <cmath>

#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"

using namespace game;
using namespace gametest;

namespace {

// Two fingers `distance` world units apart around `centre`, on a line at `degrees` (anticlockwise).
struct FingerPair
{
    ink::Vec2 a, b;
};
FingerPair Fingers(ink::Vec2 centre, float distance, float degrees)
{
    const float r = ink::DegToRad(degrees);
    const ink::Vec2 half{std::cos(r) * distance / 2, std::sin(r) * distance / 2};
    return {centre - half, centre + half};
}

struct Gestures : ::testing::Test
{
    GameHarness game{MakeContent()};

    ink::Transform& design() { return *game.gm().CurrentTattoo; }
    ink::Vec2 DesignCentre() { return design().position().xy(); }
    PinchHandler& DesignPinch() { return *design().gameObject().GetComponent<PinchHandler>(); }

    // Two fingers down as a pair (one frame), then `frames` frames each moving them to the next
    // pair, then lifted (one frame), with `during` run after every moving frame. Screen pixels.
    void TwoFingersOnScreen(FingerPair start, const std::function<FingerPair(int)>& at, int frames,
                            const std::function<void()>& during = {})
    {
        game.FingerDown(0, start.a);
        game.FingerDown(1, start.b);
        game.Step();
        FingerPair now = start;
        for (int i = 1; i <= frames; ++i) {
            now = at(i);
            game.FingerMove(0, now.a);
            game.FingerMove(1, now.b);
            game.Step();
            if (during) during();
        }
        game.FingerUp(0, now.a);
        game.FingerUp(1, now.b);
        game.Step();
    }
    // The same with world points.
    void TwoFingers(FingerPair start, const std::function<FingerPair(int)>& at, int frames,
                    const std::function<void()>& during = {})
    {
        auto onScreen = [this](FingerPair p) { return FingerPair{game.ScreenOf(p.a), game.ScreenOf(p.b)}; };
        TwoFingersOnScreen(
            onScreen(start), [&](int i) { return onScreen(at(i)); }, frames, during);
    }
};

struct PlacementGestures : Gestures
{
    void SetUp() override
    {
        game.OpenPlacement(1);
        ASSERT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::TattooSelectionScreen);
    }
};

}  // namespace

TEST_F(PlacementGestures, PinchStepsTheScaleAndHoldsItWithinHalfToDouble)
{
    struct Case
    {
        const char* name;
        float pixelsPerFrame;  // change of the fingers' distance each frame
        int frames;
        float target;
        bool settles;  // enough moving frames for the design to reach the target
    };
    const Case cases[] = {
        {"spread: ten steps up, then held at 2", 20, 15, 2.0f, true},
        {"close: five steps down, then held at 0.5", -20, 12, 0.5f, true},
        {"one pixel a frame changes nothing", 1, 10, 1.0f, true},
        {"a pixel and a half a frame", 1.5f, 3, 1.3f, false},
        {"minus a pixel and a half", -1.5f, 2, 0.8f, false},
    };
    // Whole pixels on the screen, so that a change of exactly one pixel is exactly one.
    const ink::Vec2 centre = game.ScreenOf(DesignCentre());
    const ink::Vec2 mid{std::round(centre.x), std::round(centre.y)};
    auto apart = [mid](float d) { return FingerPair{mid - ink::Vec2{d / 2, 0}, mid + ink::Vec2{d / 2, 0}}; };
    for (const Case& c : cases) {
        PinchHandler& pinch = DesignPinch();
        pinch.currentScaleX = pinch.currentScaleY = pinch.currentScaleZ = 1;
        design().SetLocalScale({1, 1, 1});
        const int resets = game.sm().ResetCheckerCalls;
        float smallest = 1, largest = 1;
        const float start = 300;
        TwoFingersOnScreen(
            apart(start), [&](int i) { return apart(start + c.pixelsPerFrame * i); }, c.frames,
            [&] {
                EXPECT_TRUE(PinchHandler::IsPinching) << c.name;
                smallest = std::min(smallest, design().localScale().x);
                largest = std::max(largest, design().localScale().x);
            });
        EXPECT_FLOAT_EQ(pinch.currentScaleX, c.target) << c.name;
        EXPECT_FLOAT_EQ(pinch.currentScaleY, c.target) << c.name;
        EXPECT_GE(smallest, 0.5f) << c.name;
        EXPECT_LE(largest, 2.0f) << c.name;
        // The design eases towards the target in the frames the fingers move.
        const float scale = design().localScale().x;
        if (c.settles) {
            EXPECT_NEAR(scale, c.target, 0.05f) << c.name;
        } else {
            EXPECT_LT(std::fabs(scale - c.target), std::fabs(1 - c.target)) << c.name;
            EXPECT_GT((scale - 1) * (c.target - 1), 0) << c.name << ": moved the way of the target";
        }
        EXPECT_FALSE(PinchHandler::IsPinching) << c.name;
        EXPECT_GT(game.sm().ResetCheckerCalls, resets) << c.name << ": the placement is checked again";
        game.Step();
    }
}

TEST_F(PlacementGestures, TurningTwoFingersTurnsTheDesignTenTimesAsFar)
{
    const float before = design().rotation();
    // Three degrees anticlockwise in one frame.
    TwoFingers(
        Fingers(DesignCentre(), 3, 20), [&](int) { return Fingers(DesignCentre(), 3, 23); }, 1);
    EXPECT_NEAR(design().rotation() - before, 30, 0.1f);
    EXPECT_FLOAT_EQ(DesignPinch().currentScaleX, 1) << "a turn is no pinch";

    // Ten frames of one degree clockwise.
    const float middle = design().rotation();
    TwoFingers(
        Fingers(DesignCentre(), 3, 0), [&](int i) { return Fingers(DesignCentre(), 3, -1.0f * i); }, 10);
    EXPECT_NEAR(design().rotation() - middle, -100, 0.5f);
}

TEST_F(PlacementGestures, NothingHappensWhileTheRequestIsShown)
{
    ink::SceneObject& ok = game.scene().CreateObject("OkButton");
    game.sm().OkButton = &ok;
    const float rotation = design().rotation();
    TwoFingers(
        Fingers(DesignCentre(), 2, 0), [&](int i) { return Fingers(DesignCentre(), 2 + 0.3f * i, 2.0f * i); },
        8);
    EXPECT_FLOAT_EQ(DesignPinch().currentScaleX, 1);
    EXPECT_FLOAT_EQ(design().localScale().x, 1);
    EXPECT_FLOAT_EQ(design().rotation(), rotation);
    EXPECT_FALSE(PinchHandler::IsPinching);

    ok.SetActive(false);
    TwoFingers(
        Fingers(DesignCentre(), 2, 0), [&](int i) { return Fingers(DesignCentre(), 2 + 0.3f * i, 0); }, 3);
    EXPECT_FLOAT_EQ(DesignPinch().currentScaleX, 1.3f);
}

TEST_F(PlacementGestures, OneFingerDragsTheDesignAndPausesThePlacementCheck)
{
    auto& sm = game.sm();
    const ink::Vec2 from = DesignCentre();
    const ink::Vec2 to = from + ink::Vec2{1.0f, -0.6f};
    const int cancels = sm.CancelResetCheckerCalls, resets = sm.ResetCheckerCalls;
    game.FingerDown(0, game.ScreenOf(from));
    game.Step();
    for (int i = 1; i <= 20; ++i) {
        game.FingerMove(0, game.ScreenOf(from + (to - from) * (i / 20.0f)));
        game.Step();
    }
    EXPECT_TRUE(SpriteDragManager::IsDragging);
    EXPECT_EQ(sm.CancelResetCheckerCalls, cancels + 1);
    EXPECT_FALSE(GameManager::IsOn) << "the parts cannot be hit while the design moves";
    game.FingerUp(0, game.ScreenOf(to));
    game.Step();
    EXPECT_FALSE(SpriteDragManager::IsDragging);
    EXPECT_EQ(sm.ResetCheckerCalls, resets + 1);
    EXPECT_TRUE(GameManager::IsOn);
    // The design followed the finger, less the way it went before the drag began.
    const ink::Vec2 moved = DesignCentre() - from;
    EXPECT_GT(moved.x, 0.8f);
    EXPECT_LT(moved.y, -0.45f);
    EXPECT_LT((DesignCentre() - to).Length(), 0.2f);
}

TEST_F(PlacementGestures, ASecondFingerFreezesADragUntilItLifts)
{
    const ink::Vec2 from = DesignCentre();
    game.FingerDown(0, game.ScreenOf(from));
    game.Step();
    ink::Vec2 finger = from;
    auto moveBy = [&](ink::Vec2 d, int frames) {
        for (int i = 0; i < frames; ++i) {
            finger += d;
            game.FingerMove(0, game.ScreenOf(finger));
            game.Step();
        }
    };
    moveBy({0.05f, 0}, 10);
    const ink::Vec2 beforeSecond = DesignCentre();
    game.FingerDown(1, game.ScreenOf(from + ink::Vec2{0, -2.5f}));
    game.Step();
    moveBy({0.05f, 0}, 10);
    EXPECT_LT((DesignCentre() - beforeSecond).Length(), 0.06f) << "frozen while two fingers are down";
    game.FingerUp(1, game.ScreenOf(from + ink::Vec2{0, -2.5f}));
    game.Step(2);
    const ink::Vec2 beforeLift = DesignCentre();
    moveBy({0.05f, 0}, 10);
    EXPECT_GT(DesignCentre().x - beforeLift.x, 0.4f) << "goes on with one finger";
    game.FingerUp(0, game.ScreenOf(finger));
    game.Step();
}

namespace {

struct ColouringGestures : Gestures
{
    ink::Slider* slider = nullptr;
    PinchHandler* zoom = nullptr;

    void SetUp() override
    {
        game.OpenClient(1);
        ASSERT_EQ(ScreenManager::CurrentScreen, ScreenManager::ScreenID::ColoringScreen);
        zoom = game.gm().BodyPartObject().parent()->GetComponent<PinchHandler>();
        ASSERT_TRUE(zoom && zoom->enabled());
        // The colouring screen's zoom slider, which the body part's pinch moves.
        ink::SceneObject& o = game.scene().CreateObject("ZoomSlider", game.sm().GameplayScreen.at(1).get());
        o.AddComponent<ink::UIRect>().size = {600, 60};
        slider = &o.AddComponent<ink::Slider>();
        game.sm().ZoomSlider = slider;
        GameManager::CurrColor = {1, 0, 0, 1};
        // A frame with no finger down, as there always is before a gesture: the part colliders'
        // switch has seen its first "on".
        game.Step();
    }
    ink::Transform& body() { return *game.sm().BodyPartMapper->CurrentPart; }
    // What the zoom slider's handler does to the body part at zoom v.
    void ZoomTo(float v)
    {
        ScreenManager::ZoomMultiplier = v;
        game.gm().BodyPart->SetLocalScale({v + 1, v + 1, 1});
        game.Step();
    }
};

}  // namespace

TEST_F(ColouringGestures, PinchMovesTheZoomSliderByAStepAFrameWithinItsRange)
{
    // Any spreading moves the slider up by 0.05 a frame, never past 1; closing brings it down.
    const ink::Vec2 centre = game.PartCentre(5);
    std::vector<float> seen;
    TwoFingers(
        Fingers(centre, 1, 0), [&](int i) { return Fingers(centre, 1 + 0.02f * i, 0); }, 25,
        [&] { seen.push_back(slider->value()); });
    ASSERT_EQ(seen.size(), 25u);
    EXPECT_NEAR(seen[0], 0.05f, 1e-5f);
    EXPECT_NEAR(seen[9], 0.5f, 1e-5f);
    for (float v : seen) EXPECT_LE(v, 1.0f);
    EXPECT_FLOAT_EQ(slider->value(), 1);

    seen.clear();
    TwoFingers(
        Fingers(centre, 3, 0), [&](int i) { return Fingers(centre, 3 - 0.5f * i, 0); }, 4,
        [&] { seen.push_back(slider->value()); });
    EXPECT_NEAR(seen[3], 0.8f, 1e-5f) << "the size of the movement does not matter";
    TwoFingers(
        Fingers(centre, 3, 0), [&](int i) { return Fingers(centre, 3 - 0.1f * i, 0); }, 25);
    EXPECT_FLOAT_EQ(slider->value(), 0);
}

TEST_F(ColouringGestures, NoPartCanBeHitWhileTwoFingersAreDown)
{
    auto& gm = game.gm();
    const ink::Vec2 onPart = game.PointOnPart(5);
    auto partsUnder = [&] {
        int n = 0;
        for (auto* c : ink::PhysicsWorld::Of(game.rt()).OverlapPointAll(onPart))
            n += c->gameObject().CompareTag("Tattoo");
        return n;
    };
    ASSERT_EQ(partsUnder(), 1);
    TwoFingers(
        Fingers(onPart, 1.5f, 0), [&](int i) { return Fingers(onPart, 1.5f + 0.05f * i, 0); }, 3,
        [&] { EXPECT_EQ(partsUnder(), 0); });
    game.Step();
    EXPECT_EQ(partsUnder(), 1);

    // The first finger of a pinch lands on a part: the second finger cancels its colour.
    game.FingerDown(0, game.ScreenOf(onPart));
    game.Step();
    game.FingerDown(1, game.ScreenOf(onPart + ink::Vec2{1.5f, 0}));
    game.Step();
    game.Advance(0.3f);
    game.FingerUp(0, game.ScreenOf(onPart));
    game.FingerUp(1, game.ScreenOf(onPart + ink::Vec2{1.5f, 0}));
    game.Step(2);
    EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[5]->GetColor("_Color"), gm.transColor));
    // A tap alone colours it.
    game.TapWorld(onPart);
    game.Advance(0.3f);
    EXPECT_FALSE(ColorsEqual(gm.CurrentTattooPartsRenderer[5]->GetColor("_Color"), gm.transColor));
}

TEST_F(ColouringGestures, TheBodyPartIsDraggedOnlyWhenZoomedAndOnlyWithinItsRange)
{
    // Zoomed out to 0.6 or less the body part stays put.
    for (float v : {0.0f, 0.6f}) {
        ZoomTo(v);
        const ink::Vec3 before = body().position();
        game.DragWorld({-2.5f, -3}, {-1.5f, -3});
        EXPECT_EQ(body().position(), before) << "zoom " << v;
    }

    // Zoomed in it follows the finger, even when the drag starts on a part; that part is not
    // coloured by the touch that began the drag.
    ZoomTo(1);
    ink::Vec3 before = body().position();
    const ink::Vec2 onPart = game.PointOnPart(5);
    game.DragWorld(onPart, onPart + ink::Vec2{0.6f, 0.3f});
    game.Advance(0.3f);
    EXPECT_GT(body().position().x - before.x, 0.3f);
    EXPECT_GT(body().position().y - before.y, 0.1f);
    auto& gm = game.gm();
    EXPECT_TRUE(ColorsEqual(gm.CurrentTattooPartsRenderer[5]->GetColor("_Color"), gm.transColor));

    // Far right: it stops where its offset from its first centre reaches a quarter of its width.
    auto& drag = *body().gameObject().GetComponent<SpriteDragManager>();
    const ink::Rect bounds = drag.MySpriteRenderer->bounds();
    const float hx = bounds.w / 4, hy = bounds.h / 4;
    auto offset = [&] { return body().position() - drag.initialCenter + ink::Vec3(0.1f, 0.1f, 0); };
    game.DragWorld({-4, -3}, {12, -3}, 120);
    EXPECT_LE(offset().x, hx + 1e-4f);
    EXPECT_GT(offset().x, hx - 0.25f) << "it went as far as it may";
    // And down: the same with a quarter of its height.
    game.DragWorld({-2, 4}, {-2, -20}, 160);
    EXPECT_GE(offset().y, -hy - 1e-4f);
    EXPECT_LT(offset().y, -hy + 0.25f);
    // Any further push is ignored.
    before = body().position();
    game.DragWorld({-2, -3}, {1, -6});
    EXPECT_LE(offset().x, hx + 1e-4f);
    EXPECT_GE(offset().y, -hy - 1e-4f);
    EXPECT_FALSE(SpriteDragManager::IsDragging);
}
