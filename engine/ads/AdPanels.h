#pragma once
// What the simulated ad networks put on screen, drawn with the interface widgets on canvases of
// their own above the game's, and pressed through the normal input path:
// - a full-screen ad: a countdown and a close button (a rewarded video can be closed at once but
//   earns its reward only when the countdown has run out; an interstitial's close button works
//   once its countdown is over), and a "learn more" button that counts as a click;
// - the consent form, with its two answers;
// - a banner strip at the bottom of the screen.
// The panels survive scene reloads, as an ad's own window would, and take the back key while up.
#include <functional>
#include <string>

#include "engine/ads/AdNetwork.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace ink {
class Scene;
}  // namespace ink

namespace ink::ads {

// Canvas sort orders: banners under full-screen ads, the consent form on top.
inline constexpr int kBannerSortOrder = 900;
inline constexpr int kFullScreenAdSortOrder = 1000;
inline constexpr int kConsentSortOrder = 1100;

class FullScreenAdPanel final : public Component
{
    INK_COMPONENT(FullScreenAdPanel)
  public:
    float countdown = 5;    // seconds left
    bool rewarded = false;  // closable at once; the countdown leads to the reward
    std::function<void()> onCountdownEnd;
    std::function<void(bool watchedToEnd)> onClose;
    std::function<void()> onClick;
    Ref<TextLabel> countdownLabel;
    Ref<Button> closeButton;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool watchedToEnd() const { return watched_; }
    bool closable() const { return rewarded || watched_; }
    // The close button (and the back key): ends the ad when it may be closed.
    void Close();
    void Click();

  private:
    void Refresh();
    bool watched_ = false;
    bool closed_ = false;
    bool holdsBackKey_ = false;
};

class ConsentFormPanel final : public Component
{
    INK_COMPONENT(ConsentFormPanel)
  public:
    std::function<void(bool consented)> onAnswer;
    Ref<SceneObject> consentButton, declineButton;

    void Awake() override;
    void OnDestroy() override;
    void Answer(bool consented);

  private:
    bool answered_ = false;
    bool holdsBackKey_ = false;
};

// Builders. Each makes a persistent root object with a canvas of its own.
FullScreenAdPanel& BuildFullScreenAdPanel(Scene& scene, const std::string& network, AdFormat format,
                                          float countdown);
ConsentFormPanel& BuildConsentFormPanel(Scene& scene);
// A banner of `size` (density-independent pixels) at `position`, inactive until shown.
SceneObject& BuildBannerStrip(Scene& scene, const std::string& network, BannerSize size,
                              BannerPosition position);

}  // namespace ink::ads
