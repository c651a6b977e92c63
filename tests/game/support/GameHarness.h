#pragma once
// Runs the real game scene headless with a memory preference store and analytics sink, and
// drives it through the real input path.
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/Scene/SceneContent.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"

namespace gametest {

// Puts the game's shared statics back to how a fresh run starts.
void ResetGameStatics();

class GameHarness
{
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit GameHarness(const game::SceneContent& content, bool tutorial = false,
                         ink::Vec2 screen = ink::Runtime::kCanvasReference);
    ~GameHarness();

    ink::Runtime& rt() { return *runtime_; }
    ink::Scene& scene() { return runtime_->scene(); }
    game::GameManager& gm();
    game::ScreenManager& sm();
    ink::MemoryPreferenceStore& prefs() { return prefs_; }
    ink::MemoryAnalytics& analytics() { return analytics_; }

    void Step(int frames = 1);
    void Advance(float seconds);
    // A finger down and up at a world point (converted through the main camera), one frame apart.
    void TapWorld(ink::Vec2 world, int fingerId = 0);
    void PressWorld(ink::Vec2 world, int fingerId = 0);
    void Release(int fingerId = 0);
    // A press and release on an interface element's centre.
    void TapUI(ink::SceneObject& element);

    // The clientele button's way into the client list, without the transition.
    void OpenClientList();
    // Taps the tile of client `level` (1-based) on the open client list, turning to its page.
    void ChooseClient(int level);
    // Opens client `level` through the client list, reads the request, confirms the placement and
    // reads the colour request.
    void OpenClient(int level);
    ink::Vec2 PartCentre(int partIndex);
    // A world point where the hit test picks part `partIndex` (inside it and inside no smaller
    // tagged part); throws when the part has no such point.
    ink::Vec2 PointOnPart(int partIndex);
    // Taps the part through the real input path.
    void TapPart(int partIndex) { TapWorld(PointOnPart(partIndex)); }

  private:
    ink::MemoryPreferenceStore prefs_;
    ink::MemoryAnalytics analytics_;
    std::unique_ptr<ink::Runtime> runtime_;
    std::shared_ptr<const game::SceneContent> content_;
};

}  // namespace gametest
