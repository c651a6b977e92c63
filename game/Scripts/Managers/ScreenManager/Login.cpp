// The screen side of the leaderboard and the saving notices.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

void ScreenManager::StopLeaderLoad()
{
    LeadboardLoadFailed();
}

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
