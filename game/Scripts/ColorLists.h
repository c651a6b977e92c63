#pragma once
// Colour lists as the store keeps them: one entry per design part, in part order, each followed
// by one space ("FF0B80 000000 "), with a name list of the same shape ("Pink-3 none ").
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/Scripts/ColorForms.h"

namespace game {

struct SavedPartColour
{
    std::optional<Color32> colour;    // empty for "000000": the part stays uncoloured (and hidden)
    std::optional<std::string> name;  // the part's colour name, when the name list reaches it
};

// The parts of a saved colouring for a design of `partCount` parts. Empty when the hex list does
// not split into exactly partCount + 1 items: a colouring that does not fit restores nothing.
// Entries that are not hex colours read as mid grey; an empty name list names no part.
std::optional<std::vector<SavedPartColour>> ReadSavedColouring(std::string_view hexList,
                                                               std::string_view nameList, int partCount);

}  // namespace game
