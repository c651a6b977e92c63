#pragma once
// Decoded pictures, textures and sprites. A Texture holds RGBA pixels and is uploaded to the GPU
// lazily by the TextureCache of whichever draw context draws it, so game code can make sprites
// (for example from downloaded pictures) without a window.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Image.h"  // PixelData and decoding
#include "engine/core/Math.h"

namespace ink {

class Texture
{
  public:
    explicit Texture(PixelData pixels);
    static std::shared_ptr<Texture> FromMemory(std::span<const uint8_t> bytes);
    static std::shared_ptr<Texture> FromPixels(PixelData pixels);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    const PixelData& pixels() const { return pixels_; }
    // Unique for the life of the program; the cache keys uploads by it.
    uint64_t id() const { return id_; }
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // The pixels every live Texture holds, in bytes (the sources of sprites and images).
    static std::size_t LiveBytes();

  private:
    PixelData pixels_;
    uint64_t id_;
};

// A region of a texture with a size in world units (region pixels / pixelsPerUnit).
struct Sprite
{
    std::shared_ptr<Texture> texture;
    Rect region;  // in texture pixels, x/y = top-left corner
    float pixelsPerUnit = 100;

    static Sprite Create(std::shared_ptr<Texture> texture, float pixelsPerUnit = 100);
    static Sprite Create(std::shared_ptr<Texture> texture, Rect region, float pixelsPerUnit = 100);
    bool valid() const { return texture != nullptr && region.w > 0 && region.h > 0; }
    Vec2 worldSize() const { return {region.w / pixelsPerUnit, region.h / pixelsPerUnit}; }
    float aspect() const { return region.h > 0 ? region.w / region.h : 1.0f; }
    // Texture coordinates of the region's corners (u0, v0 = top-left; u1, v1 = bottom-right).
    Rect uvRect() const;
};

}  // namespace ink
