#pragma once
// One design category as authored in the catalogue: its name and the pictures of its designs.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/Scripts/Managers/CategoryManager.h"

namespace ink {
class VectorImage;
}

namespace game {

struct TattooManager {
    CategoryID MyCategoryID = CategoryID::None;
    std::string CategoryName;
    std::vector<ink::Ref<ink::VectorImage>> CategoryTattoos;  // indexed by design index
};

}  // namespace game
