#pragma once
// Simulated ad networks: the platform service that stands in for real ad SDKs on the desktop and
// in tests. Any network name the game asks for exists; each answers loads, shows and banners as
// its AdSettings say, calls back on a network thread of its own (NetworkThread.h), and shows its
// full-screen ads, banners and the consent form as panels over the game (AdPanels.h).
//
//   ink::ads::AdSettings settings;
//   settings.lockstep = true;                          // tests: deterministic callbacks
//   settings.Override("vendor").fill = ink::ads::Fill::NoFill;
//   ink::ads::SimulatedAds ads(runtime, settings);
//   runtime.services().ads = &ads;
//
// Operations are for the main thread. The service must be destroyed before the runtime's
// dispatcher goes (the desktop runner and TestServices see to that); it joins its thread, so no
// callback runs after it is gone.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdSettings.h"

namespace ink {
class Runtime;
class SceneObject;
}  // namespace ink

namespace ink::ads {

namespace detail {
struct SimCore;
}

class SimulatedAds final : public AdServices
{
  public:
    // consentFile, when given, keeps the player's answer to the consent form between runs.
    SimulatedAds(Runtime& runtime, AdSettings settings = {}, std::filesystem::path consentFile = {});
    ~SimulatedAds() override;
    SimulatedAds(const SimulatedAds&) = delete;
    SimulatedAds& operator=(const SimulatedAds&) = delete;

    AdNetwork* Network(const std::string& name) override;
    ConsentForm& Consent() override;
    AppAdConfig AppConfig() const override { return settings().app; }

    AdSettings settings() const;
    // Takes effect from the next request, show or consent update.
    void SetSettings(AdSettings settings);

    // Waits until every callback released so far has run on the network thread (the next frame
    // hands on what they posted).
    void Settle();

    // What is on screen, for tests and scripts.
    struct ShowingAd
    {
        std::string network;
        AdFormat format = AdFormat::Interstitial;
        float countdown = 0;
        bool closable = false;
    };
    std::optional<ShowingAd> Showing() const;
    SceneObject* CloseButton() const;      // of the full-screen ad, or nullptr
    SceneObject* LearnMoreButton() const;  // of the full-screen ad, or nullptr
    // The consent form's answer buttons, or nullptr while no form is up.
    SceneObject* ConsentButton(bool consent) const;
    // Networks whose banner is drawn now, in the order they were created.
    std::vector<std::string> VisibleBanners() const;
    // Requests so far (loads of full-screen ads and banners).
    int LoadRequests(const std::string& network, AdFormat format) const;
    int ShowRequests(const std::string& network, AdFormat format) const;
    // The ad units (placements) asked for, in order.
    std::vector<std::string> RequestedAdUnits(const std::string& network, AdFormat format) const;
    // The age restriction the network was last told of.
    bool UserAgeRestricted(const std::string& network) const;

  private:
    std::shared_ptr<detail::SimCore> core_;
};

}  // namespace ink::ads
