#include "engine/platform/ServiceSets.h"

#include <SDL.h>

#include "engine/core/Runtime.h"

namespace ink {
namespace {

template <class T>
T* Pointer(T& member)
{
    return &member;
}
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
    s.audio = Pointer(set.audio);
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
    if (Runtime::Current() != &runtime || runtime.services().prefs != &set.prefs) return;
    Services& s = runtime.services();
    s.prefs = nullptr;
    s.web = nullptr;
    s.clock = nullptr;
    s.analytics = nullptr;
    s.gameServices = nullptr;
    s.platform = nullptr;
    s.audio = nullptr;
}

}  // namespace

DesktopServices::DesktopServices(Runtime& runtime, Options options)
    : clock(MakeClock(options.clockStart)),
      prefs(SqlitePreferenceStore::FileIn(options.dataFolder)),
      web(runtime.dispatcher()),
      analytics(FileAnalytics::FileIn(options.dataFolder), *clock),
      gameServices(LocalGameServices::FileIn(options.dataFolder), runtime.dispatcher(), *clock,
                   options.gameServices),
      platform(options.platform),
      audio(options.silentAudio ? std::make_unique<SilentAudioDevice>() : OpenAudioDevice()),
      runtime_(runtime)
{
    Install(runtime_.services(), *this);
}

DesktopServices::~DesktopServices()
{
    Uninstall(runtime_, *this);
}

std::filesystem::path DesktopServices::DefaultDataFolder()
{
    char* path = SDL_GetPrefPath("InkParlour", "InkParlour");  // the desktop runner's folder too
    if (!path) return std::filesystem::path("data");
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

TestServices::TestServices(Runtime& runtime, DateTime start)
    : clock(start),
      web(runtime.dispatcher()),
      gameServices(":memory:", runtime.dispatcher(), clock, LocalGameServices::Settings{.signedIn = true}),
      runtime_(runtime)
{
    Install(runtime_.services(), *this);
}

TestServices::~TestServices()
{
    Uninstall(runtime_, *this);
}

}  // namespace ink
