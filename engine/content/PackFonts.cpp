/*
 * Loads the two font faces from the pack, each in its own try, so one that fails leaves the other
 * usable.
 */
#include "engine/content/PackFonts.h"

#include <memory>
#include <utility>
#include <vector>

namespace ink {

FontFiles ReadPackFonts(const ContentPack& pack, std::string* failure)
{
    FontFiles fonts;
    for (auto [face, entry] : {std::pair{&fonts.regular, kRegularFontEntry}, {&fonts.bold, kBoldFontEntry}}) {
        try {
            *face = std::make_shared<const std::vector<uint8_t>>(pack.Read(entry));
        } catch (const ContentError& e) {
            // Only an empty string is filled, which keeps the first reason.
            if (failure && failure->empty()) *failure = e.what();
        }
    }
    return fonts;
}

}  // namespace ink
