#include "game/Scripts/Managers/UnlocksManager.h"

#include "game/Scripts/EngineTypes.h"

namespace game {

bool UnlocksManager::IsUnlocked(const std::string& tattooKey) const
{
    return Prefs().HasKey(tattooKey);
}

}  // namespace game
