#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Offscreen.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace ink;
using namespace ink::testing;

TEST(TextureCache, UploadsOnceAndDropsTheUploadWhenTheTextureIsGone)
{
    OffscreenTarget target(16, 16);
    TextureCache& cache = target.context().textures();
    auto tex = Texture::FromPixels(PixelData{2, 2, std::vector<uint8_t>(16, 255)});
    SDL_Texture* first = cache.Get(tex);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(cache.Get(tex), first);
    EXPECT_EQ(cache.size(), 1u);
    cache.Sweep();
    EXPECT_EQ(cache.size(), 1u);
    // Drops the test's own reference. The sweep before it shows that a texture still held
    // survives.
    tex.reset();
    cache.Sweep();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.Get(nullptr), nullptr);
}

TEST(TextCache, KeepsLinesWhileDrawnAndDropsThemAfterAWhile)
{
    OffscreenTarget target(16, 16);
    TextCache& text = target.context().text();
    const TextLine* a = text.Line("Hearts: 5", 24, false);
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->width, 0);
    EXPECT_EQ(text.Line("Hearts: 5", 24, false), a);
    EXPECT_NE(text.Line("Hearts: 5", 24, true), a);  // bold is another line
    EXPECT_NE(text.Line("Hearts: 5", 30, false), a);
    const TextLine* red = text.Line("Hearts: 5", 24, false, {255, 0, 0, 255});
    EXPECT_NE(red, a);                                                   // lines are rendered in their colour
    EXPECT_EQ(text.Line("Hearts: 5", 24, false, {255, 0, 0, 40}), red);  // alpha is applied when drawn
    EXPECT_EQ(text.Line("", 24, false), nullptr);
    EXPECT_EQ(text.lineCount(), 4u);
    for (long i = 0; i <= TextCache::kKeepFrames; ++i) {
        text.Line("Hearts: 5", 24, false);  // still drawn every frame
        text.EndFrame();
    }
    EXPECT_EQ(text.lineCount(), 1u);
    EXPECT_GT(text.MeasureWidth("WWW", 24, false), text.MeasureWidth("iii", 24, false));
}

TEST(TextCache, AFaceWithoutAFontIsReportedOnceAndDrawsWithTheBuiltInFont)
{
    OffscreenTarget target(16, 16);
    LogCapture log;
    // A regular face but no bold one, as a pack with one font entry damaged gives.
    TextCache text(target.renderer(), FontFiles{DefaultFonts().regular, nullptr});
    const TextLine* bold = text.Line("hello", 20, true);
    const TextLine* bolder = text.Line("hello", 21, true);
    ASSERT_NE(bold, nullptr);
    ASSERT_NE(bolder, nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    // Eight-pixel cells, scaled to the size asked for: readable, and measured as drawn.
    EXPECT_EQ(bold->width, 5 * 8 * 2);  // five cells, twice their size at 20 pixels
    EXPECT_EQ(text.MeasureWidth("hello", 20, true), bold->width);
    EXPECT_EQ(text.LineHeight(20, true), bold->height);
    int inked = 0;
    for (uint32_t px : bold->pixels.px) inked += px != 0;
    EXPECT_GT(inked, 50);
    // The regular face still has its font.
    EXPECT_NE(text.MeasureWidth("hello", 20, false), bold->width);
}

TEST(CanvasDraw, AGraphicWithoutARectIsReportedOnce)
{
    RenderFrame f;
    auto& bare = f.scene().CreateObject("no rect", f.canvas);
    bare.AddComponent<Image>().color = kRed;
    LogCapture log;
    f.Draw();
    f.Draw();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Contains("no rect"));
    EXPECT_TRUE(Near(f.AtCanvas({0, 0}), kBackground));
}
