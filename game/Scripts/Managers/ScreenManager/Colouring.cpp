// Placement and colouring controls. So far the two dialogues the back key closes, the calls the
// gestures make into the placement check, and the ink machine's turn.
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

void ScreenManager::OnInkMachineRotation()
{
    LogEvent(GameEvents::InkRotate);
    // The machine and its mode button turn together between their two angles.
    float machineAngle = -45, buttonAngle = 0;
    if (IsFacingDown) {
        IsFacingDown = false;
        machineAngle = -135;
        buttonAngle = -90;
    } else {
        IsFacingDown = true;
    }
    auto& tweens = runtime().tweens();
    if (InkMachineTouch) tweens.Rotate(InkMachineTouch->gameObject(), buttonAngle, kInkMachineTurnSeconds);
    tweens.Rotate(*InkMachine, machineAngle, kInkMachineTurnSeconds);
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
