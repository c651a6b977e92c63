#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/VectorImage.h"
#include "engine/svg/Svg.h"
#include "engine/ui/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace ink;
using namespace ink::testing;

namespace {

// Overlapping discs with fringed outlines, so translucent edges lie over fills and over nothing.
svg::Document Discs(Color fill)
{
    svg::Document doc;
    for (int i = 0; i < 3; ++i) {
        Vec2 c{-60.0f + 60 * i, 20.0f * (i % 2)};
        svg::Shape s;
        s.fillMesh = MakeDiscMesh(c, 50, 40, {fill.r, fill.g * (0.5f + 0.25f * i), fill.b, 1});
        s.strokeMesh = MakeRingMesh(c, 50, 4, 40, {0.05f, 0.05f, 0.1f, 1}, 1.5f);
        doc.shapes.push_back(std::move(s));
    }
    return doc;
}

int MaxDifference(const PixelData& a, const PixelData& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

struct RetainedFrame : RenderFrame
{
    OffscreenTarget direct{kWidth, kHeight};  // the same scene drawn triangle by triangle
    VectorImage* image = nullptr;

    RetainedFrame()
    {
        auto& under = scene().CreateObject("under");
        auto& r = under.AddComponent<MeshRenderer>();
        r.mesh = MakeRectMesh({-0.5f, -3, 1, 6}, kWhite);
        r.sortingOrder = -1;
        auto& o = scene().CreateObject("design");
        image = &o.AddComponent<VectorImage>();
        image->SetDocument(Discs({0.9f, 0.8f, 0.2f, 1}));
        image->pixelsPerUnit = 50;
        direct.context().SetRetainedDrawing(false);
    }
    // Draws both ways; the retained frame must match the direct one. Translucent edges round a
    // little differently through the kept texture (a few levels of 255).
    void DrawAndCompare()
    {
        Draw();
        direct.context().DrawScene(runtime);
        EXPECT_LE(MaxDifference(target.Pixels(), direct.Pixels()), 6);
    }
    int rebuilds() { return target.context().lastFrameStats().retainedRebuilds; }
};

}  // namespace

TEST(RetainedDraw, KeptTextureLooksLikeTheTrianglesAndIsReusedWhileNothingChanges)
{
    RetainedFrame f;
    f.image->SetColor({1, 1, 1, 0.7f});  // translucent fills and outlines over the white bar
    f.DrawAndCompare();
    EXPECT_EQ(f.rebuilds(), 1);
    EXPECT_FALSE(Near(f.AtWorld({0, 0}), kBackground));
    f.DrawAndCompare();
    EXPECT_EQ(f.rebuilds(), 0);
    EXPECT_EQ(f.target.context().lastFrameStats().triangles, 2 + 2);  // the kept image and the bar
    EXPECT_EQ(f.target.context().retainedCount(), 1u);
}

TEST(RetainedDraw, EveryChangeThatAltersThePictureShowsOnTheNextFrame)
{
    struct Case
    {
        const char* what;
        std::function<void(RetainedFrame&)> change;
    };
    const Case cases[] = {
        {"material colour",
         [](RetainedFrame& f) {
             f.image->SetColor({0.2f, 0.4f, 1, 1});
         }},
        {"moved",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalPosition({0.7f, -0.4f, 0});
         }},
        {"turned", [](RetainedFrame& f) { f.image->transform().SetLocalRotation(30); }},
        {"scaled",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalScale({1.5f, 0.8f, 1});
         }},
        {"parent moved",
         [](RetainedFrame& f) {
             auto& p = f.scene().CreateObject("parent");
             f.image->gameObject().SetParent(&p);
             p.transform().SetLocalPosition({-1, 1, 0});
         }},
        {"camera moved",
         [](RetainedFrame& f) {
             f.camera->transform().SetLocalPosition({0.5f, 0.5f, 0});
         }},
        {"camera zoomed", [](RetainedFrame& f) { f.camera->orthographicSize = 3; }},
        {"units", [](RetainedFrame& f) { f.image->pixelsPerUnit = 80; }},
        {"outlines off", [](RetainedFrame& f) { f.image->drawStrokes = false; }},
        {"fills off", [](RetainedFrame& f) { f.image->drawFills = false; }},
        {"new document",
         [](RetainedFrame& f) {
             f.image->SetDocument(Discs({0.1f, 0.9f, 0.9f, 1}));
         }},
        {"disabled", [](RetainedFrame& f) { f.image->SetEnabled(false); }},
        {"inactive", [](RetainedFrame& f) { f.image->gameObject().SetActive(false); }},
        {"moved off screen",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalPosition({40, 0, 0});
         }},
        {"partly off screen",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalPosition({-2.3f, 4.6f, 0});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RetainedFrame f;
        f.DrawAndCompare();
        f.DrawAndCompare();
        PixelData before = f.target.Pixels();
        c.change(f);
        f.DrawAndCompare();
        EXPECT_GT(MaxDifference(before, f.target.Pixels()), 40);  // the change is visible
        f.DrawAndCompare();
        EXPECT_EQ(f.rebuilds(), 0);
    }
}

TEST(RetainedDraw, AnImageChangingEveryFrameIsDrawnDirectlyUntilItHoldsStill)
{
    RetainedFrame f;
    f.DrawAndCompare();
    EXPECT_EQ(f.rebuilds(), 1);
    f.DrawAndCompare();
    const int moves[] = {1, 2, 3};
    int rebuilds = 0;
    for (int i : moves) {
        f.image->transform().SetLocalPosition({0.1f * i, 0, 0});
        f.DrawAndCompare();
        rebuilds += f.rebuilds();
    }
    EXPECT_EQ(rebuilds, 1);  // the first move rebuilds; the ones after it are drawn directly
    f.DrawAndCompare();      // still: kept again
    EXPECT_EQ(f.rebuilds(), 1);
    f.DrawAndCompare();
    EXPECT_EQ(f.rebuilds(), 0);
}

TEST(RetainedDraw, KeptTexturesAreDroppedOnRequestAndWhenNoLongerDrawn)
{
    RetainedFrame f;
    f.DrawAndCompare();
    f.DrawAndCompare();
    // As after the renderer lost its targets' pixels: everything is drawn again.
    f.target.context().DropRetained();
    EXPECT_EQ(f.target.context().retainedCount(), 0u);
    f.DrawAndCompare();
    EXPECT_EQ(f.rebuilds(), 1);
    EXPECT_EQ(f.target.context().retainedCount(), 1u);
    f.scene().DestroyImmediate(f.image->gameObject());
    f.image = nullptr;
    f.DrawAndCompare();
    EXPECT_EQ(f.target.context().retainedCount(), 0u);
    EXPECT_TRUE(Near(f.AtWorld({-1.5f, 0}), kBackground));
}

TEST(RetainedDraw, InterfaceImagesShowEveryChangeOnTheNextFrame)
{
    struct Case
    {
        const char* what;
        std::function<void(Image&)> change;
    };
    const Case cases[] = {
        {"fill amount", [](Image& i) { i.fillAmount = 0.3f; }},
        {"fill method", [](Image& i) { i.fillMethod = Image::FillMethod::Vertical; }},
        {"fill origin", [](Image& i) { i.fillOrigin = Image::kRadialTop; }},
        {"direction", [](Image& i) { i.fillClockwise = false; }},
        {"colour",
         [](Image& i) {
             i.color = {0.1f, 0.3f, 0.9f, 0.8f};
         }},
        {"size",
         [](Image& i) {
             i.gameObject().GetComponent<UIRect>()->size = {300, 200};
         }},
        {"moved",
         [](Image& i) {
             i.transform().SetLocalPosition({-100, 200, 0});
         }},
        {"faded by a group", [](Image& i) { i.gameObject().AddComponent<GroupAlpha>().alpha = 0.3f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RetainedFrame f;
        auto& img = f.Element("gauge", {0, 0}, {500, 400}).AddComponent<Image>();
        img.color = {0.9f, 0.6f, 0.3f, 0.9f};
        img.fillMethod = Image::FillMethod::Radial360;
        img.fillAmount = 0.6f;
        f.DrawAndCompare();
        f.DrawAndCompare();
        EXPECT_EQ(f.rebuilds(), 0);
        PixelData before = f.target.Pixels();
        c.change(img);
        f.DrawAndCompare();
        EXPECT_GT(MaxDifference(before, f.target.Pixels()), 40);
    }
}
