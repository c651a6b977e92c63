#pragma once
// The area of the window the game draws in: all of it. Screens of every shape are filled; the
// interface makes room for the shape (engine/ui/ScreenAnchor.h), so no bars are drawn around it.
namespace ink {

struct PixelRect
{
    int x = 0, y = 0, w = 0, h = 0;
};

inline PixelRect WindowViewport(int width, int height)
{
    return {0, 0, width, height};
}

}  // namespace ink
