/*
 * Checks and owns decoded pixels, gives each texture its number, keeps a running total of the
 * bytes held, and cuts sprites out of textures by pixel region.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"

namespace ink {
namespace {

// Only counts up, so a number is not reused the way a freed address can be.
std::atomic<uint64_t> g_nextTextureId{1};
std::atomic<std::size_t> g_liveBytes{0};

}  // namespace

Texture::Texture(PixelData pixels) : pixels_(std::move(pixels)), id_(g_nextTextureId++)
{
    // A 2 x 3 picture needs exactly 24 bytes. Throwing before the total is raised keeps it
    // balanced, since the destructor does not run for an object whose constructor threw.
    if (pixels_.width <= 0 || pixels_.height <= 0 ||
        pixels_.rgba.size() != static_cast<std::size_t>(pixels_.width) * pixels_.height * 4)
        throw std::invalid_argument("texture pixels do not match their size");
    g_liveBytes += pixels_.rgba.capacity();
}

Texture::~Texture()
{
    g_liveBytes -= pixels_.rgba.capacity();
}

std::size_t Texture::LiveBytes()
{
    return g_liveBytes;
}

std::shared_ptr<Texture> Texture::FromMemory(std::span<const uint8_t> bytes)
{
    return std::make_shared<Texture>(DecodeImageMemory(bytes));
}

std::shared_ptr<Texture> Texture::FromPixels(PixelData pixels)
{
    return std::make_shared<Texture>(std::move(pixels));
}

Sprite Sprite::Create(std::shared_ptr<Texture> texture, float pixelsPerUnit)
{
    Rect full{0, 0, texture ? float(texture->width()) : 0.0f, texture ? float(texture->height()) : 0.0f};
    return Create(std::move(texture), full, pixelsPerUnit);
}

Sprite Sprite::Create(std::shared_ptr<Texture> texture, Rect region, float pixelsPerUnit)
{
    // worldSize divides by this value. The region is not checked here; valid() tests it.
    if (pixelsPerUnit <= 0) throw std::invalid_argument("sprite pixelsPerUnit must be positive");
    Sprite s;
    s.texture = std::move(texture);
    s.region = region;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Rect Sprite::uvRect() const
{
    // In a 200 x 100 texture, region {50, 25, 100, 50} gives {0.25, 0.25, 0.5, 0.5}.
    if (!texture) return {0, 0, 1, 1};
    float tw = float(texture->width()), th = float(texture->height());
    return {region.x / tw, region.y / th, region.w / tw, region.h / th};
}

}  // namespace ink
