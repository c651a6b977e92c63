#pragma once
// One design category as authored in the catalogue: its name and the pictures of its designs.
#include <memory>
#include <string>
#include <vector>

#include "game/Scripts/Managers/CategoryManager.h"

namespace ink {
struct VectorArt;
}

namespace game {

struct TattooManager
{
    CategoryID MyCategoryID = CategoryID::None;
    std::string CategoryName;
    std::vector<std::shared_ptr<const ink::VectorArt>> CategoryTattoos;  // by design index
};

}  // namespace game
