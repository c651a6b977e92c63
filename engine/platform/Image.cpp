/*
 * Turns encoded pictures into RGBA pixels and writes pixels as PNG. DecodeImageFile loads the
 * whole file and passes it to DecodeImageMemory, which checks the size from the header before
 * decoding. Decoding failures throw through Fail, while WritePng logs and returns false.
 */
#include "engine/platform/Image.h"

#include <stb_image.h>  // the decoder itself is Debian's libstb
#include <stb_image_write.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace ink {
namespace {

[[noreturn]] void Fail(const std::string& source, const std::string& reason)
{
    throw ImageDecodeError("cannot decode image " + source + ": " + reason);
}

std::string StbReason()
{
    // The reason can be null, and building a std::string from null is undefined.
    const char* why = stbi_failure_reason();
    return why ? why : "unknown format";
}

}  // namespace

PixelData DecodeImageMemory(std::span<const uint8_t> bytes, const std::string& sourceName, int64_t maxPixels)
{
    if (bytes.empty()) Fail(sourceName, "no data");
    // stb_image takes the length as an int.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) Fail(sourceName, "too much data");
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        Fail(sourceName, "not an image (" + StbReason() + ")");
    // The product is formed in 64 bits, since two ints can overflow 32. By default 4096 x 4096
    // just passes, while 5000 x 4000, 20,000,000 pixels, is refused.
    if (w <= 0 || h <= 0 || int64_t(w) * int64_t(h) > maxPixels)
        Fail(sourceName, std::to_string(w) + " x " + std::to_string(h) +
                             " pixels is more than the limit of " + std::to_string(maxPixels));
    // The 4 asks for RGBA whatever the file holds; channels still receives the file's own count.
    unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) Fail(sourceName, StbReason());
    PixelData out;
    out.width = w;
    out.height = h;
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return out;
}

PixelData DecodeImageFile(const std::string& path, int64_t maxPixels)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot read the file");
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) Fail(path, "cannot read the file");
    return DecodeImageMemory(bytes, path, maxPixels);
}

bool WritePng(const std::string& path, const PixelData& pixels)
{
    // The encoder reads width * height * 4 bytes, so a shorter buffer would be read past its end.
    // Extra bytes are ignored.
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

}  // namespace ink
