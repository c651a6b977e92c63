#include "server/src/Pictures.h"

#include <cstdint>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace inkserver {

std::string DefaultPicture(std::string_view playerId)
{
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (char c : playerId) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    const unsigned char ink[3] = {static_cast<unsigned char>(60 + (h & 0x7F)),
                                  static_cast<unsigned char>(60 + ((h >> 8) & 0x7F)),
                                  static_cast<unsigned char>(60 + ((h >> 16) & 0x7F))};
    constexpr int kSide = 64, kCells = 5, kMargin = 7, kCell = (kSide - 2 * kMargin) / kCells;
    std::vector<unsigned char> rgba(kSide * kSide * 4, 0);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            unsigned char* p = &rgba[(y * kSide + x) * 4];
            const int cx = (x - kMargin) / kCell, cy = (y - kMargin) / kCell;
            bool on = false;
            if (x >= kMargin && y >= kMargin && cx < kCells && cy < kCells) {
                const int col = cx < 3 ? cx : kCells - 1 - cx;  // mirrored left to right
                on = (h >> (24 + cy * 3 + col)) & 1;
            }
            p[0] = on ? ink[0] : 240;
            p[1] = on ? ink[1] : 236;
            p[2] = on ? ink[2] : 228;
            p[3] = 255;
        }
    std::string png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            static_cast<std::string*>(out)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
        },
        &png, kSide, kSide, 4, rgba.data(), kSide * 4);
    return png;
}

bool IsAcceptablePicture(std::string_view bytes, std::string* why)
{
    if (bytes.size() > kMaxPictureBytes) {
        if (why) *why = "a picture is at most " + std::to_string(kMaxPictureBytes) + " bytes";
        return false;
    }
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), static_cast<int>(bytes.size()),
                               &w, &h, &channels)) {
        if (why) *why = "not a PNG picture";
        return false;
    }
    if (w < 1 || h < 1 || w > kMaxPictureSide || h > kMaxPictureSide) {
        if (why) *why = "a picture is at most " + std::to_string(kMaxPictureSide) + " pixels a side";
        return false;
    }
    // The whole picture must decode, not only its header.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        if (why) *why = "a damaged PNG picture";
        return false;
    }
    stbi_image_free(pixels);
    return true;
}

}  // namespace inkserver
