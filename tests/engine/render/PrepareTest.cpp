// A new screen made over several frames with a prepare budget: the target keeps the last frame
// until everything new is ready, then shows the new screen as a frame drawn at once would.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/VectorImage.h"
#include "engine/svg/Svg.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace ink;
using namespace ink::testing;

namespace {

// So small that each frame makes a single drawing: every frame of a change is held.
constexpr std::chrono::microseconds kTiny{1};

std::shared_ptr<Texture> Stripes()
{
    PixelData px;
    px.width = px.height = 8;
    for (int i = 0; i < 64; ++i)
        px.rgba.insert(px.rgba.end(), {uint8_t(i % 8 < 4 ? 240 : 40), 90, uint8_t(i / 8 * 30), 255});
    return Texture::FromPixels(std::move(px));
}

svg::Document Disc(Vec2 c, Color fill)
{
    svg::Document doc;
    svg::Shape s;
    s.fillMesh = MakeDiscMesh(c, 40, 40, fill);
    s.strokeMesh = MakeRingMesh(c, 40, 4, 40, {0.05f, 0.05f, 0.1f, 1}, 1.5f);
    doc.shapes.push_back(std::move(s));
    return doc;
}

// A title screen (a plain bar) and a next screen, hidden at first: a kept vector picture, two
// stretched sprites (one tinted, one faded) and a line of text on the interface, and optionally a
// design of parts.
struct TwoScreens : RenderFrame
{
    OffscreenTarget reference{kWidth, kHeight};  // the same scene, every frame drawn at once
    SceneObject* title = nullptr;
    SceneObject* next = nullptr;
    SceneObject* nextPanel = nullptr;

    explicit TwoScreens(bool design = false)
    {
        title = &scene().CreateObject("title");
        auto& bar = title->AddComponent<MeshRenderer>();
        bar.mesh = MakeRectMesh({-2, -1, 4, 2}, {0.9f, 0.7f, 0.2f, 1});

        next = &scene().CreateObject("next");
        auto& disc = scene().CreateObject("disc0", next).AddComponent<VectorImage>();
        disc.SetDocument(Disc({-30, 20}, {0.3f, 0.5f, 0.8f, 1}));
        disc.pixelsPerUnit = 50;
        if (design) {
            auto& root = scene().CreateObject("design", next);
            root.AddComponent<RenderGroup>();
            for (int i = 0; i < 6; ++i) {
                auto& m =
                    scene().CreateObject("part" + std::to_string(i), &root).AddComponent<MeshRenderer>();
                m.mesh = MakeDiscMesh({-1.5f + 0.6f * float(i), -2}, 0.5f, 32, Color::White());
                m.SetColor({0.2f + 0.1f * float(i), 0.4f, 0.7f, 1});
            }
        }
        nextPanel = &Element("panel", {0, -500}, {700, 300});
        auto& sprite = nextPanel->AddComponent<Image>();
        sprite.sprite = Sprite::Create(Stripes());
        sprite.color = {1, 0.8f, 0.6f, 0.7f};  // tinted and translucent, as the game's panels
        auto& faded = Element("faded", {0, 300}, {500, 200}, nextPanel).AddComponent<Image>();
        faded.sprite = Sprite::Create(Stripes());
        faded.color = {1, 1, 1, 0.6f};  // white with an alpha: scaled, not tinted
        auto& label = Element("label", {0, 0}, {600, 120}, nextPanel).AddComponent<TextLabel>();
        label.text = "Next client";
        label.fontSize = 50;
        next->SetActive(false);
        nextPanel->SetActive(false);
    }
    DrawContext& context() { return target.context(); }
    const DrawContext::Stats& stats() { return context().lastFrameStats(); }
    // Draws until the target shows the scene; the number of frames held first.
    int DrawUntilShown()
    {
        int held = 0;
        for (Draw(); context().frameHeld() && held < 100; Draw()) ++held;
        return held;
    }
    void ShowNext()
    {
        title->SetActive(false);
        next->SetActive(true);
        nextPanel->SetActive(true);
    }
    // The target as a frame drawn at once shows the scene.
    void ExpectAsDrawnAtOnce()
    {
        reference.context().DrawScene(runtime);
        // Exactly: a sprite kept stretched and copied comes out as one stretched into the frame.
        EXPECT_EQ(MaxDifference(target.Pixels(), reference.Pixels()), 0);
    }
};

}  // namespace

TEST(Prepare, ANewScreenIsMadeOverFramesWhileTheLastFrameStaysOnTheTarget)
{
    TwoScreens f;
    f.context().SetPrepareBudget(kTiny);
    f.DrawUntilShown();  // the title, itself made over frames
    f.ExpectAsDrawnAtOnce();
    const PixelData titleFrame = f.target.Pixels();

    f.ShowNext();
    int held = 0;
    for (f.Draw(); f.context().frameHeld(); f.Draw()) {
        ++held;
        EXPECT_TRUE(f.stats().prepared > 0 || f.stats().measureCut) << "a held frame gets on";
        EXPECT_EQ(f.stats().heldFrames, held);
        EXPECT_EQ(MaxDifference(f.target.Pixels(), titleFrame), 0) << "held frame " << held;
        ASSERT_LE(held, DrawContext::kMaxHeldFrames);
    }
    // At this budget each frame measures one more of the four new drawings, then makes one:
    // shown before the limit, with every kept picture made ahead of the frame that shows it.
    EXPECT_GE(held, 4);
    EXPECT_LT(held, DrawContext::kMaxHeldFrames);
    EXPECT_EQ(f.stats().heldFrames, 0);
    f.ExpectAsDrawnAtOnce();
    EXPECT_EQ(f.stats().retainedRebuilds, 0) << "every kept picture was made before this frame";

    // Shown: nothing new any more, so nothing is held, and nothing is drawn while nothing changes.
    f.Draw();
    EXPECT_FALSE(f.context().frameHeld());
    EXPECT_EQ(f.stats().damageRects, 0);
    // A change to what is on screen is never held, however long its frame takes.
    f.scene().Find("disc0")->GetComponent<VectorImage>()->SetColor({1, 0.2f, 0.2f, 1});
    f.Draw();
    EXPECT_FALSE(f.context().frameHeld());
    EXPECT_GT(f.stats().damageRects, 0);
    f.ExpectAsDrawnAtOnce();

    // Back to a screen already seen: its pictures are kept, so the change shows at once.
    f.title->SetActive(true);
    f.next->SetActive(false);
    f.nextPanel->SetActive(false);
    EXPECT_EQ(f.DrawUntilShown(), 1) << "the bar's one drawing is made, then shown";
    EXPECT_EQ(MaxDifference(f.target.Pixels(), titleFrame), 0);
}

TEST(Prepare, FramesAreDrawnAtOnceWithoutABudgetOrWhenAWholeFrameIsAskedFor)
{
    for (const bool askWhole : {false, true}) {
        SCOPED_TRACE(askWhole ? "whole frame asked for" : "no budget");
        TwoScreens f;
        if (askWhole) f.context().SetPrepareBudget(kTiny);
        auto frame = [&] {
            if (askWhole)
                f.context().DrawSceneExactly(f.runtime);
            else
                f.Draw();
            EXPECT_FALSE(f.context().frameHeld());
        };
        frame();
        f.ShowNext();
        frame();
        f.ExpectAsDrawnAtOnce();
    }
}

TEST(Prepare, AfterItsLastHeldFrameTheNewScreenIsShownWholeEvenWithADesignUnfinished)
{
    TwoScreens f(true);
    f.context().SetPrepareBudget(kTiny);
    f.DrawUntilShown();
    f.ShowNext();
    // The design's picture alone takes a slice a frame, more frames than may be held: the frame
    // after the last held one finishes it and draws the rest.
    EXPECT_EQ(f.DrawUntilShown(), DrawContext::kMaxHeldFrames);
    f.ExpectAsDrawnAtOnce();
    f.Draw();
    EXPECT_FALSE(f.context().frameHeld());
    EXPECT_EQ(f.stats().damageRects, 0);
}

TEST(Prepare, AGenerousBudgetShowsTheNewScreenInTheFrameThatBringsIt)
{
    TwoScreens f(true);
    f.context().SetPrepareBudget(std::chrono::seconds(10));
    EXPECT_EQ(f.DrawUntilShown(), 0);
    f.ShowNext();
    EXPECT_EQ(f.DrawUntilShown(), 0);
    EXPECT_GT(f.stats().prepared, 0);
    f.ExpectAsDrawnAtOnce();
}
