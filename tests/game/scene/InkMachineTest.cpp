// The ink machine: the part under its tip turns grey, a press on the machine colours that part,
// the gauge refills on every colour change, and a greyed part never counts as coloured.
#include <gtest/gtest.h>

#include "engine/input/PointerSystem.h"
#include "engine/render/Offscreen.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "tests/game/support/GameHarness.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/ShippedContent.h"

using namespace game;
using namespace gametest;

namespace {

// Level 1: a large part, a small part on it, two parts side by side and one more in a corner.
// Level 2: ten parts on a grid, all inside the colourable area.
SceneContent InkContent()
{
    SceneContent c =
        MakeContent([](int category, int index) { return category == 1 && index == 1 ? 10 : 20; });
    std::vector<PartRect> parts = {
        {50, 50, 200, 200, true},  // 0: large
        {100, 100, 40, 40},        // 1: small, on 0
        {270, 50, 60, 60, true},   // 2
        {270, 130, 60, 60, true},  // 3
        {270, 270, 60, 60, true},  // 4
    };
    SetClientDesign(c, 0, parts, "ink");
    return c;
}

const ink::Color kRed{1, 0, 0, 1};
const ink::Color kGrey{0.6f, 0.6f, 0.6f, 1};

struct InkMachine : ::testing::Test
{
    GameHarness game{InkContent()};

    void SetUp() override { Open(1); }
    void Open(int level)
    {
        game.prefs().SetInt("CurrentLevel", level);
        game.OpenClient(level);
        GameManager::CurrColor = kRed;
        GameManager::CurrMajorShade = MajorShades::Red;
        GameManager::CurrColorSyntax = "Red-4";
        // What the ink machine mode button does: the machine shows and loads the colour.
        GameManager::CurrentColoringMode = GameManager::ColorMode::InkMachine;
        game.sm().InkMachine->SetActive(true);
        ink().InkColor();
        game.Step();
    }
    InkMachineManager& ink() { return *game.gm().InkManager; }
    ink::Transform& machine() { return ink().transform(); }
    ink::Vec2 Tip() { return ink().InkPointer->position().xy(); }
    ink::Vec2 Grip() { return machine().position().xy(); }
    // Moves the machine so that its tip is over `world`, then runs a frame.
    void AimAt(ink::Vec2 world)
    {
        machine().SetPosition(machine().position() + ink::Vec3(world - Tip(), 0));
        game.Step();
    }
    // Drags the machine by its body, through the real input path, so the tip ends over `world`.
    void DragTipTo(ink::Vec2 world)
    {
        game.DragWorld(Grip(), Grip() + (world - Tip()), 30);
        game.Step();
    }
    // Presses the machine's body: that fires it.
    void Fire() { game.TapWorld(Grip()); }
    ink::Color Colour(int part) { return game.gm().CurrentTattooPartsRenderer.at(part)->GetColor("_Color"); }
    bool IsGrey(int part) { return ColorsEqual(Colour(part), kGrey); }
    bool IsClear(int part) { return ColorsEqual(Colour(part), {0, 0, 0, 0}); }
    int GreyCount()
    {
        int n = 0;
        for (int i = 0; i < game.gm().CurrentTattooTotalParts; ++i) n += IsGrey(i);
        return n;
    }
    // A point over part `i` and no smaller part.
    ink::Vec2 On(int part) { return game.PointOnPart(part); }
    ink::Vec2 Skin()
    {
        auto b = game.gm().CurrentTattooPartsRenderer[0]->bounds();
        return {b.x - 0.6f, b.y + b.h / 2};
    }
};

}  // namespace

TEST_F(InkMachine, HighlightFollowsTheTipAsTheMachineIsDragged)
{
    AimAt(On(2));
    EXPECT_TRUE(IsGrey(2));
    EXPECT_EQ(GreyCount(), 1);

    DragTipTo(On(4));
    EXPECT_TRUE(IsGrey(4)) << "the part now under the tip";
    EXPECT_TRUE(IsClear(2)) << "the part left behind is transparent again";
    EXPECT_EQ(GreyCount(), 1);
    EXPECT_FALSE(SpriteDragManager::IsDragging);

    // Over two overlapping parts the smaller is the one aimed at.
    DragTipTo(game.PartCentre(1));
    EXPECT_TRUE(IsGrey(1));
    EXPECT_TRUE(IsClear(0));
    EXPECT_EQ(GreyCount(), 1);

    // Over skin nothing is grey.
    DragTipTo(Skin());
    EXPECT_EQ(GreyCount(), 0);
    EXPECT_FALSE(ink().IsTattooArea);
}

TEST_F(InkMachine, TheRotationButtonTurnsTheMachineAndTheTipAimsInBoth)
{
    // The machine turns about its middle between -45 and -135 degrees; the aiming point is its
    // needle tip in either, pointing down.
    ink::SceneObject& button = *game.sm().InkMachineRotationButton;
    button.SetActive(true);  // shown with the machine in ink machine mode
    EXPECT_FLOAT_EQ(machine().rotation(), -45);
    for (float angle : {-135.0f, -45.0f, -135.0f}) {
        game.TapUI(button);
        game.Advance(0.25f);
        EXPECT_NEAR(machine().rotation(), angle, 1e-3f);
        EXPECT_EQ(game.sm().IsFacingDown, angle == -45.0f);
        EXPECT_EQ(game.analytics().Names().back(), "InkRotate");
        const ink::Vec2 arm = Tip() - Grip();
        const float r = ink::DegToRad(angle);
        EXPECT_NEAR(arm.x / arm.Length(), std::cos(r), 1e-3f) << angle;
        EXPECT_NEAR(arm.y / arm.Length(), std::sin(r), 1e-3f) << angle;
        AimAt(On(3));
        EXPECT_TRUE(IsGrey(3)) << angle;
        EXPECT_EQ(GreyCount(), 1) << angle;
        AimAt(Skin());
        EXPECT_EQ(GreyCount(), 0) << angle;
    }
}

TEST_F(InkMachine, FiringColoursThePartUnderTheTipAfterTheDelay)
{
    AimAt(On(3));
    Fire();
    EXPECT_TRUE(IsGrey(3)) << "the colour waits like a touch does";
    game.Advance(0.25f);
    EXPECT_TRUE(ColorsEqual(Colour(3), kRed));
    auto& handler = *game.gm().CurrentTattooPartColorHandler[3];
    EXPECT_EQ(handler.MyColorSyntax, "Red-4");
    EXPECT_EQ(handler.AppliedMajorShade, MajorShades::Red);
    EXPECT_EQ(GreyCount(), 0) << "a coloured part is never greyed";

    // The fire control does the same; the smaller of two overlapping parts takes the colour.
    AimAt(game.PartCentre(1));
    ink::SceneObject& controls = *game.sm().InkMachineRotationButton;
    controls.SetActive(true);
    game.TapUI(*controls.Find("FireButton"));
    game.Advance(0.25f);
    EXPECT_TRUE(ColorsEqual(Colour(1), kRed));
    EXPECT_TRUE(IsClear(0));

    // With the tip over a coloured part the earlier highlight goes and nothing turns grey.
    AimAt(On(4));
    ASSERT_TRUE(IsGrey(4));
    AimAt(On(3));
    EXPECT_EQ(GreyCount(), 0);
}

TEST_F(InkMachine, FiringOverSkinDoesNothing)
{
    game.gm().IsColorComplete = true;
    game.gm().DoneButtonDisabler2->SetActive(false);
    AimAt(Skin());
    Fire();
    game.Advance(0.25f);
    for (int i = 0; i < game.gm().CurrentTattooTotalParts; ++i) EXPECT_TRUE(IsClear(i)) << i;
    // Completion was not checked again.
    EXPECT_TRUE(game.gm().IsColorComplete);
    EXPECT_FALSE(game.gm().DoneButtonDisabler2->activeSelf());
}

TEST_F(InkMachine, MovingTheMachineDoesNotColourThePartItStartedOver)
{
    // Grabbing the machine fires it, but the drag that follows cancels the pending colour.
    AimAt(On(2));
    DragTipTo(On(4));
    game.Advance(0.3f);
    EXPECT_TRUE(IsClear(2));
    EXPECT_TRUE(IsGrey(4));
}

TEST_F(InkMachine, FiringInHandTouchModeDoesNothing)
{
    AimAt(On(2));
    GameManager::CurrentColoringMode = GameManager::ColorMode::HandTouch;
    Fire();
    game.Advance(0.25f);
    EXPECT_FALSE(ColorsEqual(Colour(2), kRed));
}

TEST_F(InkMachine, TheMachineTakesThePressOverTheDesign)
{
    // The machine lies over the design and the body part; a press there is the machine's, so a drag
    // moves the machine even with the body part zoomed far enough to be dragged.
    AimAt(On(0));
    const ink::Vec2 grip = Grip();
    ASSERT_FALSE(ink::PhysicsWorld::Of(game.rt()).OverlapPointAll(grip).empty());
    EXPECT_EQ(ink::PointerSystem::Of(game.rt()).TargetAt(game.ScreenOf(grip)), &machine().gameObject());

    ScreenManager::ZoomMultiplier = 1;
    ink::Transform& body = *game.sm().BodyPartMapper->CurrentPart;
    const ink::Vec3 bodyBefore = body.position();
    game.DragWorld(grip, grip + ink::Vec2{0.5f, 0.3f});
    EXPECT_EQ(body.position(), bodyBefore);
    // The way the finger went before the drag began (the drag threshold) is not followed.
    EXPECT_GT(Grip().x - grip.x, 0.3f);
    EXPECT_GT(Grip().y - grip.y, 0.18f);
}

struct InkMachineOnTenParts : InkMachine
{
    void SetUp() override { Open(2); }
};

TEST_F(InkMachineOnTenParts, AGreyedPartIsNotColouredForCompletionOrSaving)
{
    // Ten colourable parts: six coloured complete the design, five do not.
    auto& gm = game.gm();
    ASSERT_EQ(gm.CurrentTattooTotalParts, 10);
    for (int i = 0; i < 5; ++i) {
        AimAt(On(i));
        Fire();
        game.Advance(0.25f);
    }
    AimAt(On(5));
    ASSERT_TRUE(IsGrey(5));
    gm.OnColorApplied();
    EXPECT_FALSE(gm.IsColorComplete) << "the greyed part counted as coloured";
    EXPECT_TRUE(gm.DoneButtonDisabler2->activeSelf());

    // Firing at the sixth part: the completion check runs before the part takes its colour, so
    // the done button stays blocked until the next colouring action.
    Fire();
    EXPECT_FALSE(gm.IsColorComplete);
    game.Advance(0.25f);
    AimAt(On(6));
    Fire();
    EXPECT_TRUE(gm.IsColorComplete);
    EXPECT_FALSE(gm.DoneButtonDisabler2->activeSelf());

    // A save writes the greyed part as uncoloured and takes the grey off.
    AimAt(On(7));
    game.Advance(0.25f);
    ASSERT_TRUE(IsGrey(7));
    gm.OnSave();
    EXPECT_TRUE(IsClear(7));
    const auto hex = SplitAtSpaces(game.prefs().GetString(gm.ReturnResetTattooString()));
    ASSERT_EQ(hex.size(), 11u);  // ten entries, each followed by a space
    EXPECT_EQ(hex[7], "000000");
    EXPECT_EQ(hex[6], "FF0000");
}

TEST_F(InkMachine, TurnOffHighlightClearsTheGreyAndAGreyColourIsKept)
{
    AimAt(On(2));
    ink().TurnOffHighlight();
    EXPECT_EQ(GreyCount(), 0);
    EXPECT_FALSE(game.gm().CurrentTattooPartColorHandler[2]->ShowsHighlight);

    // A part coloured with the highlight's own grey is a colouring: it stays when the tip leaves.
    GameManager::CurrColor = kGrey;
    AimAt(On(3));
    Fire();
    game.Advance(0.25f);
    AimAt(On(4));
    EXPECT_TRUE(IsGrey(3));
    EXPECT_TRUE(IsGrey(4));
    AimAt(Skin());
    EXPECT_TRUE(IsGrey(3));
    EXPECT_TRUE(IsClear(4));

    // Away from the colouring screens, or with the machine hidden, nothing is highlighted.
    ScreenManager::CurrentScreen = ScreenManager::ScreenID::PreviewScreen;
    AimAt(On(2));
    EXPECT_TRUE(IsClear(2));
    ScreenManager::CurrentScreen = ScreenManager::ScreenID::ColoringScreen;
    game.Step();
    ASSERT_TRUE(IsGrey(2));
    game.sm().InkMachine->SetActive(false);
    EXPECT_TRUE(IsClear(2)) << "hiding the machine takes its grey away";
    game.Step();
    EXPECT_TRUE(IsClear(2));
}

TEST_F(InkMachine, GaugeFillsWithTheCurrentColour)
{
    ink::Image& gauge = *ink().InkFill;
    game.Advance(0.5f);
    EXPECT_FLOAT_EQ(gauge.fillAmount, 1);
    EXPECT_TRUE(ColorsEqual(gauge.color, kRed));

    // A colour choice empties it and fills it again in steps of 0.04, one per frame here.
    game.gm().OnColorSelect({0, 0, 1, 1}, 4);
    EXPECT_TRUE(ColorsEqual(gauge.color, {0, 0, 1, 1}));
    EXPECT_NEAR(gauge.fillAmount, 0.04f, 1e-6f);
    game.Step(10);
    EXPECT_NEAR(gauge.fillAmount, 0.44f, 1e-5f);
    game.Step(20);
    EXPECT_FLOAT_EQ(gauge.fillAmount, 1);

    // Three quick choices leave it full, in the last colour.
    for (ink::Color c : {ink::Color{0, 1, 0, 1}, ink::Color{1, 1, 0, 1}, ink::Color{1, 0, 1, 1}}) {
        game.gm().OnColorSelect(c, 2);
        game.Step(2);
    }
    game.Advance(0.5f);
    EXPECT_FLOAT_EQ(gauge.fillAmount, 1);
    EXPECT_TRUE(ColorsEqual(gauge.color, {1, 0, 1, 1}));

    // A hidden machine does not refill.
    game.sm().InkMachine->SetActive(false);
    game.gm().OnColorSelect({0, 1, 1, 1}, 1);
    EXPECT_TRUE(ColorsEqual(gauge.color, {1, 0, 1, 1}));
    EXPECT_FLOAT_EQ(gauge.fillAmount, 1);
}

TEST(InkMachineDrawing, TheMachineItsGaugeAndTheHighlightAreOnScreenInBothOrientations)
{
    const SceneContent& content = LoadSceneContent(inktest::ShippedPack());
    GameHarness game(content, false, {540, 960});
    game.OpenClient(1);
    GameManager::CurrColor = kRed;
    GameManager::CurrentColoringMode = GameManager::ColorMode::InkMachine;
    game.sm().InkMachine->SetActive(true);
    game.sm().InkMachineRotationButton->SetActive(true);
    InkMachineManager& ink = *game.gm().InkManager;
    ink.InkColor();
    game.Advance(1.0f);

    ink::OffscreenTarget target(540, 960);
    ink::Camera& cam = *ink::Camera::Main(game.scene());
    auto pixel = [&](ink::Vec2 world) {
        const ink::Vec2 s = cam.WorldToScreen(world);
        return target.Pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    };
    auto near = [](ink::Color a, ink::Color b) {
        return std::abs(a.r - b.r) < 0.08f && std::abs(a.g - b.g) < 0.08f && std::abs(a.b - b.b) < 0.08f;
    };
    auto greyPixels = [&] {
        int n = 0;
        for (int y = 0; y < target.height(); ++y)
            for (int x = 0; x < target.width(); ++x) n += near(target.Pixel(x, y), kGrey);
        return n;
    };
    auto aim = [&](ink::Vec2 world) {
        ink::Transform& t = ink.transform();
        t.SetPosition(t.position() + ink::Vec3(world - ink.InkPointer->position().xy(), 0));
        game.Step();
        target.context().DrawScene(game.rt());
    };
    // The largest part of the design is the one aimed at.
    auto& parts = game.gm().CurrentTattooPartsRenderer;
    int largest = 0;
    for (int i = 1; i < static_cast<int>(parts.size()); ++i)
        if (parts[i]->bounds().w * parts[i]->bounds().h >
            parts[largest]->bounds().w * parts[largest]->bounds().h)
            largest = i;
    const ink::Vec2 onPart = game.PointOnPart(largest);
    const auto skinBounds =
        game.sm().BodyPartMapper->CurrentPart->gameObject().GetComponent<ink::Renderer>()->bounds();
    const ink::Vec2 onSkin{skinBounds.x + skinBounds.w * 0.5f, skinBounds.y + skinBounds.h * 0.12f};
    // The artwork's scale: the tip is 200 artwork units from the middle.
    const float unit = ink.InkPointer->localPosition().x / 200;

    for (const char* name : {"ink_machine_facing_down", "ink_machine_turned"}) {
        aim(onSkin);
        const int greyOnSkin = greyPixels();
        aim(onPart);
        ASSERT_TRUE(target.SavePng(std::string(INK_TEST_BINARY_DIR) + "/" + name + ".png"));
        EXPECT_GT(greyPixels() - greyOnSkin, 40) << name << ": the part under the tip shows grey";
        EXPECT_TRUE(near(pixel(ink.InkFill->transform().position().xy()), kRed))
            << name << ": the full gauge";
        // The barrel below the gauge window is the machine's teal.
        const ink::Vec2 barrel = ink.transform().TransformPoint(ink::Vec2{-70, -28} * unit);
        EXPECT_TRUE(near(pixel(barrel), {0, 0.65f, 0.65f, 1})) << name << ": the machine's body";
        game.TapUI(*game.sm().InkMachineRotationButton);
        game.Advance(0.3f);
    }
}
