// A RenderGroup's kept picture against SDL drawing the same scene triangle by triangle: still,
// just coloured, moving and settled.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>

#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/RenderGroup.h"
#include "engine/render/VectorImage.h"
#include "engine/svg/Svg.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace ink;
using namespace ink::testing;

namespace {

// A design as the game builds one: parts (filled meshes of one colour each, some lying over
// others), then fringed outlines above them all, on a body under it and a panel over part of it.
struct Design : RenderFrame
{
    static constexpr int kParts = 9;
    OffscreenTarget direct{kWidth, kHeight};
    SceneObject* root = nullptr;
    std::vector<MeshRenderer*> parts;

    Design()
    {
        auto& body = scene().CreateObject("body").AddComponent<MeshRenderer>();
        body.mesh = MakeDiscMesh({0, 0}, 3.5f, 48, {0.85f, 0.65f, 0.5f, 1});
        body.sortingOrder = -1;

        root = &scene().CreateObject("design");
        root->AddComponent<RenderGroup>();
        svg::Document outlines;
        for (int i = 0; i < kParts; ++i) {
            Vec2 c{-1.2f + 1.2f * float(i % 3), -1.2f + 1.2f * float(i / 3)};
            float r = i == 4 ? 0.9f : 0.6f;  // the middle part lies over its neighbours
            auto& part = scene().CreateObject("part" + std::to_string(i), root);
            auto& m = part.AddComponent<MeshRenderer>();
            m.mesh = MakeDiscMesh(c, r, 32, Color::White());
            m.SetColor(Color::Clear());  // not coloured yet
            parts.push_back(&m);
            svg::Shape s;
            s.strokeMesh = MakeRingMesh(c, r, 0.08f, 32, {0.05f, 0.05f, 0.08f, 1}, 0.03f);
            outlines.shapes.push_back(std::move(s));
        }
        auto& lines = root->AddComponent<VectorImage>();
        lines.SetDocument(std::move(outlines));
        lines.pixelsPerUnit = 1;
        lines.drawFills = false;
        lines.sortingOrder = 1;

        auto& panel = Element("panel", {-400, -300}, {500, 300}).AddComponent<Image>();
        panel.color = {0.2f, 0.3f, 0.6f, 0.7f};

        direct.context().SetRetainedDrawing(false);
        direct.context().SetSurface(nullptr);  // SDL's own triangles
        target.context().SetSettleBudget(std::chrono::hours(1));
    }
    void Colour(int i, Color c) { parts.at(std::size_t(i))->SetColor(c); }
    const DrawContext::Stats& stats() { return target.context().lastFrameStats(); }
    void DrawBoth()
    {
        Draw();
        direct.context().DrawScene(runtime);
    }
    void ExpectSame()
    {
        DrawBoth();
        EXPECT_LE(MaxDifference(target.Pixels(), direct.Pixels()), 6);
    }
};

}  // namespace

TEST(GroupDraw, AStillDesignLooksLikeItsTrianglesAndDrawsNothingAgain)
{
    Design d;
    for (int i = 0; i < Design::kParts; ++i)
        if (i % 3 != 1) d.Colour(i, {0.2f + 0.08f * i, 0.5f, 0.9f - 0.07f * i, 1});
    d.ExpectSame();
    EXPECT_EQ(d.stats().retainedRebuilds, 1);  // the group's picture
    PixelData before = d.target.Pixels();
    d.ExpectSame();
    EXPECT_EQ(d.stats().damageRects, 0);
    EXPECT_EQ(MaxDifference(before, d.target.Pixels()), 0);
}

TEST(GroupDraw, AColourRepaintsThatPartOnlyAndLooksLikeItsTriangles)
{
    struct Case
    {
        const char* what;
        int part;
        Color colour;
    };
    const Case cases[] = {
        {"an uncoloured part coloured", 0, {0.9f, 0.2f, 0.2f, 1}},
        {"the part lying over others", 4, {0.1f, 0.8f, 0.3f, 1}},
        {"a part under the one over it", 1, {0.9f, 0.9f, 0.1f, 1}},
        {"the part over others, translucent", 4, {0.2f, 0.2f, 0.9f, 0.5f}},
        {"a part under the panel", 6, {0.7f, 0.1f, 0.7f, 1}},
        {"a coloured part cleared", 2, Color::Clear()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d;
        for (int i = 0; i < Design::kParts; ++i)
            if (i != 0) d.Colour(i, {0.3f, 0.4f + 0.05f * i, 0.6f, 1});
        d.ExpectSame();
        d.ExpectSame();
        d.Colour(c.part, c.colour);
        d.ExpectSame();
        EXPECT_EQ(d.stats().partRepaints, 1);
        EXPECT_EQ(d.stats().retainedRebuilds, 0);
        // Only about the part's own box is drawn again, a small share of the design.
        EXPECT_GT(d.stats().damagePixels, 0);
        EXPECT_LT(d.stats().damagePixels, 120 * 120);
        d.ExpectSame();
        EXPECT_EQ(d.stats().damageRects, 0);
    }
}

TEST(GroupDraw, AMovedDesignIsItsPictureTransformedThenSharpOnceStill)
{
    struct Case
    {
        const char* what;
        std::function<void(Transform&, int)> move;
    };
    const Case cases[] = {
        {"dragged",
         [](Transform& t, int k) {
             t.SetLocalPosition({0.13f * k, -0.07f * k, 0});
         }},
        {"pinched",
         [](Transform& t, int k) {
             t.SetLocalScale({1 + 0.09f * k, 1 + 0.09f * k, 1});
         }},
        {"turned", [](Transform& t, int k) { t.SetLocalRotation(7.0f * k); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Design d;
        for (int i = 0; i < Design::kParts; ++i) d.Colour(i, {0.3f + 0.07f * i, 0.5f, 0.6f, 1});
        d.ExpectSame();
        for (int k = 1; k <= 4; ++k) {
            c.move(d.root->transform(), k);
            d.DrawBoth();
            EXPECT_EQ(d.stats().retainedRebuilds, 0);
            EXPECT_GE(d.stats().transformedDraws, 1);
            EXPECT_LT(ShareDifferent(d.target.Pixels(), d.direct.Pixels()), 0.03);
        }
        d.ExpectSame();  // holding still: sharp again, where the moved copy was
        EXPECT_EQ(d.stats().retainedRebuilds, 1);
        d.ExpectSame();
        EXPECT_EQ(d.stats().damageRects, 0);
        // A colour after the move repaints in place.
        d.Colour(3, {1, 1, 1, 1});
        d.ExpectSame();
        EXPECT_EQ(d.stats().partRepaints, 1);
    }
}

TEST(GroupDraw, ADesignDraggedInFromPartlyOffScreenShowsAllOfItself)
{
    // Its kept picture holds only what was on screen: moved copies of it would lack the rest.
    Design d;
    for (int i = 0; i < Design::kParts; ++i) d.Colour(i, {0.3f + 0.07f * i, 0.5f, 0.6f, 1});
    Transform& t = d.root->transform();
    t.SetLocalPosition({2.6f, 0, 0});
    d.ExpectSame();
    for (int k = 1; k <= 4; ++k) {
        t.SetLocalPosition({2.6f - 0.6f * k, 0.05f * k, 0});
        d.DrawBoth();
        EXPECT_LT(ShareDifferent(d.target.Pixels(), d.direct.Pixels()), 0.03);
        // What the picture lacks is drawn beside its moved copy while that is the smaller share;
        // past it the picture is drawn anew.
        if (k <= 2) {
            EXPECT_EQ(d.stats().retainedRebuilds, 0);
            EXPECT_GE(d.stats().transformedDraws, 1);
        }
    }
    d.ExpectSame();
}

TEST(GroupDraw, TheGroupTakesItsOwnPlaceInTheSortingOrder)
{
    // A square in the group's layer with an order between the parts' and the outlines': without
    // the group it would lie between them; with it, over or under the whole design.
    Design d;
    for (int i = 0; i < Design::kParts; ++i) d.Colour(i, kGreen);
    auto& sq = d.scene().CreateObject("square").AddComponent<MeshRenderer>();
    sq.mesh = MakeRectMesh({0.5f, -1.9f, 1.4f, 1.4f}, kRed);
    sq.sortingOrder = 1;
    d.root->GetComponent<RenderGroup>()->sortingOrder = 0;
    d.Draw();
    EXPECT_TRUE(Near(d.AtWorld({1.2f, -1.2f}), kRed));  // over the whole design
    EXPECT_TRUE(Near(d.AtWorld({1.2f, -1.8f}), kRed));  // over its outline too
    d.root->GetComponent<RenderGroup>()->sortingOrder = 2;
    d.Draw();
    EXPECT_TRUE(Near(d.AtWorld({1.2f, -1.2f}), kGreen));
    // The same order as drawing without a group would give, when nothing lies between.
    std::vector<Renderer*> order = DrawContext::WorldDrawOrder(d.scene());
    EXPECT_EQ(order.front(), d.scene().Find("body")->GetComponent<Renderer>());
    EXPECT_EQ(order.back(), static_cast<Renderer*>(d.root->GetComponent<VectorImage>()));
}

TEST(GroupDraw, TheRasterWorkersDrawTheSamePixelsAsOneThread)
{
    // Still, just coloured, turned (the kept picture transformed) and settled, drawn with and
    // without helper threads: every band draws the same work clipped to its rows.
    ExpectSameFramesWithHelpers([] {
        Design d;
        d.root->transform().SetLocalScale({1.6f, 1.6f, 1});
        for (int i = 0; i < Design::kParts; ++i) d.Colour(i, {0.3f + 0.07f * i, 0.5f, 0.6f, 1});
        std::vector<PixelData> out;
        d.Draw();
        out.push_back(d.target.Pixels());
        d.Colour(4, {0.9f, 0.1f, 0.2f, 0.6f});
        d.Draw();
        out.push_back(d.target.Pixels());
        d.root->transform().SetLocalRotation(20);
        d.Draw();
        out.push_back(d.target.Pixels());
        d.Draw();
        out.push_back(d.target.Pixels());
        return out;
    });
}

TEST(GroupDraw, AFrameThatIsReadShowsNoMovedCopyOfTheDesignOrOfAKeptPicture)
{
    Design d;
    for (int i = 0; i < Design::kParts; ++i) d.Colour(i, {0.3f + 0.07f * i, 0.5f, 0.6f, 1});
    auto& badge = d.scene().CreateObject("badge").AddComponent<VectorImage>();
    svg::Document disc;
    disc.shapes.emplace_back().fillMesh = MakeDiscMesh({0, 0}, 40, 40, {0.9f, 0.3f, 0.2f, 1});
    badge.SetDocument(std::move(disc));
    badge.pixelsPerUnit = 50;
    d.Draw();
    for (int k = 1; k <= 3; ++k) {  // moved copies on screen, as in a drag
        d.root->transform().SetLocalRotation(7.0f * k);
        badge.transform().SetLocalPosition({0.31f * k, 0.17f * k, 0});
        d.Draw();
        EXPECT_GE(d.stats().transformedDraws, 2);
    }
    // Read mid-move: the pixels of a context that never saw the move.
    d.target.context().DrawSceneExactly(d.runtime);
    OffscreenTarget fresh{Design::kWidth, Design::kHeight};
    fresh.context().DrawScene(d.runtime);
    EXPECT_EQ(MaxDifference(d.target.Pixels(), fresh.Pixels()), 0);
    EXPECT_EQ(d.stats().transformedDraws, 0);
}
