/*
 * Decodes encoded pictures into RGBA pixels, encodes pixels as PNG, and averages a picture down to
 * a size limit. DecodeImageFile loads the whole file and passes the bytes to DecodeImageMemory,
 * which checks the size given in the header before it asks for the pixels. Decoding failures leave
 * through Fail as an exception, while the PNG writers answer by return value: false and a log line
 * from WritePng, an empty vector from EncodePng.
 */
#include "engine/core/Image.h"

#include <stb_image.h>  // the decoder itself is Debian's libstb
#include <stb_image_write.h>

#include <algorithm>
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

// stb_image keeps only the reason of its latest failure, so ask right after the call that failed.
// A null reason becomes a fixed text, since a std::string cannot be built from null.
std::string StbReason()
{
    const char* why = stbi_failure_reason();
    return why ? why : "unknown format";
}

}  // namespace

PixelData DecodeImageMemory(std::span<const uint8_t> bytes, const std::string& sourceName, int64_t maxPixels)
{
    if (bytes.empty()) Fail(sourceName, "no data");
    // stb_image takes the length as an int; a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) Fail(sourceName, "too much data");
    const int length = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels))
        Fail(sourceName, "not an image (" + StbReason() + ")");
    // Multiplied in 64 bits, because two valid int sides such as 65536 x 65536 overflow an int.
    // With the default limit 4096 x 4096 still passes and 4097 x 4096 is refused.
    if (w <= 0 || h <= 0 || int64_t(w) * int64_t(h) > maxPixels)
        Fail(sourceName, std::to_string(w) + " x " + std::to_string(h) +
                             " pixels is more than the limit of " + std::to_string(maxPixels));
    // The final 4 asks for RGBA whatever the file stores; channels receives the file's own count
    // and says nothing about the layout of data.
    unsigned char* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
    if (!data) Fail(sourceName, StbReason());
    PixelData out;
    out.width = w;
    out.height = h;
    // Copied into the vector because the decoder's buffer has to go back through stbi_image_free.
    out.rgba.assign(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return out;
}

PixelData DecodeImageFile(const std::string& path, int64_t maxPixels)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail(path, "cannot read the file");
    // An empty file gives an empty vector, which DecodeImageMemory then reports as "no data".
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) Fail(path, "cannot read the file");
    return DecodeImageMemory(bytes, path, maxPixels);
}

bool WritePng(const std::string& path, const PixelData& pixels)
{
    // The encoder reads width * height * 4 bytes without knowing the vector's size, so a shorter
    // buffer is turned away here. A longer one is accepted and its tail ignored.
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

std::vector<uint8_t> EncodePng(const PixelData& pixels)
{
    std::vector<uint8_t> out;
    if (pixels.width <= 0 || pixels.height <= 0 ||
        pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
        return out;
    // Receives the PNG in one or more pieces, in order. It captures nothing, so that it converts
    // to the plain function pointer stb wants; the vector arrives through context.
    auto append = [](void* context, void* data, int size) {
        auto& bytes = *static_cast<std::vector<uint8_t>*>(context);
        const auto* from = static_cast<const uint8_t*>(data);
        bytes.insert(bytes.end(), from, from + size);
    };
    // A failed encode drops what was already appended, so callers get a whole PNG or nothing.
    if (!stbi_write_png_to_func(append, &out, pixels.width, pixels.height, 4, pixels.rgba.data(),
                                pixels.width * 4))
        out.clear();
    return out;
}

PixelData ShrinkToFit(const PixelData& pixels, int maxWidth, int maxHeight)
{
    if (pixels.width <= 0 || pixels.height <= 0 || maxWidth <= 0 || maxHeight <= 0) return pixels;
    if (pixels.width <= maxWidth && pixels.height <= maxHeight) return pixels;
    // The tighter side decides: 400 x 200 into 100 x 100 gives min(0.25, 0.5) = 0.25, so 100 x 50.
    const double scale = std::min(double(maxWidth) / pixels.width, double(maxHeight) / pixels.height);
    PixelData out;
    // Truncation can reach zero on thin pictures: 1000 x 2 into 100 x 100 scales the height to
    // 0.2, which is kept at 1.
    out.width = std::max(1, int(pixels.width * scale));
    out.height = std::max(1, int(pixels.height * scale));
    out.rgba.resize(std::size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y) {
        // Output row y covers source rows y0 up to but not including y1. Going from 5 rows to 2
        // gives 0..2 and 2..5, so neighbouring blocks meet without gap or overlap. At least one
        // row is kept, so n below is never zero.
        const int y0 = int(int64_t(y) * pixels.height / out.height);
        const int y1 = std::max(y0 + 1, int(int64_t(y + 1) * pixels.height / out.height));
        for (int x = 0; x < out.width; ++x) {
            const int x0 = int(int64_t(x) * pixels.width / out.width);
            const int x1 = std::max(x0 + 1, int(int64_t(x + 1) * pixels.width / out.width));
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = &pixels.rgba[(std::size_t(sy) * pixels.width + sx) * 4];
                    for (int c = 0; c < 4; ++c) sum[c] += p[c];
                }
            const uint32_t n = uint32_t((y1 - y0) * (x1 - x0));
            uint8_t* q = &out.rgba[(std::size_t(y) * out.width + x) * 4];
            // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 9 / 4 = 2, where
            // plain division gives 1.
            for (int c = 0; c < 4; ++c) q[c] = uint8_t((sum[c] + n / 2) / n);
        }
    }
    return out;
}

}  // namespace ink
