/*
 * Reads and writes design unlocks straight in the preference store, keeping no copy, so each query
 * sees the latest write. Category opening is separate and depends only on the star totals passed
 * in.
 */
#include "game/Scripts/Managers/UnlocksManager.h"

#include "game/Scripts/EngineTypes.h"

namespace game {

void UnlocksManager::StarterTattoos()
{
    for (const char* key : kStarterTattoos)
        if (!IsUnlocked(key)) Prefs().SetInt(key, 1);
}

bool UnlocksManager::IsUnlocked(const std::string& ID) const
{
    return Prefs().GetInt(ID) == 1;
}

void UnlocksManager::UnlockTattoo(const std::string& ID)
{
    ink::Log::Info("Unlocked :" + ID);
    Prefs().SetInt(ID, 1);
}

std::optional<std::string> UnlocksManager::NextLockedTattoo() const
{
    // The category is the outer loop. With just the starter designs unlocked, "C1 T0" is passed
    // over and "C1 T1" is returned.
    for (int category = 1; category <= kCategoryCount; ++category)
        for (int design = 0; design < kDesignsPerCategory; ++design) {
            std::string key = "C" + std::to_string(category) + " T" + std::to_string(design);
            if (!IsUnlocked(key)) return key;
        }
    return std::nullopt;
}

bool UnlocksManager::IsCategoryOpen(int position, int totalStars, const std::vector<int>& starsToUnlock)
{
    if (position < 0 || position >= static_cast<int>(starsToUnlock.size())) return false;
    return totalStars >= starsToUnlock[position];
}

}  // namespace game
