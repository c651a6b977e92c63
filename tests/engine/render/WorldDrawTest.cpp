/*
 * Builds small scenes, renders them offscreen and probes single pixels to check where, in what
 * order and in what colour world geometry appears. The scene tests fill a RenderFrame, often
 * through Square, and call Draw before reading with At (screen pixels) or AtWorld (world units); a
 * later change shows only after another Draw. With the camera's default size the 216 x 384 screen
 * has 38.4 pixels per world unit, so it ends about 2.8 units to each side of the centre and 5
 * above and below. Bounds and material properties are read straight from the components, with no
 * frame needed.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VectorImage.h"
#include "engine/svg/Svg.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace ink;
using namespace ink::testing;

namespace {

// The mesh is white because the material colour multiplies the vertex colours, so the square shows
// exactly the colour passed in. The size is given as half an edge, and the z of the position takes
// part in sorting. The returned reference lets a test change the renderer between frames.
MeshRenderer& Square(RenderFrame& f, const std::string& name, Vec3 pos, float half, Color c,
                     const std::string& layer = "Default", int order = 0)
{
    auto& o = f.scene().CreateObject(name);
    o.transform().SetLocalPosition(pos);
    auto& r = o.AddComponent<MeshRenderer>();
    r.mesh = MakeRectMesh({-half, -half, 2 * half, 2 * half}, Color::White());
    r.SetColor("_Color", c);
    r.sortingLayer = layer;
    r.sortingOrder = order;
    return r;
}

}  // namespace

TEST(WorldDraw, MeshIsDrawnWithMaterialColourWhereItLiesAndNowhereElse)
{
    RenderFrame f;
    Square(f, "a", {1, 1, 0}, 0.5f, kRed);
    f.Draw();
    EXPECT_TRUE(Near(f.AtWorld({1, 1}), kRed));
    // The square spans 0.5 to 1.5 on both axes, so this probe is near its lower right corner and x
    // = 1.7 is just past its edge.
    EXPECT_TRUE(Near(f.AtWorld({1.4f, 0.6f}), kRed));
    EXPECT_TRUE(Near(f.AtWorld({0, 0}), kBackground));
    EXPECT_TRUE(Near(f.AtWorld({1.7f, 1}), kBackground));
    EXPECT_TRUE(Near(f.At(0, 0), kBackground));
}

TEST(WorldDraw, CameraPositionAndSizeMoveTheView)
{
    RenderFrame f;
    Square(f, "a", {2, 0, 0}, 0.5f, kRed);
    f.camera->transform().SetLocalPosition({2, 0, 0});
    f.camera->orthographicSize = 2.5f;  // twice the zoom
    f.Draw();
    // Centred on the screen and now 0.5 * 2 * 76.8 = 77 pixels wide.
    EXPECT_TRUE(Near(f.At(108, 192), kRed));
    // Half the width is about 38 pixels: 30 from the centre is still inside, 45 is outside. At the
    // default zoom the half width would be only 19, so this probe fails if the size is ignored.
    EXPECT_TRUE(Near(f.At(108 + 30, 192), kRed));
    EXPECT_TRUE(Near(f.At(108 + 45, 192), kBackground));
}

TEST(WorldDraw, DisabledRenderersAndInactiveObjectsAreNotDrawn)
{
    RenderFrame f;
    auto& off = Square(f, "disabled", {-1, 0, 0}, 0.5f, kRed);
    off.SetEnabled(false);
    auto& hidden = Square(f, "inactive child", {1, 0, 0}, 0.5f, kGreen);
    auto& parent = f.scene().CreateObject("parent");
    hidden.gameObject().SetParent(&parent);
    // Only the parent is switched off; the child's own state is untouched, so this checks that
    // inactivity is inherited.
    parent.SetActive(false);
    f.Draw();
    EXPECT_TRUE(Near(f.AtWorld({-1, 0}), kBackground));
    EXPECT_TRUE(Near(f.AtWorld({1, 0}), kBackground));
    // Switching both back on is enough for the next frame to show them, with nothing created
    // again.
    parent.SetActive(true);
    off.SetEnabled(true);
    f.Draw();
    EXPECT_TRUE(Near(f.AtWorld({-1, 0}), kRed));
    EXPECT_TRUE(Near(f.AtWorld({1, 0}), kGreen));
}

TEST(WorldDraw, OrderIsLayerThenSortingOrderThenDepthThenCreation)
{
    struct Case
    {
        const char* what;
        std::string layerA, layerB;
        int orderA, orderB;
        float zA, zB;
        Color top;  // A is red and created first; B is blue
    };
    // Each row ties on the earlier keys, or sets a later key against an earlier one, so a single
    // key decides the result. An unknown layer ties with Default, for example, which leaves
    // creation order to put B on top.
    const Case cases[] = {
        {"later creation on top", "Default", "Default", 0, 0, 0, 0, kBlue},
        {"higher layer wins over creation", "Tools", "Body", 0, 0, 0, 0, kRed},
        {"layer wins over sortingOrder", "Body", "Tattoo", 50, 0, 0, 0, kBlue},
        {"sortingOrder within a layer", "Body", "Body", 3, 1, 0, 0, kRed},
        {"sortingOrder beats depth", "Body", "Body", 0, 1, -5, 5, kBlue},
        {"nearer (smaller z) on top", "Body", "Body", 0, 0, -1, 1, kRed},
        {"farther drawn first even when created later", "Default", "Default", 0, 0, 0, 2, kRed},
        {"Background under Default", "Default", "Background", 0, 0, 0, 0, kRed},
        {"unknown layer sorts as Default", "Default", "No such layer", 0, 0, 0, 0, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderFrame f;
        Square(f, "A", {0, 0, c.zA}, 1, kRed, c.layerA, c.orderA);
        Square(f, "B", {0.5f, 0, c.zB}, 1, kBlue, c.layerB, c.orderB);
        f.Draw();
        // A covers x from -1 to 1 and B from -0.5 to 1.5. This point lies in the overlap; the next
        // two lie in A alone and B alone, proving that both were drawn.
        EXPECT_TRUE(Near(f.AtWorld({0.25f, 0}), c.top));
        EXPECT_TRUE(Near(f.AtWorld({-0.75f, 0}), kRed));
        EXPECT_TRUE(Near(f.AtWorld({1.25f, 0}), kBlue));
    }
}

TEST(WorldDraw, CanvasIsDrawnOverTheWorld)
{
    RenderFrame f;
    // A high layer and a huge sorting order give the square every advantage among world objects,
    // yet the canvas must still cover it. It reaches 2 units (77 pixels) from the centre, well
    // past the panel's 20, so 1.5 units out it shows again.
    auto& world = Square(f, "world", {0, 0, 0}, 2, kRed, "Tools", 1000);
    (void)world;
    auto& panel = f.Element("panel", {0, 0}, {200, 200});
    panel.AddComponent<Image>().color = kGreen;
    f.Draw();
    EXPECT_TRUE(Near(f.At(108, 192), kGreen));      // panel (40 px square) over the world square
    EXPECT_TRUE(Near(f.AtWorld({1.5f, 0}), kRed));  // world square outside the panel
}

TEST(WorldDraw, SpriteShowsItsTextureRegionAtItsWorldSize)
{
    RenderFrame f;
    // 8 x 4 pixels: left half red, right half blue; 4 pixels per unit -> 2 x 1 world units.
    PixelData px;
    px.width = 8;
    px.height = 4;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x) {
            bool left = x < 4;
            px.rgba.insert(px.rgba.end(), {uint8_t(left ? 255 : 0), 0, uint8_t(left ? 0 : 255), 255});
        }
    auto& o = f.scene().CreateObject("sprite");
    auto& sr = o.AddComponent<SpriteRenderer>();
    sr.sprite = Sprite::Create(Texture::FromPixels(px), 4);
    f.Draw();
    // Each texture pixel covers 9.6 screen pixels. The probes stay 0.8 units from the colour seam
    // at x = 0, away from any blending there.
    EXPECT_TRUE(Near(f.AtWorld({-0.8f, 0}), kRed, 0.1f));
    EXPECT_TRUE(Near(f.AtWorld({0.8f, 0}), kBlue, 0.1f));
    EXPECT_TRUE(Near(f.AtWorld({0, 0.7f}), kBackground));
    // Only the right half of the texture, tinted by the material.
    sr.sprite = Sprite::Create(sr.sprite.texture, Rect{4, 0, 4, 4}, 4);
    sr.SetColor({1, 1, 1, 1});
    f.Draw();
    // The 4 x 4 region is now 1 x 1 unit and still centred on the object, so blue appears left of
    // the origin, where red was, and x = -0.8 is outside.
    EXPECT_TRUE(Near(f.AtWorld({-0.4f, 0}), kBlue, 0.1f));
    EXPECT_TRUE(Near(f.AtWorld({-0.8f, 0}), kBackground));
    Rect b = sr.bounds();
    EXPECT_FLOAT_EQ(b.w, 1);
    EXPECT_FLOAT_EQ(b.h, 1);
}

TEST(WorldDraw, InvisibleTrianglesAreSkippedAndTheRestStillDrawn)
{
    RenderFrame f;
    auto& clear = Square(f, "uncoloured", {-1, 0, 0}, 0.5f, Color::Clear());
    Square(f, "off screen", {30, 0, 0}, 0.5f, kRed);
    // It spans 2.1 to 3.1, so it crosses the screen edge and must not be skipped as a whole.
    auto& partly = Square(f, "partly on screen", {2.6f, 0, 0}, 0.5f, kGreen);  // the screen ends at 2.8
    auto& flat = Square(f, "flat", {0, 2, 0}, 0.5f, kBlue);
    // Zero height leaves the triangles without area.
    flat.transform().SetLocalScale({1, 0, 1});
    f.Draw();
    // A square is two triangles, so this count leaves no room for the clear, off-screen or flat
    // squares.
    EXPECT_EQ(f.target.context().lastFrameStats().triangles, 2);  // the partly visible square
    EXPECT_TRUE(Near(f.AtWorld({-1, 0}), kBackground));
    EXPECT_TRUE(Near(f.AtWorld({2.5f, 0}), kGreen));
    clear.SetColor({1, 1, 1, 0.5f});
    // With this square gone, the count of 2 can only come from the one that was clear before.
    partly.SetEnabled(false);
    f.Draw();
    EXPECT_EQ(f.target.context().lastFrameStats().triangles, 2);
    EXPECT_TRUE(Near(f.AtWorld({-1, 0}), {0.6f, 0.6f, 0.6f, 1}));  // half white over the background
}

TEST(WorldDraw, BoundsAreTheWorldBoxOfTheTransformedMesh)
{
    RenderFrame f;
    auto& r = Square(f, "a", {3, -2, 0}, 1, kRed);
    r.transform().SetLocalScale({2, 0.5f, 1});
    Rect b = r.bounds();
    // Scaled to 4 x 1 around (3, -2), the box starts at 3 - 2 = 1 and -2 - 0.5 = -2.5.
    EXPECT_NEAR(b.x, 1, 1e-4);
    EXPECT_NEAR(b.y, -2.5f, 1e-4);
    EXPECT_NEAR(b.w * b.h, 4 * 1, 1e-4);
    r.transform().SetLocalScale({1, 1, 1});
    r.transform().SetLocalRotation(45);
    b = r.bounds();
    // Turned by 45 degrees, the 2 x 2 square's box is as wide as its diagonal, about 2.83, while
    // its centre stays put.
    EXPECT_NEAR(b.w, 2 * std::sqrt(2.0f), 1e-4);
    EXPECT_NEAR(b.Center().x, 3, 1e-4);
    r.mesh = {};
    // An empty mesh must give a box without area rather than keep the previous one.
    EXPECT_EQ(r.bounds().w * r.bounds().h, 0);
}

TEST(WorldDraw, VectorImageDrawsFillsUnderStrokesAtItsUnitScale)
{
    RenderFrame f;
    svg::Document doc;
    svg::Shape shape;
    shape.fillMesh = MakeRectMesh({-100, -100, 200, 200}, kRed);  // 200 SVG units
    shape.strokeMesh = MakeRingMesh({0, 0}, 100, 20, 64, kBlue);
    doc.shapes.push_back(shape);
    auto& o = f.scene().CreateObject("vector");
    auto& vi = o.AddComponent<VectorImage>();
    vi.SetDocument(doc);
    vi.pixelsPerUnit = 100;  // 2 world units wide
    f.Draw();
    EXPECT_TRUE(Near(f.AtWorld({0, 0}), kRed));
    // The ring is centred on radius 100 and 20 wide, so it covers 0.9 to 1.1 world units; this
    // point is on the fill's edge in the middle of that band.
    EXPECT_TRUE(Near(f.AtWorld({0, 1}), kBlue));  // stroke drawn over the fill's edge
    EXPECT_TRUE(Near(f.AtWorld({1.5f, 0}), kBackground));
    Rect b = vi.bounds();
    EXPECT_NEAR(b.w, 2.2f, 0.02f);  // the stroke reaches 10 units past the fill

    vi.drawStrokes = false;
    vi.SetColor("_Color", {0, 1, 0, 1});  // tints the vertex colour: red x green = black
    f.Draw();
    EXPECT_TRUE(Near(f.AtWorld({0, 0}), Color::Black()));
    // This point was inside the ring but is beyond the fill, which ends at 1, so it proves the
    // outline is gone.
    EXPECT_TRUE(Near(f.AtWorld({0, 1.05f}), kBackground));
}

TEST(Material, MainColourIsTheColorPropertyAndUnknownPropertiesAreErrors)
{
    MeshRenderer r;
    r.SetColor("_Color", kBlue);
    // "_Color" and the material's main colour are one value, whichever way it is set.
    EXPECT_EQ(r.color(), kBlue);
    EXPECT_EQ(r.material.color, kBlue);
    r.SetColor(kGreen);
    EXPECT_EQ(r.GetColor("_Color"), kGreen);
    // Reading a property that was never set throws; setting it first, as below, creates it without
    // touching the main colour.
    EXPECT_THROW(r.GetColor("_EmissionColor"), std::out_of_range);
    r.SetColor("_EmissionColor", kRed);
    EXPECT_EQ(r.GetColor("_EmissionColor"), kRed);
    EXPECT_EQ(r.color(), kGreen);
}

TEST(WorldDraw, ParsedSvgIsDrawnUprightWithItsFillAndOutline)
{
    RenderFrame f;
    // A 200 x 200 document: a red square in the upper half-left quarter with a thick black outline.
    auto doc = svg::Parse(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">
        <rect x="20" y="20" width="60" height="60" fill="#ff0000" stroke="#000000" stroke-width="8"/>
        </svg>)",
                          "test.svg");
    auto& o = f.scene().CreateObject("design");
    auto& vi = o.AddComponent<VectorImage>();
    vi.SetDocument(doc);
    vi.pixelsPerUnit = 40;  // 5 world units across
    f.Draw();
    // SVG y points down; the square is in the document's top-left, so up and left of the origin.
    EXPECT_TRUE(Near(f.AtWorld({-1.25f, 1.25f}), kRed));
    // The square would land here if the y axis were not flipped.
    EXPECT_TRUE(Near(f.AtWorld({-1.25f, -1.25f}), kBackground));
    // The document's centre (100, 100) lies on the origin. The outline straddles x = 20, from 16
    // to 24, which becomes -2.1 to -1.9; its outer edge also sets the bounds below.
    EXPECT_TRUE(Near(f.AtWorld({-2.0f, 1.25f}), Color::Black(), 0.1f));  // the left edge's stroke
    EXPECT_TRUE(Near(f.AtWorld({-2.3f, 1.25f}), kBackground));
    Rect b = vi.bounds();
    EXPECT_NEAR(b.x, -2.1f, 0.05f);
    EXPECT_NEAR(b.y + b.h, 2.1f, 0.05f);
}

// The software rasteriser can leave a pixel crack along an edge two fill triangles share; a
// tessellated ellipse (split down its middle) must come out solid, wherever it sits.
TEST(WorldDraw, TessellatedFillsHaveNoCracksBetweenTheirTriangles)
{
    constexpr int kSize = 400;
    OffscreenTarget target(kSize, kSize);
    Runtime runtime(Vec2{float(kSize), float(kSize)});
    auto& cam = runtime.scene().CreateObject("Camera");
    Camera& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 1.3f;
    camera.backgroundColor = kBackground;
    auto& o = runtime.scene().CreateObject("face");
    auto& vi = o.AddComponent<VectorImage>();
    vi.SetDocument(
        svg::Parse("<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 256 256'>"
                   "<ellipse cx='128' cy='118' rx='50' ry='58' fill='#ff0000'/></svg>",
                   "ellipse"));
    // A kept picture that moves is first shown as a transformed texture. Turning that off for this
    // drawing puts its triangles through the rasteriser at each of the six positions.
    vi.retained = false;
    // The view is 2 * 1.3 = 2.6 units high, so 400 pixels give about 154 per world unit; dividing
    // by the document units per world unit gives the scale of the radii.
    const float pixelsPerDocUnit = kSize / 2.6f / vi.pixelsPerUnit;
    for (int k = 0; k < 6; ++k) {
        // Each step is about 2.11 pixels across and 1.09 up, so the shared edge meets the pixel
        // grid at a different fraction every time.
        o.transform().SetLocalPosition({k * 0.0137f, k * 0.0071f, 0});
        target.context().DrawScene(runtime);
        // Every pixel well inside the ellipse (its radii shrunk by 4 pixels) is red.
        Vec2 centre = camera.WorldToScreen(o.transform().TransformPoint({0, 10 / vi.pixelsPerUnit}));
        // The ellipse's centre at y = 118 is 10 units above the document's middle at 128, hence
        // the offset in the centre's calculation. Shrinking the radii keeps the soft rim from
        // counting as cracks.
        const float rx = 50 * pixelsPerDocUnit - 4, ry = 58 * pixelsPerDocUnit - 4;
        int cracks = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Pixels are sampled at their centres, and dividing by the radii turns the ellipse
                // into a unit circle for the test below.
                float dx = (x + 0.5f - centre.x) / rx, dy = (y + 0.5f - centre.y) / ry;
                if (dx * dx + dy * dy < 1 && !Near(target.Pixel(x, y), kRed)) ++cracks;
            }
        EXPECT_EQ(cracks, 0) << "frame " << k;
    }
}
