#pragma once
// Sends the game's analytics events, by name, to the platform's analytics service. One manager
// lives for the whole run: a second one, brought by a scene reload, removes itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Managers/GameEvents.h"

namespace game {

class AnalyticsManager final : public ink::Component
{
    INK_COMPONENT(AnalyticsManager)
  public:
    static ink::Ref<AnalyticsManager> instance;

    void Awake() override;
    void Init() {}
    void LogEvent(GameEvents gameEvent);
    void LogEvent(GameEvents gameEvent, const std::string& key, const std::string& value);
};

// The achievement hook: its call points are in place, and reporting does nothing in this game.
class AchievementManager final : public ink::Component
{
    INK_COMPONENT(AchievementManager)
  public:
    void Start() override {}
    void SignIn() {}
    void ReportAchievement(const std::string& achievementID)
    {
        ReportedAchievements.push_back(achievementID);
    }
    // What was reported this scene, for the diagnostic panel and tests; nothing is sent anywhere.
    std::vector<std::string> ReportedAchievements;
};

}  // namespace game
