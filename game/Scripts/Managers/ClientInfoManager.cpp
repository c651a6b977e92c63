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
    // A second finger on a tile while a client is being opened is not a second choice, and
    // spends no second heart.
    if (refSM->CalledLevelSelect) return;
    GameManager& gm = *GameManager::instance;
    if (gm.GetHearts() == 0) {
        gm.ShowToastMessage("You don't have enough tickets!");
        return;
    }
    gm.UseHeart();
    refSM->OnLevelSelect(static_cast<int>(MyClientID), static_cast<int>(MyCategoryID), MyIndex,
                         ShowTransistion, MyLevel, IsReferenceMode, MyTattooIndex);
}

}  // namespace game
