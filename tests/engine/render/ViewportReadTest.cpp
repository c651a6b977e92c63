// Reading a frame back: the viewport's own pixels, wherever the viewport lies in the target (the
// game's 9:16 area in the middle of a taller or a wider screen), never the target's corner.
#include <gtest/gtest.h>

#include "engine/render/Offscreen.h"

TEST(ViewportRead, ReadsTheViewportWhereverItLies)
{
    for (SDL_Rect viewport : {SDL_Rect{0, 0, 60, 100}, SDL_Rect{0, 30, 60, 100}, SDL_Rect{25, 0, 60, 100}}) {
        SCOPED_TRACE(std::to_string(viewport.x) + "," + std::to_string(viewport.y));
        ink::OffscreenTarget target(90, 140);
        SDL_Renderer* r = target.renderer();
        SDL_RenderSetViewport(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetViewport(r, &viewport);
        SDL_SetRenderDrawColor(r, 255, 0, 0, 255);
        SDL_RenderFillRect(r, nullptr);  // the whole viewport red
        SDL_Rect corner{0, 0, 5, 5};
        SDL_SetRenderDrawColor(r, 0, 0, 255, 255);
        SDL_RenderFillRect(r, &corner);  // its top-left corner blue
        const ink::PixelData px = ink::ReadViewportPixels(r);
        ASSERT_EQ(px.width, 60);
        ASSERT_EQ(px.height, 100);
        auto at = [&](int x, int y) { return &px.rgba[(std::size_t(y) * px.width + x) * 4]; };
        EXPECT_EQ(at(0, 0)[2], 255) << "the viewport's corner comes first";
        for (auto [x, y] : {std::pair{30, 50}, std::pair{59, 99}, std::pair{59, 0}, std::pair{0, 99}})
            EXPECT_EQ(at(x, y)[0], 255) << x << "," << y << ": inside the viewport, nothing cut off";
    }
}
