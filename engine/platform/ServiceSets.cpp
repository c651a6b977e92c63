#include "engine/platform/ServiceSets.h"

#include <SDL.h>

#include "engine/core/Runtime.h"

namespace ink {
namespace {

template <class Set>
void Install(Services& s, Set& set)
{
    s.prefs = &set.prefs;
    s.web = &set.web;
    s.clock = &set.clock;
    s.analytics = &set.analytics;
    s.gameServices = &set.gameServices;
    s.platform = &set.platform;
}

void Uninstall(Services& s)
{
    s.prefs = nullptr;
    s.web = nullptr;
    s.clock = nullptr;
    s.analytics = nullptr;
    s.gameServices = nullptr;
    s.platform = nullptr;
}

}  // namespace

DesktopServices::DesktopServices(Runtime& runtime, Options options)
    : prefs(SqlitePreferenceStore::FileIn(options.dataFolder)),
      web(runtime.dispatcher()),
      analytics(FileAnalytics::FileIn(options.dataFolder), clock),
      gameServices(LocalGameServices::FileIn(options.dataFolder), runtime.dispatcher(), clock,
                   options.gameServices),
      platform(options.platform),
      runtime_(runtime)
{
    Install(runtime_.services(), *this);
}

DesktopServices::~DesktopServices()
{
    Uninstall(runtime_.services());
}

std::filesystem::path DesktopServices::DefaultDataFolder()
{
    char* path = SDL_GetPrefPath("inkparlour", "inkparlour");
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
    Uninstall(runtime_.services());
}

}  // namespace ink
