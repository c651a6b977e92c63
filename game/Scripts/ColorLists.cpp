/*
 * Rebuilds the per-part colours and names of a saved design from two space-separated lists,
 * refusing a hex list whose length does not fit.
 */
#include "game/Scripts/ColorLists.h"

#include <algorithm>

#include "game/Scripts/Managers/Identifiers.h"

namespace game {

std::optional<std::vector<SavedPartColour>> ReadSavedColouring(std::string_view hexList,
                                                               std::string_view nameList, int partCount)
{
    // Count before splitting: a damaged value of millions of spaces is refused without a copy.
    const auto items = static_cast<std::size_t>(std::count(hexList.begin(), hexList.end(), ' ')) + 1;
    // The space after the last entry adds an empty item: "FF0B80 000000 " has two parts but three
    // items. The negative test must precede the unsigned cast.
    if (partCount < 0 || items != static_cast<std::size_t>(partCount) + 1) return std::nullopt;
    const auto hex = SplitAtSpaces(hexList);
    const std::vector<std::string> names =
        nameList.empty() ? std::vector<std::string>{} : SplitAtSpaces(nameList);
    std::vector<SavedPartColour> parts(static_cast<std::size_t>(partCount));
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (hex[i] != "000000") parts[i].colour = HexToColor32(hex[i]);
        // A short name list leaves the remaining parts unnamed.
        if (i < names.size()) parts[i].name = names[i];
    }
    return parts;
}

}  // namespace game
