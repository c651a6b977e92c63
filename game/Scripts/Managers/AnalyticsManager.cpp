/*
 * Passes game events by name to the platform's analytics service, and drops them when there is no
 * service.
 */
#include "game/Scripts/Managers/AnalyticsManager.h"

#include "game/Scripts/EngineTypes.h"

namespace game {

ink::Ref<AnalyticsManager> AnalyticsManager::instance;

void AnalyticsManager::Awake()
{
    if (instance && instance.get() != this) {
        scene().Destroy(gameObject());
        return;
    }
    instance = this;
    // Persistence keeps the first manager alive across scene loads, so the static reference stays
    // valid for later scenes.
    gameObject().SetPersistent(true);
}

void AnalyticsManager::LogEvent(GameEvents gameEvent)
{
    if (auto* service = Analytics()) service->SendEvent(GameEventName(gameEvent));
}

void AnalyticsManager::LogEvent(GameEvents gameEvent, const std::string& key, const std::string& value)
{
    if (auto* service = Analytics()) service->SendEvent(GameEventName(gameEvent), {{key, value}});
}

}  // namespace game
