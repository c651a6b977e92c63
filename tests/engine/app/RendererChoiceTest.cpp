// A window's renderer: accelerated first, the software renderer as the fallback or when asked.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/app/RendererChoice.h"

using namespace ink;

TEST(RendererChoice, SoftwareIsAskedByTheOptionOrTheEnvironment)
{
    struct Case
    {
        bool option;
        const char* env;
        bool software;
    };
    // Either source is enough to ask for software. An environment value of "0" means no, while
    // "yes" works as well as "1". The option wins over the environment, as the last row shows:
    // true with "0" still asks.
    const Case cases[] = {
        {false, nullptr, false}, {false, "", false},    {false, "0", false}, {false, "1", true},
        {false, "yes", true},    {true, nullptr, true}, {true, "0", true},
    };
    // A null variable is printed as (unset), since streaming a null char pointer is not allowed.
    for (const Case& c : cases)
        EXPECT_EQ(SoftwareRendererAsked(c.option, c.env), c.software)
            << c.option << " " << (c.env ? c.env : "(unset)");
}

TEST(RendererChoice, AcceleratedIsTriedFirstAndSoftwareLast)
{
    const std::vector<std::uint32_t> normal = RendererFlagsToTry(false);
    // With at least two entries, the first and the last are different attempts.
    ASSERT_GE(normal.size(), 2u);
    EXPECT_TRUE(normal.front() & SDL_RENDERER_ACCELERATED);
    EXPECT_TRUE(normal.front() & SDL_RENDERER_PRESENTVSYNC);
    EXPECT_EQ(normal.back(), std::uint32_t(SDL_RENDERER_SOFTWARE));
    // Stops before the last entry, so software may appear only as the final fallback.
    for (std::size_t i = 0; i + 1 < normal.size(); ++i) EXPECT_FALSE(normal[i] & SDL_RENDERER_SOFTWARE) << i;
    // When software is asked for, no accelerated attempt comes before it.
    EXPECT_EQ(RendererFlagsToTry(true), std::vector<std::uint32_t>{SDL_RENDERER_SOFTWARE});
}

TEST(RendererChoice, DescribesTheRendererInOneLine)
{
    // A renderer drawing into a small surface in memory needs no window or display.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr) << SDL_GetError();
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    EXPECT_EQ(DescribeRenderer(renderer), "software");
    // The renderer draws into the surface, so it has to go first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    EXPECT_EQ(DescribeRenderer(nullptr), "unknown");
}

TEST(RendererChoice, AnOpenGlThatRasterisesOnTheProcessorIsPassedOver)
{
    for (const char* soft :
         {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast", "Software Rasterizer"})
        EXPECT_TRUE(IsSoftwareGl(soft)) << soft;
    for (const char* gpu : {"Mali-G78", "Adreno (TM) 660", "NVIDIA GeForce RTX 3060/PCIe/SSE2", ""})
        EXPECT_FALSE(IsSoftwareGl(gpu)) << gpu;
    // A missing name does not count as software, so it alone does not rule a renderer out.
    EXPECT_FALSE(IsSoftwareGl(nullptr));
}
