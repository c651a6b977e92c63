#pragma once
// Design categories. The value is also the position of the category's record in the catalogue.
#include <cstdint>

namespace game {

struct CategoryManager
{
    enum class CategoryID : int32_t {
        Animals = 0,
        Birds = 1,
        Butterflies = 2,
        Fantasy = 3,
        Flowers = 4,
        Hearts = 5,
        Mandala = 6,
        Marine = 7,
        Skulls = 8,
        Tribal = 9,
        None = 10,
    };
};

using CategoryID = CategoryManager::CategoryID;
inline constexpr int kCategoryCount = 10;
inline constexpr int kDesignsPerCategory = 4;

}  // namespace game
