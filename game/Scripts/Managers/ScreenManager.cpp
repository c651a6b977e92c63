#include "game/Scripts/Managers/ScreenManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"

namespace game {

ScreenManager::ScreenID ScreenManager::CurrentScreen = ScreenManager::ScreenID::TitleScreen;
float ScreenManager::ZoomMultiplier = 0;
bool ScreenManager::IsFreestyle = false;
bool ScreenManager::IsTutorial = false;

ScreenManager::ScreenManager() = default;
ScreenManager::ScreenManager(const ScreenManager& other) = default;
ScreenManager::~ScreenManager() = default;

void ScreenManager::StopLeaderLoad() { LeadboardLoadFailed(); }

void ScreenManager::LeadboardLoadFailed()
{
    if (LoadText) LoadText->text = "No active internet found";
}

void ScreenManager::TriggerSaveNotification()
{
    if (!SaveNotification) return;
    SaveNotification->SetActive(true);
}

}  // namespace game
