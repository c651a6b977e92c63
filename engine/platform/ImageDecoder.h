#pragma once
// Decodes PNG, JPEG, GIF, BMP and the other formats stb_image reads into RGBA.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/platform/WebClient.h"

namespace ink {

// Fills `image`, or returns false with `why`. The size is read from the header first, so a picture
// over `maxPixels` is refused before any pixel memory is taken.
bool DecodeImage(std::string_view bytes, std::int64_t maxPixels, WebImage& image, std::string& why);

}  // namespace ink
