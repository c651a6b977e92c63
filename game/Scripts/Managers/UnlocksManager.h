#pragma once
// The unlock store of freestyle designs: a design is unlocked when its tattoo key is stored.
#include <string>

#include "engine/core/Component.h"

namespace game {

class UnlocksManager final : public ink::Component
{
    INK_COMPONENT(UnlocksManager)
  public:
    bool IsUnlocked(const std::string& tattooKey) const;
};

}  // namespace game
