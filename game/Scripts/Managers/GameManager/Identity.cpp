// The login overlay's buttons: the Facebook button and the guest login.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

void GameManager::OnFacebookLogin()
{
    // There is no Facebook sign-in in this game: the button only closes the overlay, so the player
    // goes on as before (the overlay comes back at the next start while no identity is stored).
    if (SoundM) SoundM->PlayButtonClick();
    SM->FacebookLoggedIn();
}

void GameManager::OnGuestLogin()
{
    if (SoundM) SoundM->PlayButtonClick();
    if (AM) AM->LogEvent(GameEvents::GuestLogin);
}

}  // namespace game
