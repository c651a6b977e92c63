// The app going to the background and coming back, as a phone does it: a phone may kill a game in
// the background without a word, so a colouring the player could save is saved on the way out.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

void GameManager::OnAppBackground()
{
    // Where the save button is within reach, its keys are stored as it stores them, without the
    // notice (nobody is looking).
    if (SM && SM->SaveButton && SM->SaveButton->activeInHierarchy()) SaveColouring();
    // The player comes back to the pause dialogue, not to a colouring already going on.
    if (SM) SM->PauseForBackground();
}

void GameManager::OnAppForeground()
{
    // The hours away are counted from the stored mark, as at a start.
    GetHeartSystemReady();
    DisplayEconomy();
}

}  // namespace game
