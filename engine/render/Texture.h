#pragma once
// Decoded pictures, textures and sprites. A Texture holds RGBA pixels and is uploaded to the GPU
// lazily by the TextureCache of whichever draw context draws it, so game code can make sprites
// (for example from downloaded pictures) without a window.
#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace ink {

class ImageDecodeError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// 8-bit RGBA, rows top to bottom.
struct PixelData
{
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
};

// PNG, JPEG, BMP, GIF, TGA ... through stb_image. Throws ImageDecodeError naming the source. A
// picture larger than maxPixels is refused from its header, before any pixel memory is taken
// (downloaded pictures are outside input).
inline constexpr int64_t kMaxImagePixels = 4096 * 4096;
PixelData DecodeImageFile(const std::string& path, int64_t maxPixels = kMaxImagePixels);
PixelData DecodeImageMemory(std::span<const uint8_t> bytes, const std::string& sourceName = "memory",
                            int64_t maxPixels = kMaxImagePixels);
// Writes a PNG through stb_image_write; returns false (and logs) when the file cannot be written.
bool WritePng(const std::string& path, const PixelData& pixels);

class Texture
{
  public:
    explicit Texture(PixelData pixels);
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    static std::shared_ptr<Texture> FromMemory(std::span<const uint8_t> bytes);
    static std::shared_ptr<Texture> FromPixels(PixelData pixels);

    int width() const { return pixels_.width; }
    int height() const { return pixels_.height; }
    const PixelData& pixels() const { return pixels_; }
    // Unique for the life of the program; the cache keys uploads by it.
    uint64_t id() const { return id_; }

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
