/*
 * Wraps the platform's consent form for the ads start-up. The answer is posted to the main thread,
 * where an error is shown in the popup before the caller's callback runs. A platform without a
 * form gives an error, no permission and an unknown status.
 */
#include "game/Scripts/Ads/GoogleMobileAdsConsentController.h"

#include "engine/ads/AdNetwork.h"
#include "engine/core/Runtime.h"
#include "engine/ui/TextLabel.h"

namespace game {
namespace {

ink::ads::ConsentForm* Form(ink::Runtime& rt)
{
    ink::ads::AdServices* ads = rt.services().ads;
    return ads ? &ads->Consent() : nullptr;
}

}  // namespace

void GoogleMobileAdsConsentController::GatherConsent(
    std::function<void(std::optional<std::string>)> onComplete)
{
    ink::Dispatcher* dispatcher = &runtime().dispatcher();
    std::shared_ptr<ink::Lifetime> life = GetLifetime();
    // The answer comes on the consent form's thread; everything it leads to runs on the main one.
    auto done = [dispatcher, life, this, onComplete](std::optional<std::string> error) {
        dispatcher->Post([life, this, onComplete, error] {
            // The component may be destroyed between the post and this call, so this test must
            // come before any use of this. In that case onComplete is not called.
            if (!life->alive) return;
            if (error) ShowError(*error);
            if (onComplete) onComplete(error);
        });
    };
    ink::ads::ConsentForm* form = Form(runtime());
    if (!form) {
        // Uses the same posted path as a real answer, so the caller needs no separate handling.
        done(std::string("this platform has no consent form"));
        return;
    }
    form->Gather(done);
}

bool GoogleMobileAdsConsentController::CanRequestAds() const
{
    ink::ads::ConsentForm* form = Form(runtime());
    return form && form->CanRequestAds();
}

std::string GoogleMobileAdsConsentController::ConsentStatusName() const
{
    ink::ads::ConsentForm* form = Form(runtime());
    return ink::ads::ConsentStatusName(form ? form->status() : ink::ads::ConsentStatus::Unknown);
}

void GoogleMobileAdsConsentController::ShowError(const std::string& error)
{
    // Text and popup are each optional; an unassigned one is skipped.
    if (_errorText) _errorText->text = error;
    if (_errorPopup) _errorPopup->SetActive(true);
}

}  // namespace game
