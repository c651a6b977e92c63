// A saved colouring as the store holds it: the hex list on the first line of the input, the name
// list after it, read for a design that fits the list and for the tutorial's 38-part design.
#include <algorithm>

#include "fuzz/FuzzCheck.h"
#include "game/Scripts/ColorLists.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string_view text = fuzz::Text(data, size);
    std::size_t nl = text.find('\n');
    std::string_view hex = text.substr(0, nl);
    std::string_view names = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
    const int fitting = static_cast<int>(std::count(hex.begin(), hex.end(), ' '));
    for (int parts : {fitting, 38, 0}) {
        auto read = game::ReadSavedColouring(hex, names, parts);
        FUZZ_CHECK(read.has_value() == (parts == fitting));
        if (!read) continue;
        FUZZ_CHECK(static_cast<int>(read->size()) == parts);
        for (const game::SavedPartColour& p : *read) {
            if (p.colour) {
                FUZZ_CHECK(p.colour->a == 255);
                std::string back = game::ColorToHex(*p.colour);
                FUZZ_CHECK(back.size() == 6 && game::HexToColor32(back) == *p.colour);
            }
            if (p.name) {
                FUZZ_CHECK(p.name->find(' ') == std::string::npos);
                (void)game::MajorShadeFromName(game::FamilyOfColorName(*p.name));
            }
        }
    }
    return 0;
}
