#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "engine/render/GroupAlpha.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/VectorImage.h"
#include "engine/svg/Svg.h"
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

struct RetainedFrame : RenderFrame
{
    OffscreenTarget direct{kWidth, kHeight};  // the same scene drawn by SDL, triangle by triangle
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
        direct.context().SetSurface(nullptr);
        // Settling is drawn in one frame here, whatever the machine's speed.
        target.context().SetSettleBudget(std::chrono::hours(1));
    }
    // Draws both ways; the retained frame must match the direct one. Translucent edges round a
    // little differently through the kept texture (a few levels of 255).
    void DrawAndCompare()
    {
        Draw();
        direct.context().DrawScene(runtime);
        EXPECT_LE(MaxDifference(target.Pixels(), direct.Pixels()), 6);
    }
    // Draws both ways while something moves: the kept picture, moved, lands where the triangles
    // do, its edges a pixel off here and there.
    void DrawAndCompareMoving()
    {
        Draw();
        direct.context().DrawScene(runtime);
        EXPECT_LT(ShareDifferent(target.Pixels(), direct.Pixels()), 0.02);
    }
    const DrawContext::Stats& stats() { return target.context().lastFrameStats(); }
    int rebuilds() { return stats().retainedRebuilds; }
    // Nothing changed since the last frame: nothing is drawn, and the frame still matches.
    void ExpectNothingDrawn()
    {
        PixelData before = target.Pixels();
        DrawAndCompare();
        EXPECT_EQ(stats().damageRects, 0);
        EXPECT_EQ(stats().triangles, 0);
        EXPECT_EQ(rebuilds(), 0);
        EXPECT_EQ(MaxDifference(before, target.Pixels()), 0);
    }
};

}  // namespace

TEST(RetainedDraw, KeptTextureLooksLikeTheTrianglesAndNothingIsDrawnWhileNothingChanges)
{
    RetainedFrame f;
    f.image->SetColor({1, 1, 1, 0.7f});  // translucent fills and outlines over the white bar
    f.DrawAndCompare();
    EXPECT_EQ(f.rebuilds(), 1);
    EXPECT_FALSE(Near(f.AtWorld({0, 0}), kBackground));
    f.ExpectNothingDrawn();
    f.ExpectNothingDrawn();
    EXPECT_EQ(f.target.context().retainedCount(), 1u);
}

TEST(RetainedDraw, EveryChangeThatAltersThePictureShowsOnTheNextFrame)
{
    struct Case
    {
        const char* what;
        std::function<void(RetainedFrame&)> change;
        // Moved, turned or scaled as a whole: the kept picture transformed first, drawn sharp
        // once it holds still.
        bool moves;
    };
    const Case cases[] = {
        {"material colour",
         [](RetainedFrame& f) {
             f.image->SetColor({0.2f, 0.4f, 1, 1});
         },
         false},
        {"moved",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalPosition({0.7f, -0.4f, 0});
         },
         true},
        {"moved by whole pixels",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalPosition({10 / 38.4f, -5 / 38.4f, 0});
         },
         true},
        {"turned", [](RetainedFrame& f) { f.image->transform().SetLocalRotation(30); }, true},
        {"scaled",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalScale({1.5f, 0.8f, 1});
         },
         true},
        {"parent moved",
         [](RetainedFrame& f) {
             auto& p = f.scene().CreateObject("parent");
             f.image->gameObject().SetParent(&p);
             p.transform().SetLocalPosition({-1, 1, 0});
         },
         true},
        {"camera moved",
         [](RetainedFrame& f) {
             f.camera->transform().SetLocalPosition({0.5f, 0.5f, 0});
         },
         true},
        {"camera zoomed", [](RetainedFrame& f) { f.camera->orthographicSize = 3; }, true},
        {"units", [](RetainedFrame& f) { f.image->pixelsPerUnit = 80; }, true},
        {"outlines off", [](RetainedFrame& f) { f.image->drawStrokes = false; }, false},
        {"fills off", [](RetainedFrame& f) { f.image->drawFills = false; }, false},
        {"new document",
         [](RetainedFrame& f) {
             f.image->SetDocument(Discs({0.1f, 0.9f, 0.9f, 1}));
         },
         false},
        {"disabled", [](RetainedFrame& f) { f.image->SetEnabled(false); }, false},
        {"inactive", [](RetainedFrame& f) { f.image->gameObject().SetActive(false); }, false},
        {"moved off screen",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalPosition({40, 0, 0});
         },
         true},
        {"partly off screen",
         [](RetainedFrame& f) {
             f.image->transform().SetLocalPosition({-2.3f, 4.6f, 0});
         },
         true},
        {"background",
         [](RetainedFrame& f) {
             f.camera->backgroundColor = {0.5f, 0.1f, 0.1f, 1};
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RetainedFrame f;
        f.DrawAndCompare();
        f.ExpectNothingDrawn();
        PixelData before = f.target.Pixels();
        c.change(f);
        if (c.moves) {
            f.DrawAndCompareMoving();
            EXPECT_EQ(f.rebuilds(), 0);
            EXPECT_GT(MaxDifference(before, f.target.Pixels()), 40);  // the change is visible
            f.DrawAndCompare();                                       // holding still: drawn sharp
        } else {
            f.DrawAndCompare();
            EXPECT_GT(MaxDifference(before, f.target.Pixels()), 40);
        }
        f.ExpectNothingDrawn();
    }
}

TEST(RetainedDraw, AMovingDrawingIsItsKeptTextureTransformedUntilItHoldsStill)
{
    RetainedFrame f;
    f.DrawAndCompare();
    EXPECT_EQ(f.rebuilds(), 1);
    f.ExpectNothingDrawn();
    for (int i = 1; i <= 3; ++i) {
        f.image->transform().SetLocalPosition({0.1f * i, 0.03f * i, 0});
        f.image->transform().SetLocalRotation(4.0f * i);
        f.DrawAndCompareMoving();
        EXPECT_EQ(f.rebuilds(), 0);
        EXPECT_EQ(f.stats().transformedDraws, 1);
    }
    f.DrawAndCompare();  // still: drawn sharp from its triangles
    EXPECT_EQ(f.rebuilds(), 1);
    EXPECT_EQ(f.stats().transformedDraws, 0);
    f.ExpectNothingDrawn();
}

// Pixels of columns [x0, x1) that differ between two frames, and those of `b` not background.
struct Columns
{
    double different, drawn;
};
Columns CompareColumns(const PixelData& a, const PixelData& b, int x0, int x1)
{
    std::size_t n = 0, differ = 0, drawn = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = x0; x < x1; ++x, ++n) {
            const std::size_t i = (std::size_t(y) * a.width + x) * 4;
            int d = 0, bg = 0;
            for (int k = 0; k < 3; ++k) {
                d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
                bg = std::max(bg, std::abs(b.rgba[i + k] - 51));  // kBackground is 0.2 grey
            }
            differ += d > 48;
            drawn += bg > 48;
        }
    return {double(differ) / double(n), double(drawn) / double(n)};
}

TEST(RetainedDraw, ADrawingDraggedOnFromPartlyOffScreenIsItsMovedCopyWithItsOwnEdgesBeside)
{
    // Its kept picture stops at the screen's edge: what a drag brings on screen is drawn from its
    // triangles, beside the moved copy, instead of the whole picture being drawn anew each frame.
    for (bool surface : {true, false}) {
        SCOPED_TRACE(surface ? "into a surface" : "through the renderer");
        RetainedFrame f;
        if (!surface) f.target.context().SetSurface(nullptr);
        Transform& t = f.image->transform();
        t.SetLocalPosition({-2.0f, 0, 0});  // its left 1.4 units off screen
        f.DrawAndCompare();
        f.ExpectNothingDrawn();
        for (int k = 1; k <= 3; ++k) {
            const float dx = 0.3f * float(k);
            t.SetLocalPosition({-2.0f + dx, 0.02f * float(k), 0});
            f.DrawAndCompareMoving();
            EXPECT_EQ(f.rebuilds(), 0);
            EXPECT_EQ(f.stats().transformedDraws, 1);
            // The columns the copy does not reach show the drawing, not the background.
            const Columns edge = CompareColumns(f.target.Pixels(), f.direct.Pixels(), 0, int(dx * 38.4f) - 1);
            EXPECT_GT(edge.drawn, 0.1);
            EXPECT_LT(edge.different, 0.03);
        }
        f.DrawAndCompare();  // still: drawn sharp
        EXPECT_EQ(f.rebuilds(), 1);
        f.ExpectNothingDrawn();
        // Brought on screen from mostly off it: more new than kept, so drawn anew.
        t.SetLocalPosition({-4.5f, 0, 0});
        f.DrawAndCompareMoving();
        f.DrawAndCompare();  // its picture now holds only the half unit on screen
        t.SetLocalPosition({-1.0f, 0, 0});
        f.DrawAndCompare();
        EXPECT_EQ(f.rebuilds(), 1);
        f.ExpectNothingDrawn();
    }
}

TEST(RetainedDraw, ALargeDrawingIsDrawnSharpASlicePerFrameOnceItHoldsStill)
{
    RetainedFrame f;
    f.target.context().SetSettleBudget(std::chrono::microseconds(1));  // one slice per frame
    f.DrawAndCompare();
    f.ExpectNothingDrawn();
    f.image->transform().SetLocalRotation(25);
    f.DrawAndCompareMoving();
    // Still: the moved copy stays on screen while the sharp picture is drawn, then replaces it.
    PixelData moved = f.target.Pixels();
    int frames = 0;
    while (f.target.context().settlingCount() > 0 || frames == 0) {
        f.Draw();
        ++frames;
        ASSERT_LT(frames, 200);
        if (f.target.context().settlingCount() > 0) EXPECT_EQ(MaxDifference(moved, f.target.Pixels()), 0);
    }
    EXPECT_GT(frames, 1);
    f.DrawAndCompare();
    f.ExpectNothingDrawn();
}

TEST(RetainedDraw, ADrawingChangingEveryFrameIsRasterisedAgainEachFrameOnTheSoftwareRenderer)
{
    // Rasterising here costs the software renderer less than its own triangles: every change is
    // drawn into the kept texture, exactly, and holding still draws nothing.
    RetainedFrame f;
    f.DrawAndCompare();
    f.ExpectNothingDrawn();
    for (int i = 1; i <= 3; ++i) {
        f.image->SetColor({1, 1 - 0.2f * i, 1, 1});
        f.DrawAndCompare();
        EXPECT_EQ(f.rebuilds(), 1);
    }
    f.ExpectNothingDrawn();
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
    EXPECT_TRUE(Near(f.AtWorld({-1.5f, 0}), kBackground));
    // Kept a while, for a screen shown again soon; then dropped.
    EXPECT_EQ(f.target.context().retainedCount(), 1u);
    for (long i = 0; i < RetainedCache::kKeepFrames; ++i) f.Draw();
    EXPECT_EQ(f.target.context().retainedCount(), 0u);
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
        f.ExpectNothingDrawn();
        PixelData before = f.target.Pixels();
        c.change(img);
        f.DrawAndCompare();
        EXPECT_GT(MaxDifference(before, f.target.Pixels()), 40);
        f.ExpectNothingDrawn();
    }
}

TEST(RetainedDraw, AnInterfaceDrawingThatMovedIsDrawnSharpOnceItHoldsStill)
{
    // A canvas element's drawing is the same object as its owner of the kept picture, though not
    // the same pointer: the picture drawn sharp must still reach the screen.
    struct Case
    {
        const char* what;
        bool image;  // an interface image instead of a vector drawing
        std::function<void(SceneObject& holder, float t)> move;  // t from 0 to 1
    };
    const Case cases[] = {
        {"grown from nothing", false,
         [](SceneObject& h, float t) {
             h.transform().SetLocalScale({t, t, 1});
         }},
        {"slid in", false,
         [](SceneObject& h, float t) {
             h.transform().SetLocalPosition({600 * (1 - t), 40 * t, 0});
         }},
        {"turned", false, [](SceneObject& h, float t) { h.transform().SetLocalRotation(20 * t); }},
        {"image slid in", true,
         [](SceneObject& h, float t) {
             h.transform().SetLocalPosition({-300 * (1 - t), 0, 0});
         }},
    };
    for (bool slices : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (slices ? ", a slice per frame" : ""));
            RetainedFrame f;
            f.image->SetEnabled(false);
            if (slices) f.target.context().SetSettleBudget(std::chrono::microseconds(1));
            SceneObject& holder = f.Element("holder", {0, 0}, {600, 600});
            if (c.image) {
                auto& img = f.Element("gauge", {0, 0}, {500, 400}, &holder).AddComponent<Image>();
                img.color = {0.9f, 0.6f, 0.3f, 0.9f};
                img.fillMethod = Image::FillMethod::Radial360;
                img.fillAmount = 0.6f;
            } else {
                auto& pic = f.scene().CreateObject("picture", &holder);
                auto& art = pic.AddComponent<VectorImage>();
                art.SetDocument(Discs({0.9f, 0.8f, 0.2f, 1}));
                art.pixelsPerUnit = 1;
                pic.transform().SetLocalScale({3, 3, 1});
            }
            c.move(holder, 0);
            f.DrawAndCompare();
            // While it moves: close to its triangles all along (no picture blown up into blocks).
            for (int i = 1; i <= 8; ++i) {
                c.move(holder, float(i) / 8);
                f.DrawAndCompareMoving();
            }
            // Holding still: drawn sharp (over several frames when slices are short).
            for (int frames = 0; f.target.context().settlingCount() > 0 || frames == 0; ++frames) {
                ASSERT_LT(frames, 400);
                f.Draw();
            }
            f.DrawAndCompare();
            f.ExpectNothingDrawn();
        }
    }
}

TEST(RetainedDraw, ATurnedCopyOfASmoothTurningPictureIsSampledSmoothly)
{
    // The same picture turned the same way, drawn from its kept texture while it turns: sampled by
    // nearest texel, and smoothly. The nearest copy's edges step from pixel to pixel (pixels that
    // stand far from their neighbours); the smooth copy's blend, as the triangles' own do, and it
    // is no further from the triangles.
    struct Copy
    {
        double steps = 0, error = 0;
    };
    auto turnedCopy = [](bool smooth, const char* file) {
        RetainedFrame f;
        f.image->smoothTurns = smooth;
        f.Draw();  // held still: kept sharp
        f.Draw();
        f.image->transform().SetLocalRotation(17);
        f.Draw();  // turning: the kept picture, turned
        EXPECT_GE(f.stats().transformedDraws, 1) << "the turned picture was not a copy of the kept one";
        f.direct.context().DrawScene(f.runtime);
        const PixelData a = f.target.Pixels(), b = f.direct.Pixels();
        EXPECT_TRUE(WritePng(std::string(INK_TEST_BINARY_DIR) + "/" + file, a));
        Copy copy;
        for (std::size_t i = 0; i < a.rgba.size(); ++i)
            copy.error += std::abs(int(a.rgba[i]) - int(b.rgba[i]));
        // Hard steps across a row: how far each pixel stands from the mean of its two neighbours.
        for (int y = 0; y < a.height; ++y)
            for (int x = 1; x + 1 < a.width; ++x)
                for (int k = 0; k < 3; ++k) {
                    const std::size_t at = (std::size_t(y) * a.width + x) * 4 + k;
                    copy.steps += std::abs(2 * int(a.rgba[at]) - int(a.rgba[at - 4]) - int(a.rgba[at + 4]));
                }
        return copy;
    };
    const Copy nearest = turnedCopy(false, "turned-copy-nearest.png");
    const Copy smooth = turnedCopy(true, "turned-copy-smooth.png");
    EXPECT_LT(smooth.steps, nearest.steps * 0.85)
        << "nearest " << nearest.steps << ", smooth " << smooth.steps;
    EXPECT_LE(smooth.error, nearest.error);
}
