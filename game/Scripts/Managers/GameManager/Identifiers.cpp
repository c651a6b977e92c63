// Converters between the catalogue's enumerations and their text codes.
#include "game/Scripts/Managers/Identifiers.h"

#include "game/Scripts/Managers/GameManager.h"

namespace game {

int GameManager::FindCategory(const std::string& cid) const
{
    return CategoryFromCode(cid);
}

int GameManager::GetIndex(int Category) const
{
    // The declared CategoryID values are 0..10 in order, so the position equals the value.
    return (Category >= 0 && Category <= kCategoryNone) ? Category : -1;
}

int GameManager::FindClientIndex() const
{
    for (std::size_t i = 0; i < Levels.size(); ++i)
        if (static_cast<int>(Levels[i].MyID) == CurrentClientID) return static_cast<int>(i);
    return -1;
}

std::optional<std::string> GameManager::ConvertClientID() const
{
    return ClientCode(SelectedClient);
}

int GameManager::ConvertStringToClientID(const std::string& client) const
{
    return ClientFromCode(client);
}

std::optional<std::string> GameManager::ConvertCategoryIDToString() const
{
    return CategoryCode(SelectedCategory);
}

int GameManager::ConvertStringToCategoryID(const std::string& Category) const
{
    return CategoryFromCode(Category);
}

}  // namespace game
