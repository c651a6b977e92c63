// The screen side of the leaderboard and the saving notices.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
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
    SaveNotification->SetActive(true);
    SaveProgress->fillAmount = 0;
    SaveText->text = "Saving...";
    StopRoutine("SaveNotificationAnimation");  // a second save starts the bar again
    StartRoutine("SaveNotificationAnimation", SaveNotificationAnimation());
}

ink::Routine ScreenManager::SaveNotificationAnimation()
{
    for (int i = 0; i < 50; ++i) {
        co_await ink::WaitSeconds(0.01f);
        SaveProgress->fillAmount += 0.02f;
    }
    SaveText->text = "Save Successful";
    co_await ink::WaitSeconds(0.5f);
    // The save hid the ink machine; it comes back where it is still in use.
    const bool colouring =
        CurrentScreen == ScreenID::ColoringScreen || CurrentScreen == ScreenID::FreestyleColorScreen;
    if (GameManager::CurrentColoringMode == GameManager::ColorMode::InkMachine && colouring && InkMachine)
        InkMachine->SetActive(true);
    SaveNotification->SetActive(false);
}

}  // namespace game
