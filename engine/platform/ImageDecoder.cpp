/*
 * Decodes a picture held in memory to RGBA, reporting failure through a return value and a reason.
 * The image is written after the decoder succeeds, so a refused picture leaves the caller's image
 * as it was.
 */
#include "engine/platform/ImageDecoder.h"

#include <stb_image.h>  // the decoder itself is Debian's libstb

#include <climits>

namespace ink {

bool DecodeImage(std::string_view bytes, std::int64_t maxPixels, WebImage& image, std::string& why)
{
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        why = bytes.empty() ? "empty image" : "image data too large";
        return false;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &w, &h, &channels)) {
        why = std::string("not an image: ") + stbi_failure_reason();
        return false;
    }
    // The 64-bit product cannot overflow. With a limit of 1,000,000, 1000 x 1000 passes and 1001 x
    // 1000 is refused.
    if (w <= 0 || h <= 0 || static_cast<std::int64_t>(w) * h > maxPixels) {
        why = "image of " + std::to_string(w) + " x " + std::to_string(h) + " pixels exceeds the limit of " +
              std::to_string(maxPixels);
        return false;
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        why = std::string("cannot decode image: ") + stbi_failure_reason();
        return false;
    }
    image.width = w;
    image.height = h;
    // The pixels are copied because the decoder's buffer must go back through stbi_image_free.
    image.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return true;
}

}  // namespace ink
