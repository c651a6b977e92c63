#include "engine/render/Texture.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <atomic>
#include <climits>
#include <cstring>

#include "engine/core/Log.h"

namespace ink {
namespace {

std::atomic<uint64_t> g_nextTextureId{1};

PixelData TakeStbPixels(unsigned char* data, int w, int h, const std::string& source)
{
    if (!data) {
        const char* why = stbi_failure_reason();
        throw ImageDecodeError("cannot decode image " + source + ": " + (why ? why : "unknown format"));
    }
    PixelData out;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return out;
}

void CheckSize(int ok, int w, int h, int64_t maxPixels, const std::string& source)
{
    if (ok && int64_t(w) * int64_t(h) > maxPixels)
        throw ImageDecodeError("image " + source + " is too large (" + std::to_string(w) + " x " +
                               std::to_string(h) + ")");
}

}  // namespace

PixelData DecodeImageFile(const std::string& path, int64_t maxPixels)
{
    int w = 0, h = 0, n = 0;
    int known = stbi_info(path.c_str(), &w, &h, &n);
    CheckSize(known, w, h, maxPixels, path);
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    return TakeStbPixels(data, w, h, path);
}

PixelData DecodeImageMemory(std::span<const uint8_t> bytes, const std::string& sourceName, int64_t maxPixels)
{
    if (bytes.empty()) throw ImageDecodeError("cannot decode image " + sourceName + ": no data");
    if (bytes.size() > static_cast<std::size_t>(INT_MAX))
        throw ImageDecodeError("cannot decode image " + sourceName + ": too much data");
    int w = 0, h = 0, n = 0;
    int known = stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n);
    CheckSize(known, w, h, maxPixels, sourceName);
    unsigned char* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &n, 4);
    return TakeStbPixels(data, w, h, sourceName);
}

bool WritePng(const std::string& path, const PixelData& pixels)
{
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
        Log::Error("cannot write " + path + ": empty picture");
        return false;
    }
    if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(), pixels.width * 4)) {
        Log::Error("cannot write " + path + ": " + std::strerror(errno));
        return false;
    }
    return true;
}

Texture::Texture(PixelData pixels) : pixels_(std::move(pixels)), id_(g_nextTextureId++)
{
    if (pixels_.width <= 0 || pixels_.height <= 0 ||
        pixels_.rgba.size() != static_cast<std::size_t>(pixels_.width) * pixels_.height * 4)
        throw std::invalid_argument("texture pixels do not match their size");
}

std::shared_ptr<Texture> Texture::FromFile(const std::string& path)
{
    return std::make_shared<Texture>(DecodeImageFile(path));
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
    if (pixelsPerUnit <= 0) throw std::invalid_argument("sprite pixelsPerUnit must be positive");
    Sprite s;
    s.texture = std::move(texture);
    s.region = region;
    s.pixelsPerUnit = pixelsPerUnit;
    return s;
}

Rect Sprite::uvRect() const
{
    if (!texture) return {0, 0, 1, 1};
    float tw = float(texture->width()), th = float(texture->height());
    return {region.x / tw, region.y / th, region.w / tw, region.h / th};
}

}  // namespace ink
