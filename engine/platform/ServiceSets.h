#pragma once
// Ready-made sets of platform services, installed into a runtime's Services on construction and
// removed on destruction when that runtime is still the current one. A set may outlive its runtime
// (the desktop runner keeps services until after the runtime is gone): nothing reaches the runtime
// after that.
//
//   ink::Runtime runtime;
//   ink::DesktopServices::Options options;
//   options.dataFolder = dataDirArgument.empty() ? ink::DesktopServices::DefaultDataFolder() :
//   dataDirArgument; ink::DesktopServices services(runtime, options);
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/ads/SimulatedAds.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/AppLifecycle.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Clock.h"
#include "engine/platform/CurlWebClient.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/PictureAlbum.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceTrace.h"
#include "engine/platform/ScriptedWebClient.h"
#include "engine/platform/SocialSignIn.h"
#include "engine/platform/SqlitePreferenceStore.h"

namespace ink {

class Runtime;

// The desktop's simulated ad networks: answers take half a second; a window asks for consent, a
// headless run needs none and runs the networks' callbacks in lockstep with its frames.
ads::AdSettings DesktopAdSettings(bool headless);

// The real services: files in the user data folder, the network, the system clock.
class DesktopServices
{
  public:
    struct Options
    {
        std::filesystem::path dataFolder;
        DesktopPlatform::Settings platform;
        LocalGameServices::Settings gameServices{.signedIn = true};
        StandInSocialSignIn::Settings socialSignIn;
        bool silentAudio = false;  // headless runs keep time without a sound card
        // The sound card's rate: the rate the game's clips are recorded at spares converting each.
        int audioSampleRate = 44100;
        // The simulated ad networks; the consent answer is kept in the data folder.
        ads::AdSettings ads = DesktopAdSettings(false);
        // A fixed start instead of the system clock: the clock is a ManualClock that stands still
        // until its owner moves it (the desktop runner moves it with the frames), and its random
        // numbers come from a fixed seed, so a scripted run replays exactly.
        // With clockStart the web client runs in lockstep too (see CurlWebClient): each reply
        // reaches the game on a frame that does not depend on the network's speed.
        std::optional<DateTime> clockStart;
        bool offline = false;              // every web request fails with "offline"
        std::filesystem::path storeTrace;  // when set, every commit of the store is traced here
        // Certificates that https peers are checked against (a PEM file), where the platform has
        // no store that libcurl finds by itself; empty: the system's store.
        std::string trustedCertificates;
    };
    DesktopServices(Runtime& runtime, Options options);
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // SDL's preference path for the game (created when missing); "./data" when SDL has none.
    static std::filesystem::path DefaultDataFolder();

    std::unique_ptr<Clock> clock;  // a SystemClock, or a ManualClock with Options::clockStart
    SqlitePreferenceStore prefs;
    std::unique_ptr<PreferenceTraceFile> storeTrace;  // with Options::storeTrace
    CurlWebClient web;
    FileAnalytics analytics;
    LocalGameServices gameServices;
    DesktopPlatform platform;
    StandInSocialSignIn socialSignIn;
    std::unique_ptr<AudioDevice> audio;
    ads::SimulatedAds ads;
    PictureAlbum album;  // the data folder's "gallery" folder

  private:
    Runtime& runtime_;
    std::shared_ptr<AppLifecycle::Handlers> pauseAudio_;  // in the background, the sound holds
};

// In-memory services for tests: nothing touches the disk or the network; time stands still until
// the test moves it.
class TestServices
{
  public:
    explicit TestServices(Runtime& runtime, DateTime start = DateTime::Utc(2025, 1, 1, 12));
    ~TestServices();
    TestServices(const TestServices&) = delete;
    TestServices& operator=(const TestServices&) = delete;

    ManualClock clock;
    MemoryPreferenceStore prefs;
    ScriptedWebClient web;
    MemoryAnalytics analytics;
    LocalGameServices gameServices;
    RecordingPlatform platform;
    StandInSocialSignIn socialSignIn;
    SilentAudioDevice audio;
    // Every request fills at once; callbacks run in lockstep with the frames. Tests change the
    // behaviour with ads.SetSettings.
    ads::SimulatedAds ads;
    PictureAlbum album{PictureAlbum::Settings{}};  // in memory

  private:
    Runtime& runtime_;
    std::shared_ptr<AppLifecycle::Handlers> pauseAudio_;
};

}  // namespace ink
