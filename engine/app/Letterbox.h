#pragma once
// The largest 9:16 area centred in a window; the rest stays black.
namespace ink {

struct PixelRect
{
    int x = 0, y = 0, w = 0, h = 0;
};

inline PixelRect LetterboxViewport(int width, int height)
{
    // Compare width/height against 9/16 in integers to avoid rounding drift.
    if (width * 16 > height * 9) {
        int w = height * 9 / 16;
        return {(width - w) / 2, 0, w, height};
    }
    int h = width * 16 / 9;
    return {0, (height - h) / 2, width, h};
}

}  // namespace ink
