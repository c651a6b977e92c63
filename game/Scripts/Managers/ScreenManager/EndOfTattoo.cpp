// The end of a tattoo. So far the two steps back the back key takes: rework from the preview, and
// cancelling the replay confirmation.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace game {

using ID = ScreenManager::ScreenID;

void ScreenManager::OnReworkTattoo()
{
    CurrentScreen = ID::ColoringScreen;
    if (IsTutorial)
        HideBanner();
    else
        ShowBanner();
    ClickSound();
    if (!IsFreestyle) {
        if (GM->InAreaCollider) GM->InAreaCollider->gameObject().SetActive(false);
        if (DescriptionDialogue) DescriptionDialogue->gameObject().SetActive(true);
    }
    ColorPallete->SetActive(true);
    DoneButton2->SetActive(true);
    if (StarsHolder)
        for (ink::SceneObject* child : StarsHolder->gameObject().children()) child->SetActive(false);
}

void ScreenManager::OnResetCancel()
{
    ClickSound();
    CurrentScreen = ID::PauseScreen;
    ResetDialogue->SetActive(false);
}

}  // namespace game
