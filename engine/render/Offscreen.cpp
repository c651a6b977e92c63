#include "engine/render/Offscreen.h"

#include <stdexcept>

namespace ink {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height)
{
    if (width <= 0 || height <= 0) throw std::invalid_argument("offscreen target needs a positive size");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_)
        throw std::runtime_error(std::string("cannot create an offscreen surface: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // The destructor does not run when a constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot create the software renderer: ") + SDL_GetError());
    }
    context_ = std::make_unique<DrawContext>(renderer_);
    context_->SetSurface(surface_);  // frames drawn straight into the surface
}

OffscreenTarget::~OffscreenTarget()
{
    // Reset by hand, as the member would otherwise outlive the renderer it was given.
    context_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

Color OffscreenTarget::Pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_) throw std::out_of_range("pixel outside the target");
    // Pitch is in bytes and can exceed width * 4, so rows are stepped by it.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const uint8_t* p = row + x * 4;
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

PixelData OffscreenTarget::Pixels() const
{
    PixelData out;
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
    for (int y = 0; y < height_; ++y) {
        const auto* row = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch;
        std::copy(row, row + width_ * 4, out.rgba.begin() + static_cast<std::size_t>(y) * width_ * 4);
    }
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

PixelData ReadViewportPixels(SDL_Renderer* renderer)
{
    SDL_Rect vp;
    SDL_RenderGetViewport(renderer, &vp);
    PixelData out;
    if (vp.w <= 0 || vp.h <= 0) return out;
    out.width = vp.w;
    out.height = vp.h;
    out.rgba.resize(static_cast<std::size_t>(vp.w) * vp.h * 4);
    // In the target's own coordinates: SDL intersects the rect with the viewport and, for a viewport
    // that does not start at the corner (a screen taller or wider than the game), would leave the
    // rows and columns before it empty and cut the picture's far edge off.
    SDL_Rect area = vp;
    if (SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), vp.w * 4) != 0)
        return {};
    for (std::size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;
    return out;
}

}  // namespace ink
