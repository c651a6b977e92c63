#pragma once
// The ad manager on its own: a scene with just the manager and its consent controller, a memory
// store (or a store shared between runs, for restarts) and simulated networks in lockstep.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/ads/SimulatedAds.h"
#include "engine/core/Scene.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/Scene/AdsBuilder.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/Ads/GoogleMobileAdsConsentController.h"
#include "tests/support/TestRuntime.h"

namespace gametest {

inline ink::ads::AdSettings AdWords(const std::string& words)
{
    ink::ads::AdSettings s;
    s.lockstep = true;
    std::string why = ink::ads::ApplyAdSettings(words, s);
    EXPECT_EQ(why, "") << words;
    return s;
}

class AdsRun
{
  public:
    using Configure = std::function<void(game::AdsManager&)>;

    explicit AdsRun(const std::string& words = "", Configure configure = {},
                    ink::PreferenceStore* store = nullptr)
        : AdsRun(AdWords(words), std::move(configure), store)
    {
    }
    AdsRun(ink::ads::AdSettings settings, Configure configure = {}, ink::PreferenceStore* store = nullptr)
    {
        game::AdsManager::ResetStatics();
        t.runtime().services().prefs = store ? store : &prefs;
        ads = std::make_unique<ink::ads::SimulatedAds>(t.runtime(), std::move(settings));
        t.runtime().services().ads = ads.get();
        t.scene().SetBuilder([configure](ink::Scene& s) {
            game::AdsManager& manager = game::BuildAdsManager(s);
            if (configure) configure(manager);
        });
        t.scene().Load();
        t.Frame();
    }
    ~AdsRun()
    {
        t.scene().DestroyAll();
        ads.reset();
        game::AdsManager::ResetStatics();
    }

    game::AdsManager& manager() { return *game::AdsManager::instance; }
    ink::PreferenceStore& store() { return *t.runtime().services().prefs; }
    void Advance(double seconds) { t.AdvanceTime(seconds); }
    // Lets a showing full-screen ad run out, then closes it through the input path.
    void WatchAndClose(double seconds)
    {
        t.AdvanceTime(seconds);
        CloseAd();
    }
    void CloseAd()
    {
        ASSERT_NE(ads->CloseButton(), nullptr) << "no ad on screen to close";
        t.Tap(*ads->CloseButton());
        t.AdvanceFrames(2);
    }

    inktest::TestRuntime t;
    ink::MemoryPreferenceStore prefs;
    std::unique_ptr<ink::ads::SimulatedAds> ads;
};

}  // namespace gametest
