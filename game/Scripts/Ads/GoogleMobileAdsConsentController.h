#pragma once
// The consent controller: asks the platform's consent form whether ads may be requested, showing
// the form when the privacy rules need an answer, and reports back on the main thread.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/TextLabel.h"

namespace game {

class GoogleMobileAdsConsentController final : public ink::Component
{
    INK_COMPONENT(GoogleMobileAdsConsentController)
  public:
    // Scene-configured. The privacy button belongs to a settings screen that offers the form
    // again; the error popup shows why consent could not be gathered.
    ink::Ref<ink::SceneObject> _privacyButton;
    ink::Ref<ink::SceneObject> _errorPopup;
    ink::Ref<ink::TextLabel> _errorText;
    std::vector<std::string> TestDeviceIds;

    // Updates the consent information, shows the form if one is required and not yet answered,
    // then calls onComplete once, on the main thread, with an error text or none.
    void GatherConsent(std::function<void(std::optional<std::string> error)> onComplete);
    // The consent state allows ad requests (false on a platform without a consent form).
    bool CanRequestAds() const;
    // The consent status by name, for the log.
    std::string ConsentStatusName() const;

  private:
    void ShowError(const std::string& error);
};

}  // namespace game
