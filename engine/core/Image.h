#pragma once
// Pictures as pixels: decoding (PNG, JPEG, BMP, GIF, TGA ... through stb_image) and writing PNGs
// (stb_image_write). The one wrapper of those libraries: textures, downloaded pictures and
// screenshots all come through here.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace ink {

// Every decoding failure, with one shape of message:
//   "cannot decode image SOURCE: REASON"
// where REASON is "no data", "too much data", "cannot read the file", "not an image (...)",
// "W x H pixels is more than the limit of N" or the decoder's own reason.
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

// A picture larger than maxPixels is refused from its header, before any pixel memory is taken
// (downloaded pictures are outside input).
inline constexpr int64_t kMaxImagePixels = 4096 * 4096;
PixelData DecodeImageFile(const std::string& path, int64_t maxPixels = kMaxImagePixels);
PixelData DecodeImageMemory(std::span<const uint8_t> bytes, const std::string& sourceName = "memory",
                            int64_t maxPixels = kMaxImagePixels);
// Writes a PNG; returns false (and logs) when the file cannot be written.
bool WritePng(const std::string& path, const PixelData& pixels);
// The PNG file's bytes; empty for an empty picture.
std::vector<uint8_t> EncodePng(const PixelData& pixels);
// The picture shrunk (each output pixel the average of the block it covers) to fit within
// maxWidth x maxHeight, proportions kept; a picture that fits already comes back as it is.
PixelData ShrinkToFit(const PixelData& pixels, int maxWidth, int maxHeight);

}  // namespace ink
