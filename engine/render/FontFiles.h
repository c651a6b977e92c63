#pragma once
// The font files text is drawn with: the bytes of the two faces (TrueType), from the content pack.
// Kept for as long as any font opened from them.
#include <cstdint>
#include <memory>
#include <vector>

namespace ink {

struct FontFiles
{
    std::shared_ptr<const std::vector<uint8_t>> regular, bold;
};

// The faces of every text cache made without its own, from now on (fonts already opened stay).
void SetDefaultFonts(FontFiles files);
FontFiles DefaultFonts();

}  // namespace ink
