// Placement and colouring controls. So far only the two dialogues the back key closes.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using ID = ScreenManager::ScreenID;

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
