#pragma once
// Runs the real game scene headless with a memory preference store (or one the test gives), an
// analytics sink and a manual clock, and drives it through the real input path.
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/ads/SimulatedAds.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Clock.h"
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

    static ink::DateTime StartTime() { return ink::DateTime::Utc(2025, 1, 1, 12); }

    // Installs more platform services (or replaces the harness's) before the scene loads; runs
    // again for each Restart with the new runtime.
    using Setup = std::function<void(ink::Runtime&)>;
    static constexpr const char* kGuestId = "0b6e2f7c-3d4a-4c1e-9f2b-7a8d5e6c1b3a";

    // A returning guest, unless the run says it is the first start: a store without an identity
    // gets a guest identity first, so the title opens without the login overlay, one without
    // "ClientIndicator" has seen the first start's pointer and rate prompt. Unless the run says
    // otherwise, a store without "Tutorial" has completed the tutorial; `tutorial` then sets the
    // tutorial flag as if the tutorial were running, without its lessons.
    explicit GameHarness(const game::SceneContent& content, bool tutorial = false,
                         ink::Vec2 screen = ink::Runtime::kCanvasReference,
                         ink::PreferenceStore* store = nullptr);
    // A run whose ad networks behave as `ads` says (lockstep, every request filled at once by
    // default), on `prefs` when given.
    struct Run
    {
        ink::PreferenceStore* prefs = nullptr;  // null: the harness's own store
        ink::ads::AdSettings ads = LockstepAds();
        bool tutorial = false;
        ink::Vec2 screen = ink::Runtime::kCanvasReference;
        Setup setup;              // more services, installed before each scene load
        bool firstStart = false;  // the store is left as it is: no identity, no first-start marks
        // A store without "Tutorial" gets "IsComplete" (the title opens); false leaves it as it
        // is, so that a store without it runs the tutorial from its first lesson.
        bool tutorialCompleted = true;
    };
    GameHarness(const game::SceneContent& content, Run run);
    // A first start on the harness's own empty store with the given services. A template, so that
    // a braced list such as {.ads = ...} can only mean a Run (clang would try it as a Setup too).
    template <typename F, typename = std::enable_if_t<std::is_invocable_v<F&, ink::Runtime&>>>
    GameHarness(const game::SceneContent& content, F setup)
        : GameHarness(content, Run{.setup = Setup(std::move(setup)), .firstStart = true})
    {
    }
    // A first start of the game, tutorial and all, on `store` (the harness's own empty one when
    // null).
    struct FirstStart
    {
    };
    GameHarness(const game::SceneContent& content, FirstStart, ink::PreferenceStore* store = nullptr);
    ~GameHarness();
    static ink::ads::AdSettings LockstepAds();

    // Ends this run and starts the game again on the same store and clock, as a player
    // closing and reopening it would.
    void Restart();

    ink::Runtime& rt() { return *runtime_; }
    ink::Scene& scene() { return runtime_->scene(); }
    game::GameManager& gm();
    game::ScreenManager& sm();
    // The memory store (unused when the test gave its own store).
    ink::MemoryPreferenceStore& prefs() { return prefs_; }
    ink::PreferenceStore& store() { return *store_; }
    ink::ManualClock& clock() { return clock_; }
    ink::MemoryAnalytics& analytics() { return analytics_; }
    ink::ads::SimulatedAds& ads() { return *ads_; }

    void Step(int frames = 1);
    void Advance(float seconds);
    // A finger down and up at a world point (converted through the main camera), one frame apart.
    void TapWorld(ink::Vec2 world, int fingerId = 0);
    void PressWorld(ink::Vec2 world, int fingerId = 0);
    void Release(int fingerId = 0);
    // Single fingers at screen pixels; each takes effect at the next Step.
    void FingerDown(int fingerId, ink::Vec2 screen);
    void FingerMove(int fingerId, ink::Vec2 screen);
    void FingerUp(int fingerId, ink::Vec2 screen);
    ink::Vec2 ScreenOf(ink::Vec2 world);
    // One finger from one world point to another in `steps` frames, then lifted.
    void DragWorld(ink::Vec2 from, ink::Vec2 to, int steps = 20);
    // A press and release on an interface element's centre.
    void TapUI(ink::SceneObject& element);
    // One finger from `from` to `to` (screen pixels) over `frames` frames, then lifted.
    void Swipe(ink::Vec2 from, ink::Vec2 to, int frames = 8);
    void BackKey();
    // Reloads the scene the way the game does (at the end of a frame) and runs its first frame.
    void Reload();

    // The clientele button's way into the client list, without the transition.
    void OpenClientList();
    // Taps the tile of client `level` (1-based) on the open client list, turning to its page.
    void ChooseClient(int level);
    // Opens client `level` through the client list and reads the request: its design lies on the
    // body part, ready to be placed.
    void OpenPlacement(int level);
    // The same, then confirms the placement and reads the colour request.
    void OpenClient(int level);
    ink::Vec2 PartCentre(int partIndex);
    // A world point where the hit test picks part `partIndex` (inside it and inside no smaller
    // tagged part); throws when the part has no such point.
    ink::Vec2 PointOnPart(int partIndex);
    // Taps the part through the real input path.
    void TapPart(int partIndex) { TapWorld(PointOnPart(partIndex)); }

  private:
    void Start();
    void Stop();

    ink::MemoryPreferenceStore prefs_;
    ink::PreferenceStore* store_ = &prefs_;
    ink::ManualClock clock_{StartTime()};
    bool tutorial_ = false;
    bool tutorialCompleted_ = true;
    ink::Vec2 screen_;
    ink::ads::AdSettings adSettings_;
    Setup setup_;
    ink::MemoryAnalytics analytics_;
    std::unique_ptr<ink::Runtime> runtime_;
    std::unique_ptr<ink::ads::SimulatedAds> ads_;
    std::shared_ptr<const game::SceneContent> content_;
};

}  // namespace gametest
