// Placement and colouring controls. So far the two dialogues the back key closes, and the calls
// the gestures make into the placement check.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using ID = ScreenManager::ScreenID;

// The placement check itself comes with the placement screen; until then the gestures' restarts
// and pauses of it are counted.
void ScreenManager::ResetChecker()
{
    ++ResetCheckerCalls;
}

void ScreenManager::CancelResetChecker()
{
    ++CancelResetCheckerCalls;
}

void ScreenManager::CloseValidPositionDialogue()
{
    CurrentScreen = ID::TattooSelectionScreen;
    IsNotValidPosition->SetActive(false);
}

void ScreenManager::OnCompleteColorDialogueClose()
{
    CurrentScreen = ID::ColoringScreen;
    CompleteColorDialogue->SetActive(false);
}

}  // namespace game
