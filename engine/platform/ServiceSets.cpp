/*
 * Builds the desktop and test service sets and hands a runtime raw, non-owning pointers to their
 * members. Each constructor first creates its members in declaration order, then Install publishes
 * them in the runtime's Services, and PauseInBackground ties the audio device to the app
 * lifecycle. Each destructor calls Uninstall before its members are destroyed, so a living runtime
 * is not left pointing at dead services. The small helpers turn options, environment and defaults
 * into the settings those members take.
 */
#include "engine/platform/ServiceSets.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/platform/AchievementsOverlay.h"
#include "engine/platform/LeaderboardOverlay.h"

namespace ink {
namespace {

template <class T>
T* Pointer(T& member)
{
    return &member;
}
// Overload resolution prefers this more specialised template for a unique_ptr, so Install can
// treat a set that owns its clock or audio through a pointer and one that holds it by value alike.
template <class T>
T* Pointer(std::unique_ptr<T>& member)
{
    return member.get();
}

template <class Set>
void Install(Services& s, Set& set)
{
    s.prefs = &set.prefs;
    s.web = &set.web;
    s.clock = Pointer(set.clock);
    s.analytics = &set.analytics;
    s.gameServices = &set.gameServices;
    s.platform = &set.platform;
    s.socialSignIn = &set.socialSignIn;
    s.ads = &set.ads;
    s.audio = Pointer(set.audio);
    s.album = &set.album;
}

std::unique_ptr<Clock> MakeClock(const std::optional<DateTime>& fixedStart)
{
    if (fixedStart) return std::make_unique<ManualClock>(*fixedStart);
    return std::make_unique<SystemClock>();
}

// The desktop runner keeps services alive until after its runtime; only a runtime that is still
// alive (the current one) and still points at this set is touched.
template <class Set>
void Uninstall(Runtime& runtime, Set& set)
{
    // The address comparison must come first: it does not touch the runtime, and short-circuiting
    // keeps services() from being called on one that is gone. The prefs comparison then recognises
    // a set installed later, whose pointers must stay.
    if (Runtime::Current() != &runtime || runtime.services().prefs != &set.prefs) return;
    Services& s = runtime.services();
    s.prefs = nullptr;
    s.web = nullptr;
    s.clock = nullptr;
    s.analytics = nullptr;
    s.gameServices = nullptr;
    s.platform = nullptr;
    s.socialSignIn = nullptr;
    s.audio = nullptr;
    s.ads = nullptr;
    s.album = nullptr;
}

// The lambdas capture the device by reference, so it has to outlive the handlers. Both sets
// declare pauseAudio_ after audio, which releases their hold on the handlers first.
std::shared_ptr<AppLifecycle::Handlers> PauseInBackground(Runtime& runtime, AudioDevice& audio)
{
    return runtime.lifecycle().Listen({.background = [&audio] { audio.SetPaused(true); },
                                       .foreground = [&audio] { audio.SetPaused(false); }});
}

ads::AdSettings LockstepAds()
{
    ads::AdSettings settings;
    settings.lockstep = true;
    return settings;
}

}  // namespace

namespace {

// Screenshots go beside the saved data unless the settings name another folder.
DesktopPlatform::Settings ScreenshotsIn(DesktopPlatform::Settings settings,
                                        const std::filesystem::path& folder)
{
    // Each folder is defaulted on its own: settings that name only a screenshot folder still get
    // the data folder as their share folder.
    if (settings.screenshotFolder.empty()) settings.screenshotFolder = folder;
    if (settings.shareFolder.empty()) settings.shareFolder = folder;
    return settings;
}

// The kill test's pause inside each gallery picture's write (tests/game/reliability).
int GalleryWritePause()
{
    const char* v = std::getenv("INK_GALLERY_WRITE_PAUSE_MS");
    // Unset or empty gives 0, and so does text without a leading number; otherwise the value is
    // clamped, so "250" gives 250, "-5" gives 0 and "99999" gives 10000.
    return v && *v ? std::clamp(std::atoi(v), 0, 10000) : 0;
}

}  // namespace

// The clock has to be the first member built because analytics and gameServices receive a
// reference to it. Installing waits for the body, so if a member throws, such as a trace file that
// cannot be opened, Services never points at a half-built set. A fixed clockStart also switches
// the web client and the album to lockstep.
DesktopServices::DesktopServices(Runtime& runtime, Options options)
    : clock(MakeClock(options.clockStart)),
      prefs(SqlitePreferenceStore::FileIn(options.dataFolder)),
      storeTrace(options.storeTrace.empty() ? nullptr
                                            : std::make_unique<PreferenceTraceFile>(options.storeTrace)),
      web(runtime.dispatcher(), CurlWebClient::Settings{.lockstep = options.clockStart.has_value(),
                                                        .offline = options.offline,
                                                        .trustedCertificates = options.trustedCertificates}),
      analytics(FileAnalytics::FileIn(options.dataFolder), *clock),
      gameServices(LocalGameServices::FileIn(options.dataFolder), runtime.dispatcher(), *clock,
                   options.gameServices),
      platform(ScreenshotsIn(options.platform, options.dataFolder)),
      socialSignIn(runtime.dispatcher(), options.socialSignIn),
      audio(options.silentAudio ? std::make_unique<SilentAudioDevice>()
                                : OpenAudioDevice(options.audioSampleRate)),
      ads(runtime, options.ads, options.dataFolder / "ads-consent.txt"),
      album(PictureAlbum::Settings{.folder = options.dataFolder / "gallery",
                                   .pauseInWriteMs = GalleryWritePause(),
                                   .lockstep = options.clockStart.has_value()}),
      runtime_(runtime)
{
    // Without a trace path this passes null, which means nobody is told of commits.
    prefs.SetObserver(storeTrace.get());
    Install(runtime_.services(), *this);
    DrawAchievementsPanels(runtime_, gameServices);
    DrawLeaderboardPanels(runtime_, gameServices);
    pauseAudio_ = PauseInBackground(runtime_, *audio);
}

DesktopServices::~DesktopServices()
{
    // storeTrace is declared after prefs and so destroyed before it; detaching it here keeps the
    // store from calling a dead observer during teardown.
    prefs.SetObserver(nullptr);
    Uninstall(runtime_, *this);
}

ads::AdSettings DesktopAdSettings(bool headless)
{
    ads::AdSettings settings;
    settings.defaults.loadDelay = 0.5f;
    settings.consent = headless ? ads::ConsentMode::NotRequired : ads::ConsentMode::Ask;
    settings.lockstep = headless;
    return settings;
}

std::filesystem::path DesktopServices::DefaultDataFolder()
{
    char* path = SDL_GetPrefPath("InkParlour", "InkParlour");  // the desktop runner's folder too
    if (!path) return std::filesystem::path("data");
    // SDL allocates the returned string and leaves freeing it to the caller, so it is copied into
    // the path before SDL_free.
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

// As in the desktop set, the clock is declared ahead of gameServices, which takes a reference to
// it. The platform keeps its default settings, whose empty screenshot folder means pictures are
// recorded but not written.
TestServices::TestServices(Runtime& runtime, DateTime start)
    : clock(start),
      web(runtime.dispatcher()),
      gameServices(":memory:", runtime.dispatcher(), clock, LocalGameServices::Settings{.signedIn = true}),
      socialSignIn(runtime.dispatcher()),
      ads(runtime, LockstepAds()),
      runtime_(runtime)
{
    Install(runtime_.services(), *this);
    pauseAudio_ = PauseInBackground(runtime_, audio);
}

TestServices::~TestServices()
{
    Uninstall(runtime_, *this);
}

}  // namespace ink
