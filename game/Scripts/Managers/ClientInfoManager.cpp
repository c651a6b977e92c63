#include "game/Scripts/Managers/ClientInfoManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

ClientInfoManager::ClientInfoManager() = default;
ClientInfoManager::ClientInfoManager(const ClientInfoManager& other) = default;
ClientInfoManager::~ClientInfoManager() = default;

void ClientInfoManager::OnLevelSelect(bool ShowTransistion)
{
    refSM->OnLevelSelect(*this, ShowTransistion);
}

}  // namespace game
