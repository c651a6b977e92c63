/*
 * Registers named queries on a runtime and starts its screen layout. The handlers look their
 * service up at each call, so this may run before the services are installed, as it does in the
 * desktop runner.
 */
#include "engine/app/ComposeRuntime.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/Visibility.h"

namespace ink {

void ComposeRuntime(Runtime& runtime)
{
    Runtime* rt = &runtime;
    runtime.queries().Register("pref", [rt](const std::string& key) -> std::optional<std::string> {
        // A missing service throws, while a missing key gives an empty result, so a script can
        // tell the two apart.
        PreferenceStore* prefs = rt->services().prefs;
        if (!prefs) throw std::runtime_error("no preference store is installed");
        auto value = prefs->Read(key);
        if (!value) return std::nullopt;
        return StoredValueText(*value);
    });
    runtime.queries().Register("event", [rt](const std::string& name) -> std::optional<std::string> {
        AnalyticsService* analytics = rt->services().analytics;
        if (!analytics) throw std::runtime_error("no analytics service is installed");
        int sent = analytics->SentCount(name);
        // Zero becomes "absent" rather than "0"; three sends give "3".
        if (sent == 0) return std::nullopt;
        return std::to_string(sent);
    });
    RegisterVisibilityQueries(runtime);
    ScreenLayout::Of(runtime);
}

}  // namespace ink
