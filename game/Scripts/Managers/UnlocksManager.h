#pragma once
// The unlock store of the freestyle designs: a design is unlocked when the int stored under its
// tattoo key ("C4 T1") holds 1. Unlocks are permanent until the whole store is reset.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/Scripts/Managers/CategoryManager.h"

namespace game {

class UnlocksManager final : public ink::Component
{
    INK_COMPONENT(UnlocksManager)
  public:
    // The designs every player may colour in freestyle from the first start on.
    static constexpr std::array<const char*, 20> kStarterTattoos = {
        "C1 T0", "C2 T3", "C4 T0", "C4 T1", "C5 T0", "C5 T3", "C6 T3", "C6 T0", "C8 T0", "C6 T2",
        "C8 T1", "C9 T1", "C1 T2", "C2 T0", "C2 T2", "C2 T1", "C3 T0", "C3 T1", "C3 T2", "C6 T1",
    };

    // Stores 1 under every starter design that does not hold it yet. The game runs it at every
    // start, so a fresh player, or one whose store lost a key, always has designs to colour.
    void StarterTattoos();
    bool IsUnlocked(const std::string& ID) const;
    void UnlockTattoo(const std::string& ID);
    // The next design still locked, walking categories 1..10 and their designs 0..3; nothing when
    // all 40 are unlocked.
    std::optional<std::string> NextLockedTattoo() const;
    // A freestyle category (by its position in the category list) is open once the total of stars
    // reaches what it asks for; a position the list does not cover stays closed.
    static bool IsCategoryOpen(int position, int totalStars, const std::vector<int>& starsToUnlock);
};

}  // namespace game
