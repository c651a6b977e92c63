#pragma once
// An offscreen drawing target: an RGBA surface with SDL's software renderer. Needs no display;
// used by the headless runner, tests and benchmarks.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/render/DrawContext.h"
#include "engine/render/Texture.h"

namespace ink {

class OffscreenTarget
{
  public:
    OffscreenTarget(int width, int height);  // throws std::runtime_error when SDL refuses
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    DrawContext& context() { return *context_; }

    // The pixel at (x, y), origin top-left; alpha is 1.
    Color Pixel(int x, int y) const;
    PixelData Pixels() const;
    bool SavePng(const std::string& path) const { return WritePng(path, Pixels()); }

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<DrawContext> context_;
};

// The renderer's current viewport as RGBA pixels (for screenshots of a window).
PixelData ReadViewportPixels(SDL_Renderer* renderer);

}  // namespace ink
