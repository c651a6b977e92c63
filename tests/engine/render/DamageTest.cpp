// Only what changed is drawn again: after each kind of change the frame drawn that way must match
// the whole scene drawn by SDL from scratch, and a frame after it must draw nothing.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/render/GroupAlpha.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace ink;
using namespace ink::testing;

namespace {

// A coloured checker with a translucent column; or white with alpha in a checker (like the
// game's sprites, whose colour comes from the image's tint).
std::shared_ptr<Texture> Checker(bool white = false)
{
    PixelData px;
    px.width = px.height = 8;
    for (int i = 0; i < 64; ++i) {
        bool on = ((i % 8) + (i / 8)) % 2 == 0;
        if (white) {
            px.rgba.insert(px.rgba.end(), {255, 255, 255, uint8_t(on ? 255 : 60)});
            continue;
        }
        uint8_t a = i % 8 == 0 ? 120 : 255;
        px.rgba.insert(px.rgba.end(), {uint8_t(on ? 250 : 30), 80, uint8_t(on ? 40 : 220), a});
    }
    return Texture::FromPixels(std::move(px));
}

struct Scene2 : RenderFrame
{
    OffscreenTarget direct{kWidth, kHeight};
    MeshRenderer* square = nullptr;
    MeshRenderer* disc = nullptr;
    SpriteRenderer* sprite = nullptr;
    Image* panel = nullptr;
    Image* badge = nullptr;
    TextLabel* label = nullptr;
    SceneObject* group = nullptr;
    SceneObject* overlay = nullptr;

    Scene2()
    {
        square = &scene().CreateObject("square").AddComponent<MeshRenderer>();
        square->mesh = MakeRectMesh({-1.5f, -1, 2, 2}, kWhite);
        square->SetColor({0.8f, 0.3f, 0.2f, 1});
        disc = &scene().CreateObject("disc").AddComponent<MeshRenderer>();
        disc->mesh = MakeDiscMesh({0.5f, 0.5f}, 1, 40, kWhite);
        disc->SetColor({0.2f, 0.6f, 0.9f, 0.6f});
        auto& so = scene().CreateObject("sprite");
        so.transform().SetLocalPosition({0.5f, -2.5f, 0});
        sprite = &so.AddComponent<SpriteRenderer>();
        sprite->sprite = Sprite::Create(Checker(), 8);

        panel = &Element("panel", {0, 400}, {800, 400}).AddComponent<Image>();
        panel->color = {0.95f, 0.9f, 0.8f, 0.85f};
        group = &Element("group", {0, 400}, {800, 400});
        group->AddComponent<GroupAlpha>().alpha = 0.8f;
        badge = &Element("badge", {-200, 0}, {200, 200}, group).AddComponent<Image>();
        badge->sprite = Sprite::Create(Checker(true));
        badge->color = {1, 0.8f, 0.6f, 1};
        label = &Element("label", {-80, 0}, {400, 120}, group).AddComponent<TextLabel>();  // over the badge
        label->text = "Hello";
        label->fontSize = 60;
        auto& second = scene().CreateObject("Overlay");
        second.AddComponent<Canvas>().sortOrder = 1;
        overlay = &Element("note", {0, 250}, {600, 200}, &second);  // over the panel
        overlay->AddComponent<Image>().color = {0.1f, 0.1f, 0.1f, 0.5f};

        direct.context().SetRetainedDrawing(false);
        direct.context().SetSurface(nullptr);
    }
    void DrawAndCompare()
    {
        Draw();
        direct.context().DrawScene(runtime);
        // Text laid over text (an outline) rounds a level or two apart per layer.
        EXPECT_LE(MaxDifference(target.Pixels(), direct.Pixels()), 8);
    }
};

}  // namespace

TEST(Damage, EveryChangeIsDrawnAndNothingElse)
{
    struct Case
    {
        const char* what;
        std::function<void(Scene2&)> change;
    };
    const Case cases[] = {
        {"text", [](Scene2& s) { s.label->text = "World"; }},
        {"text colour",
         [](Scene2& s) {
             s.label->color = {0.8f, 0.1f, 0.1f, 1};
         }},
        {"font size", [](Scene2& s) { s.label->fontSize = 30; }},
        {"label moved",
         [](Scene2& s) {
             s.label->transform().SetLocalPosition({200, -60, 0});
         }},
        {"image tint",
         [](Scene2& s) {
             s.badge->color = {0.3f, 1, 0.3f, 0.7f};
         }},
        {"image sprite gone", [](Scene2& s) { s.badge->sprite = {}; }},
        {"image fill", [](Scene2& s) { s.panel->fillAmount = 0.4f; }},
        {"outline added",
         [](Scene2& s) { s.label->gameObject().AddComponent<Outline>().effectColor = kRed; }},
        {"group faded", [](Scene2& s) { s.group->GetComponent<GroupAlpha>()->alpha = 0.3f; }},
        {"group hidden", [](Scene2& s) { s.group->SetActive(false); }},
        {"siblings swapped", [](Scene2& s) { s.label->gameObject().SetSiblingIndex(0); }},
        {"canvas order", [](Scene2& s) { s.overlay->parent()->GetComponent<Canvas>()->sortOrder = -1; }},
        {"interface destroyed", [](Scene2& s) { s.scene().DestroyImmediate(*s.overlay); }},
        {"interface added",
         [](Scene2& s) {
             s.Element("new", {300, -200}, {200, 300}).AddComponent<Image>().color = kBlue;
         }},
        {"mesh edited in place",
         [](Scene2& s) {
             s.square->mesh.positions[2] = {1.5f, 2};
         }},
        {"mesh colour",
         [](Scene2& s) {
             s.disc->SetColor({0.9f, 0.9f, 0.1f, 1});
         }},
        {"drawing order", [](Scene2& s) { s.square->sortingOrder = 5; }},
        {"sprite flipped", [](Scene2& s) { s.sprite->flipX = true; }},
        {"sprite moved",
         [](Scene2& s) {
             s.sprite->transform().SetLocalPosition({-1, -2.5f, 0});
         }},
        {"world object disabled", [](Scene2& s) { s.disc->SetEnabled(false); }},
        {"background",
         [](Scene2& s) {
             s.camera->backgroundColor = {0.4f, 0.1f, 0.3f, 1};
         }},
        {"camera moved",
         [](Scene2& s) {
             s.camera->transform().SetLocalPosition({0.3f, -0.2f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene2 s;
        s.DrawAndCompare();
        s.DrawAndCompare();
        EXPECT_EQ(s.target.context().lastFrameStats().damageRects, 0);
        PixelData before = s.target.Pixels();
        c.change(s);
        s.DrawAndCompare();
        EXPECT_GT(MaxDifference(before, s.target.Pixels()), 20);  // it shows
        EXPECT_GT(s.target.context().lastFrameStats().damageRects, 0);
        s.DrawAndCompare();
        EXPECT_EQ(s.target.context().lastFrameStats().damageRects, 0);
    }
}

TEST(Damage, ASmallChangeDrawsASmallBoxAndATargetThatLostItsPixelsIsDrawnWhole)
{
    Scene2 s;
    s.DrawAndCompare();
    s.label->text = "Hullo";
    s.DrawAndCompare();
    const auto& st = s.target.context().lastFrameStats();
    EXPECT_EQ(st.damageRects, 1);
    EXPECT_LT(st.damagePixels, Scene2::kWidth * Scene2::kHeight / 8);
    s.target.context().InvalidateFrame();
    s.DrawAndCompare();
    EXPECT_EQ(st.damagePixels, Scene2::kWidth * Scene2::kHeight);
}

TEST(Damage, AnAreaDrawnOverFromOutsideIsDrawnAgainInTheNextFrameOnly)
{
    // As the desktop's frame-time overlay does: a box painted over the frame after it was drawn.
    Scene2 s;
    s.DrawAndCompare();
    SDL_Renderer* r = s.target.renderer();
    const SDL_Rect box{20, 30, 180, 40};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
    SDL_RenderFillRect(r, &box);
    SDL_RenderFlush(r);
    s.target.context().InvalidateArea(box);
    s.DrawAndCompare();  // the scene's own pixels are back under the box
    const auto& st = s.target.context().lastFrameStats();
    EXPECT_EQ(st.damageRects, 1);
    EXPECT_EQ(st.damagePixels, box.w * box.h);
    s.DrawAndCompare();
    EXPECT_EQ(st.damagePixels, 0);  // said once, drawn once
}

TEST(Damage, TheRasterWorkersDrawTheSamePixelsAsOneThread)
{
    // The whole frame, then changes drawn in boxes: with and without helper threads the bands
    // draw the same work clipped to their rows.
    ExpectSameFramesWithHelpers([] {
        Scene2 s;
        std::vector<PixelData> out;
        s.Draw();
        out.push_back(s.target.Pixels());
        s.sprite->transform().SetLocalRotation(30);
        s.sprite->transform().SetLocalScale({2.5f, 2.5f, 1});
        s.label->text = "Bands";
        s.Draw();
        out.push_back(s.target.Pixels());
        s.camera->transform().SetLocalPosition({0.4f, 0.3f, 0});
        s.Draw();
        out.push_back(s.target.Pixels());
        return out;
    });
}

TEST(Damage, AStretchedImageWhoseSizeTweensLooksTheSameAndKeepsOnlyTheSizeItSettlesAt)
{
    // A dialogue's panel popping in: a new size every frame is stretched as it is drawn, not
    // resampled and kept once per size; the size it holds still at is kept once drawn again.
    Scene2 s;
    s.DrawAndCompare();
    TextureCache& cache = s.target.context().textures();
    const std::size_t keptBefore = cache.stretchedCount();
    UIRect& rect = *s.badge->gameObject().GetComponent<UIRect>();
    const int sizes = 8;
    for (int i = 1; i <= sizes; ++i) {
        SCOPED_TRACE(i);
        rect.size = {200.0f + 25 * i, 200.0f + 25 * i};
        s.DrawAndCompare();
    }
    EXPECT_LE(cache.stretchedCount(), keptBefore + 1);
    // Held still, and drawn again (the text over it changes): the same pixels, from a kept copy.
    for (const char* text : {"Still", "Held", "Kept"}) {
        s.label->text = text;
        s.DrawAndCompare();
    }
    EXPECT_GT(cache.stretchedCount(), 0u);
}
