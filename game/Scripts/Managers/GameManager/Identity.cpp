// The login overlay's buttons: the social sign-in and the guest login.
#include "engine/platform/SocialSignIn.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

void GameManager::OnFacebookLogin()
{
    if (SoundM) SoundM->PlayButtonClick();
    // The overlay closes once the player is signed in; a failure says so and leaves it open for
    // the guest button.
    ink::Ref<GameManager> self = this;
    FBManager->OnFBLogin([self](const ink::SocialSignInResult& result) {
        if (!self) return;
        switch (result.outcome) {
            case ink::SocialSignInResult::Outcome::SignedIn:
                if (self->AM) self->AM->LogEvent(GameEvents::FacebookLogin);
                self->SM->FacebookLoggedIn();
                break;
            case ink::SocialSignInResult::Outcome::Failed:
                self->ShowToastMessage("Facebook login failed");
                break;
            case ink::SocialSignInResult::Outcome::Cancelled:
                break;
        }
    });
}

void GameManager::OnGuestLogin()
{
    if (SoundM) SoundM->PlayButtonClick();
    if (AM) AM->LogEvent(GameEvents::GuestLogin);
}

}  // namespace game
