#include "game/Scripts/Managers/ClientInfoManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

ClientInfoManager::ClientInfoManager() = default;
ClientInfoManager::ClientInfoManager(const ClientInfoManager& other) = default;
ClientInfoManager::~ClientInfoManager() = default;

void ClientInfoManager::OnLevelSelect(bool ShowTransistion)
{
    GameManager& gm = *GameManager::instance;
    if (gm.LevelStartUnderWay()) return;
    if (gm.GetHearts() == 0) {
        gm.ShowToastMessage("You don't have enough tickets!");
        return;
    }
    gm.UseHeart();
    gm.MarkLevelStart();
    refSM->OnLevelSelect(*this, ShowTransistion);
}

}  // namespace game
