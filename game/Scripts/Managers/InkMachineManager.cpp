#include "game/Scripts/Managers/InkMachineManager.h"

#include "game/Scripts/Managers/GameManager.h"

namespace game {

void InkMachineManager::InkColor()
{
    InkGaugeColor = GameManager::CurrColor;
}

}  // namespace game
