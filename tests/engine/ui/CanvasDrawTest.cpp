/*
 * Builds small scenes, draws them into a RenderFrame and reads pixels back to check what the
 * canvas code puts on screen. A test changes objects or components, calls Draw and only then
 * probes, because the pixels show the state at the last Draw. Probes take canvas units from the
 * centre, world units or raw pixels, and five canvas units make one pixel. Finding kBackground at
 * a probe means that nothing was drawn there. The fill polygon test is the exception: it checks
 * geometry on a bare Image and draws nothing.
 */
#include <gtest/gtest.h>

#include "engine/render/GroupAlpha.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/TextLabel.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace ink;
using namespace ink::testing;

namespace {

// Without a parent the element lands on the frame's own canvas, which the sort order test relies
// on when it disables that canvas. The returned reference lets a test change the image between
// draws.
Image& Panel(RenderFrame& f, const std::string& name, Vec2 pos, Vec2 size, Color c,
             SceneObject* parent = nullptr)
{
    auto& img = f.Element(name, pos, size, parent).AddComponent<Image>();
    img.color = c;
    return img;
}

// Dark pixels (all channels under 0.35) inside and outside a screen rectangle.
std::pair<int, int> CountDark(const RenderFrame& f, int x0, int y0, int x1, int y1)
{
    int inside = 0, outside = 0;
    for (int y = 0; y < RenderFrame::kHeight; ++y)
        for (int x = 0; x < RenderFrame::kWidth; ++x) {
            Color c = f.At(x, y);
            if (c.r < 0.35f && c.g < 0.35f && c.b < 0.35f) {
                // The right and bottom limits are exclusive, so the rectangle 0, 0, 0, 0 holds no
                // pixel and every dark one counts as outside.
                bool in = x >= x0 && x < x1 && y >= y0 && y < y1;
                (in ? inside : outside)++;
            }
        }
    return {inside, outside};
}

}  // namespace

TEST(CanvasDraw, LaterSiblingIsOnTopAndReparentingUnderTheTopLayerLiftsAnElement)
{
    RenderFrame f;
    auto& content = f.scene().CreateObject("content", f.canvas);
    auto& overlayLayer = f.scene().CreateObject("overlay layer", f.canvas);
    Image& card = Panel(f, "card", {0, 0}, {400, 400}, kRed, &content);
    // The overlay layer was created after the content, so its dimmer covers the card at first.
    Panel(f, "dimmer", {0, 0}, {1080, 1920}, kBlue, &overlayLayer);
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kBlue));
    // The card joins the overlay layer as its last child, after the dimmer, and is therefore drawn
    // over it.
    card.gameObject().SetParent(&overlayLayer);
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kRed));
    // The card reaches only 200 units from the centre, so the dimmer must still show at 400.
    EXPECT_TRUE(Near(f.AtCanvas({400, 0}), kBlue));
    // As first sibling the card is drawn before the dimmer in the same layer and disappears
    // beneath it.
    card.gameObject().SetAsFirstSibling();
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kBlue));
}

TEST(CanvasDraw, CanvasesDrawBySortOrderAndInactiveSubtreesAreSkipped)
{
    RenderFrame f;
    auto& second = f.scene().CreateObject("popup canvas");
    // If creation order decided, the popup would cover the base; sortOrder has to win over it.
    second.AddComponent<Canvas>().sortOrder = -1;  // created later, drawn first
    Panel(f, "base", {0, 0}, {400, 400}, kRed);
    Panel(f, "popup", {0, 0}, {400, 400}, kGreen, &second);
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kRed));
    second.GetComponent<Canvas>()->sortOrder = 5;
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kGreen));
    // This switches off the whole object with its children, whereas the step below disables just
    // the Canvas component. Either way the elements underneath must vanish.
    second.SetActive(false);
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kRed));
    f.canvas->GetComponent<Canvas>()->SetEnabled(false);
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kBackground));
}

TEST(CanvasDraw, PartlyFilledImagesShowOnlyTheFilledPart)
{
    struct Probe
    {
        Vec2 at;  // in the image's own space, -100..100 both ways
        bool filled;
    };
    struct Case
    {
        const char* what;
        Image::FillMethod method;
        int origin;
        float amount;
        bool clockwise;
        std::vector<Probe> probes;
    };
    using M = Image::FillMethod;
    // Linear cases can be checked by hand: a quarter from the right fills x from 50 to 100, so 80
    // is in and 30 is out. Radial fills sweep from the middle of the origin's side. Three eighths
    // clockwise from the left is 135 degrees, past the top to the upper right diagonal, so (20,60)
    // is filled and (80,20) is not.
    const Case cases[] = {
        {"horizontal from the left",
         M::Horizontal,
         Image::kOriginLeft,
         0.5f,
         true,
         {{{-50, 0}, true}, {{-90, 80}, true}, {{30, 0}, false}, {{90, -80}, false}}},
        {"horizontal from the right",
         M::Horizontal,
         Image::kOriginRight,
         0.25f,
         true,
         {{{80, 0}, true}, {{30, 0}, false}, {{-80, 0}, false}}},
        {"vertical from the bottom",
         M::Vertical,
         Image::kOriginBottom,
         0.75f,
         true,
         {{{0, -80}, true}, {{0, 30}, true}, {{0, 80}, false}}},
        {"radial quarter clockwise from the top",
         M::Radial360,
         Image::kRadialTop,
         0.25f,
         true,
         {{{50, 50}, true}, {{90, 10}, true}, {{-50, 50}, false}, {{50, -50}, false}, {{-50, -50}, false}}},
        {"radial half anticlockwise from the bottom",
         M::Radial360,
         Image::kRadialBottom,
         0.5f,
         false,
         {{{60, 0}, true}, {{60, 80}, true}, {{-60, 0}, false}}},
        {"radial three eighths clockwise from the left",
         M::Radial360,
         Image::kRadialLeft,
         0.375f,
         true,
         {{{-50, 50}, true}, {{20, 60}, true}, {{80, 20}, false}, {{80, -30}, false}, {{-50, -50}, false}}},
        {"empty", M::Horizontal, 0, 0, true, {{{0, 0}, false}, {{-90, 0}, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RenderFrame f;
        // Centred and 200 units wide, the image has the same coordinates as the canvas, so a probe
        // needs no conversion.
        Image& img = Panel(f, "fill", {0, 0}, {200, 200}, kGreen);
        img.fillMethod = c.method;
        img.fillOrigin = c.origin;
        img.fillAmount = c.amount;
        img.fillClockwise = c.clockwise;
        f.Draw();
        for (const Probe& p : c.probes) {
            SCOPED_TRACE(::testing::Message() << "at " << p.at.x << ", " << p.at.y);
            EXPECT_TRUE(Near(f.AtCanvas(p.at), p.filled ? kGreen : kBackground));
        }
    }
}

// Linear fills cover fillAmount of the rect; radial fills sweep by angle, which matches the area at
// every eighth of a turn (the corners and edge middles).
TEST(CanvasDraw, ImageFillPolygonCoversTheFillAmountOfTheRect)
{
    Image img;
    for (auto method :
         {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (float amount : {0.0f, 0.1f, 0.125f, 0.3f, 0.5f, 0.62f, 0.875f, 0.99f, 1.0f, 1.5f, -1.0f}) {
                // Away from the eighths, the area swept in a square isn't proportional to the
                // angle, so those radial amounts are skipped. 0.125, 0.5 and 0.875 are exact in
                // binary, which makes comparing the remainder with 0 reliable. Amounts at or
                // beyond 0 and 1 are kept, since they clamp to nothing or to the whole rect.
                bool radial = method == Image::FillMethod::Radial360;
                if (radial && amount > 0 && amount < 1 && std::fmod(amount * 8, 1.0f) != 0) continue;
                img.fillMethod = method;
                img.fillOrigin = origin;
                img.fillAmount = amount;
                // Even origins turn clockwise and odd ones anticlockwise, so both directions are
                // used without another loop.
                img.fillClockwise = origin % 2 == 0;
                auto poly = img.FillPolygon();
                float area = 0;
                // Shoelace sum over a closed polygon, wrapping from the last point to the first.
                // An empty polygon skips the loop and gives 0, which is what an amount of 0 or
                // less expects.
                for (std::size_t i = 0; i < poly.size(); ++i)
                    area += Cross(poly[i], poly[(i + 1) % poly.size()]) / 2;
                float expected = std::clamp(amount, 0.0f, 1.0f);
                // The sign of the area depends on the direction of the points, which isn't under
                // test, so only its size is compared.
                EXPECT_NEAR(std::abs(area), expected, 1e-4)
                    << "method " << int(method) << " origin " << origin << " amount " << amount;
                // The points are in fractions of the rect, so they must stay within 0 to 1 apart
                // from rounding.
                for (Vec2 p : poly) {
                    EXPECT_GE(p.x, -1e-5f);
                    EXPECT_LE(p.x, 1 + 1e-5f);
                    EXPECT_GE(p.y, -1e-5f);
                    EXPECT_LE(p.y, 1 + 1e-5f);
                }
            }
}

TEST(CanvasDraw, PreserveAspectFitsTheSpriteInsideTheRect)
{
    RenderFrame f;
    // The pixels are all opaque white, so the image's red tint comes out unchanged.
    PixelData px{4, 2, std::vector<uint8_t>(4 * 2 * 4, 255)};
    Image& img = Panel(f, "wide picture", {0, 0}, {400, 400}, kRed);
    img.sprite = Sprite::Create(Texture::FromPixels(px));
    img.preserveAspect = true;
    f.Draw();
    // At 4 x 2 the picture fits as 400 x 200. x = 190 shows that it uses the full width, and y =
    // 90 that it nearly reaches its limit of 100.
    EXPECT_TRUE(Near(f.AtCanvas({190, 0}), kRed));
    EXPECT_TRUE(Near(f.AtCanvas({0, 90}), kRed));
    EXPECT_TRUE(Near(f.AtCanvas({0, 150}), kBackground));  // 400 x 200 band only
    img.preserveAspect = false;
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({0, 150}), kRed));
}

TEST(CanvasDraw, GroupAlphaMultipliesDownTheSubtree)
{
    RenderFrame f;
    // The groups are only 10 x 10 while their panels sit 200 units to either side: a group passes
    // on its alpha without clipping its children.
    auto& group = f.Element("group", {0, 0}, {10, 10});
    group.AddComponent<GroupAlpha>().alpha = 0.5f;
    auto& inner = f.Element("inner", {0, 0}, {10, 10}, &group);
    inner.AddComponent<GroupAlpha>().alpha = 0.5f;
    Panel(f, "white", {-200, 0}, {200, 200}, kWhite, &group);
    Panel(f, "white inner", {200, 0}, {200, 200}, kWhite, &inner);
    f.Draw();
    // White over a background of 0.2 gives 0.2 + 0.8 x alpha: 0.6 under one group, and 0.4 under
    // two, where 0.5 x 0.5 = 0.25.
    float half = 0.2f + 0.8f * 0.5f, quarter = 0.2f + 0.8f * 0.25f;
    EXPECT_TRUE(Near(f.AtCanvas({-200, 0}), {half, half, half, 1}));
    EXPECT_TRUE(Near(f.AtCanvas({200, 0}), {quarter, quarter, quarter, 1}));
    // A zero at the top wins over the inner group's 0.5, because the alphas are multiplied.
    group.GetComponent<GroupAlpha>()->alpha = 0;
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({200, 0}), kBackground));
    EXPECT_FLOAT_EQ(GroupAlpha::EffectiveAlpha(inner), 0);
}

TEST(CanvasDraw, TextIsDrawnInsideItsRectOnlyAndFollowsAlignment)
{
    RenderFrame f;
    f.camera->backgroundColor = kWhite;
    // A label 800 x 300 canvas units = 160 x 60 pixels, centred at (108, 192).
    auto& o = f.Element("label", {0, 0}, {800, 300});
    auto& label = o.AddComponent<TextLabel>();
    label.text = "Hello ink";
    label.fontSize = 120;
    label.color = Color::Black();
    f.Draw();
    // The label's box in pixels: 108 - 80 to 108 + 80 across and 192 - 30 to 192 + 30 down.
    auto [inside, outside] = CountDark(f, 28, 162, 188, 222);
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);

    // Average column of the dark pixels in the label's box, as of the last Draw. The red channel
    // is enough because the text is black on white. The result is -1 when nothing is dark, a
    // column that no pixel has.
    auto meanX = [&] {
        double sum = 0;
        int n = 0;
        for (int y = 162; y < 222; ++y)
            for (int x = 28; x < 188; ++x)
                if (f.At(x, y).r < 0.35f) sum += x, ++n;
        return n ? sum / n : -1.0;
    };
    double centred = meanX();
    label.alignment = HAlign::Left;
    f.Draw();
    double left = meanX();
    label.alignment = HAlign::Right;
    f.Draw();
    double right = meanX();
    EXPECT_LT(left, centred - 10);
    EXPECT_GT(right, centred + 10);
    // Glyphs differ in shape, so the average may lie a few pixels off the box's centre.
    EXPECT_NEAR(centred, 108, 4);

    label.text.clear();
    f.Draw();
    // The empty rectangle makes this a count over the whole frame, so no trace of the cleared text
    // may remain.
    EXPECT_EQ(CountDark(f, 0, 0, 0, 0).second, 0);
}

TEST(CanvasDraw, TextColourChangesShowAndAlphaFadesTheText)
{
    RenderFrame f;
    f.camera->backgroundColor = kWhite;
    auto& o = f.Element("label", {0, 0}, {800, 300});
    auto& label = o.AddComponent<TextLabel>();
    // Repeated upright stems at a large size give pixels that are wholly covered, so the text's
    // colour can be read without blended edges.
    label.text = "IIIIIIII";
    label.fontSize = 200;
    // The darkest pixel in the label's box: the middle of a glyph stem.
    auto ink = [&] {
        // Starting from white means that a label which draws nothing reads as white and fails the
        // comparison.
        Color best = kWhite;
        for (int y = 162; y < 222; ++y)
            for (int x = 28; x < 188; ++x) {
                Color c = f.At(x, y);
                if (c.r + c.g + c.b < best.r + best.g + best.b) best = c;
            }
        return best;
    };
    struct Case
    {
        Color colour, expected;
    };
    // The last case blends blue at half alpha over white: red and green become 0.5, and blue 0.5 x
    // 0.8 + 0.5 = 0.9.
    const Case cases[] = {
        {{0.8f, 0, 0, 1}, {0.8f, 0, 0, 1}},
        {{0, 0, 0.8f, 1}, {0, 0, 0.8f, 1}},
        {{0, 0, 0.8f, 0.5f}, {0.5f, 0.5f, 0.9f, 1}},  // half over white
    };
    // One label is recoloured from draw to draw, so text left over in the previous colour would
    // fail the next case.
    for (const Case& c : cases) {
        label.color = c.colour;
        f.Draw();
        EXPECT_TRUE(Near(ink(), c.expected, 0.04f));
    }
}

TEST(CanvasDraw, LongTextWrapsInsideTheRectAndColourApplies)
{
    RenderFrame f;
    f.camera->backgroundColor = kWhite;
    auto& o = f.Element("label", {0, 0}, {600, 900});  // 120 x 180 pixels at (48..168, 102..282)
    auto& label = o.AddComponent<TextLabel>();
    label.text = "many words that will never fit on a single line";
    label.fontSize = 80;
    label.color = {0.8f, 0, 0, 1};
    label.verticalAlignment = VAlign::Top;
    f.Draw();
    int redInside = 0, redOutside = 0, rows = 0;
    for (int y = 0; y < RenderFrame::kHeight; ++y) {
        bool rowHas = false;
        for (int x = 0; x < RenderFrame::kWidth; ++x) {
            Color c = f.At(x, y);
            // The white background also has high red, so it is the green limit that picks out the
            // text. Green falls as coverage rises, so faint glyph edges aren't counted.
            if (c.r > 0.5f && c.g < 0.4f) {
                bool in = x >= 48 && x < 168 && y >= 102 && y < 282;
                (in ? redInside : redOutside)++;
                rowHas = true;
            }
        }
        // Adds one for a row with any text in it, however many pixels it has.
        rows += rowHas;
    }
    EXPECT_GT(redInside, 100);
    EXPECT_EQ(redOutside, 0);
    // A font size of 80 is about 16 pixels here, too little for a single line to fill 40 rows.
    EXPECT_GT(rows, 40);  // several lines, not one
}

TEST(CanvasDraw, OutlineDrawsTheEffectColourAroundTheElement)
{
    RenderFrame f;
    Image& img = Panel(f, "box", {0, 0}, {200, 200}, kWhite);
    auto& outline = img.gameObject().AddComponent<Outline>();
    outline.effectColor = kBlue;
    // The box ends 100 units from its centre and the outline 120, so probes at 110 and 112 fall in
    // the ring and 140 falls outside it.
    outline.effectDistance = {20, 20};  // 4 pixels
    f.Draw();
    // The outline must stay behind the element and leave its own colour visible.
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kWhite));
    EXPECT_TRUE(Near(f.AtCanvas({110, 0}), kBlue));
    EXPECT_TRUE(Near(f.AtCanvas({0, -112}), kBlue));
    EXPECT_TRUE(Near(f.AtCanvas({140, 0}), kBackground));
    outline.SetEnabled(false);
    f.Draw();
    EXPECT_TRUE(Near(f.AtCanvas({110, 0}), kBackground));
}

// A turned picture is drawn triangle by triangle (not as a rectangle copy), sampling up to the
// texture's last row and column; small textures and every quadrant of turn still draw.
TEST(CanvasDraw, TurnedSpritesOfAnySizeAreDrawnTriangleByTriangle)
{
    for (float degrees : {0.0f, 30.0f, 45.0f, 90.0f, 135.0f, 200.0f}) {
        // With one pixel the first and last row and column are the same, the tightest case for
        // sampling at the texture's edge.
        for (int size : {1, 2, 3, 17}) {
            RenderFrame f;
            PixelData px{size, size, std::vector<uint8_t>(size * size * 4, 255)};
            Image& img = Panel(f, "turned picture", {0, 0}, {500, 500}, kRed);
            img.sprite = Sprite::Create(Texture::FromPixels(px));
            img.retained = false;  // the direct path every turning frame takes
            img.transform().SetLocalRotation(degrees);
            f.Draw();
            // The centre stays inside the picture at any angle, so one probe serves for every
            // turn.
            EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kRed)) << degrees << " degrees, " << size << " px";
        }
    }
}

TEST(CanvasDraw, WorldSpaceCanvasRidesOnItsWorldObject)
{
    // A gauge in world units on a tool: it is drawn where the camera sees the tool, moves and
    // turns with it, and stays above the world renderers.
    RenderFrame f;
    auto& tool = f.scene().CreateObject("tool");
    tool.transform().SetPosition({2, 1, 0});
    auto& gaugeCanvas = f.scene().CreateObject("gauge canvas", &tool);
    gaugeCanvas.AddComponent<Canvas>().worldSpace = true;
    auto& gauge = f.scene().CreateObject("gauge", &gaugeCanvas);
    // Centred on the tool at (2,1), the gauge covers x from 1 to 3 and y from 0.75 to 1.25. That
    // puts (2.8,1) on it and (2,1.5) above it.
    gauge.AddComponent<UIRect>().size = {2, 0.5f};  // world units
    gauge.AddComponent<Image>().color = kGreen;
    f.Draw();
    EXPECT_TRUE(Near(f.AtWorld({2, 1}), kGreen));
    EXPECT_TRUE(Near(f.AtWorld({2.8f, 1}), kGreen));
    EXPECT_TRUE(Near(f.AtWorld({2, 1.5f}), kBackground));
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kBackground)) << "not laid out in canvas units";

    tool.transform().SetPosition({-1, -2, 0});
    // After a quarter turn the long side is vertical, with y from -3 to -1 and x from -1.25 to
    // -0.75. (-1.8,-2) would be covered if the gauge had moved without turning, and the last probe
    // checks that its old place is empty.
    tool.transform().SetRotation(90);
    f.Draw();
    EXPECT_TRUE(Near(f.AtWorld({-1, -2.8f}), kGreen));
    EXPECT_TRUE(Near(f.AtWorld({-1.8f, -2}), kBackground));
    EXPECT_TRUE(Near(f.AtWorld({2, 1}), kBackground));
}
