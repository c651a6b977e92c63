#pragma once
// The runtime steps frames. One frame: input and pointer events, physics steps at a fixed 0.02 s,
// Start and Update, routines, tweens, LateUpdate, the main-thread dispatcher, end-of-frame
// destruction and scene reload. Drawing is done by whoever owns the window, after Step.
//
// The runtime is the bottom of the engine and knows nothing above it. Input, pointer events and
// physics are systems of the layers above: each lives in the runtime under its own type, made on
// first use by its own `Of(runtime)` (Input::Of, PointerSystem::Of, PhysicsWorld::Of), which also
// gives the runtime the part of a frame that system does (SetStage).
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/AppLifecycle.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/Image.h"  // PixelData
#include "engine/core/Math.h"
#include "engine/core/NamedValues.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/core/Time.h"

namespace ink {

class RoutineScheduler;
class TweenEngine;

class Runtime
{
  public:
    // The interface canvas is laid out at this reference size and scaled to the screen.
    static constexpr Vec2 kCanvasReference{1080, 1920};

    explicit Runtime(Vec2 screenSize = kCanvasReference);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently created runtime that is still alive (game code's statics reach it here).
    static Runtime* Current();

    Scene& scene() { return *scene_; }
    const FrameTime& time() const { return time_; }
    Dispatcher& dispatcher() { return dispatcher_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenEngine& tweens() { return *tweens_; }
    Services& services() { return services_; }
    // The app going to the background and back, and memory running short. Whoever steps the
    // runtime steps no frame while it is in the background.
    AppLifecycle& lifecycle() { return lifecycle_; }
    // Named values that input scripts can check (see NamedValues.h). The runtime answers "app"
    // ("background" or "foreground"); the layers above register theirs (a runner: the stored
    // values, the events sent, what the screen shows).
    NamedValues& queries() { return queries_; }
    const NamedValues& queries() const { return queries_; }

    // Screen in pixels (origin top-left, y down).
    Vec2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vec2 size) { screenSize_ = size; }
    // Dots per inch of the screen as the platform reports it; 0 when it does not know (desktops
    // often cannot say), so a caller dividing by it must check.
    float screenDpi() const { return screenDpi_; }
    void SetScreenDpi(float dpi) { screenDpi_ = dpi; }
    // Canvas units per screen pixel are 1 / CanvasScale(); canvas origin is its centre, y up. The
    // reference canvas is matched to the screen's width or to its height, whichever keeps all of it
    // on the screen, and centred: a taller screen shows more canvas above and below it, a wider one
    // either side (the interface's layout, set as the Layout stage, says what goes in that room).
    float CanvasScale() const;
    // The whole screen in canvas units: the reference size or more, never less, in each direction.
    Vec2 CanvasExtent() const;
    // Runs the Layout stage: the interface laid out for the current screen size. Step does it
    // before and after the frame's work, and a scene load before its creation hooks; the layout
    // is cheap when nothing changed.
    void LayOutInterface();
    Vec2 CanvasToScreen(Vec2 canvas) const;
    Vec2 ScreenToCanvas(Vec2 screen) const;

    void Step(float dt);

    // The systems of the layers above, one of each type, owned by the runtime: made by their own
    // Of(runtime) on first use and gone after the scene, the last made first.
    template <class T>
    T* FindSystem() const
    {
        return static_cast<T*>(FindSystem(std::type_index(typeid(T))));
    }
    // Takes `system` in; throws std::logic_error when one of its type is there already.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system)
    {
        T& added = *system;
        AddSystem(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(system)));
        return added;
    }

    // The parts of a frame that systems above the core do, in the order Step runs them, before
    // Start and Update: Layout (the interface laid out for the screen; again at the end of the
    // frame, and when a scene is built: LayOutInterface), Input (the touches and keys queued since
    // the last frame become this frame's), PointerEvents (presses, clicks and drags go to their
    // targets), Physics (once per fixed physics step). Each is given a length of time: the frame's,
    // the fixed step's for Physics, 0 for Layout. One piece of work a stage; setting it again
    // replaces it. A stage nobody set does nothing (a runtime that never took input, had a collider
    // or an anchored element).
    enum class Stage { Layout, Input, PointerEvents, Physics, Count };
    using StageWork = std::function<void(float dt)>;
    void SetStage(Stage stage, StageWork work) { stages_[std::size_t(stage)] = std::move(work); }

    // Work that keeps time with the game rather than with a component (simulated platform services
    // release their callbacks here). Runs once per frame after LateUpdate and before the dispatcher,
    // on the main thread, for as long as the returned handle is kept.
    using FrameHook = std::function<void(const FrameTime&)>;
    [[nodiscard]] std::shared_ptr<FrameHook> AddFrameHook(FrameHook hook);

    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Pictures of the frame as the player sees it. A game asks during a step; whoever draws the
    // frames (the desktop runner, a test) draws that step's frame, reads it back before showing it
    // and hands it to DeliverFrameCapture, which answers every waiting request through the
    // dispatcher at the next step (on the main thread). Where nothing draws nothing answers, so a
    // caller that waits for the picture gives up after a while.
    void RequestFrameCapture(std::function<void(const PixelData&)> done);
    bool frameCaptureRequested() const { return !captureRequests_.empty(); }
    void DeliverFrameCapture(const PixelData& frame);
    // A picture of the scene as it stands now, in the middle of a step, drawn whole and read back
    // without being shown: for keeping a moment that the rest of the step changes. Whoever draws
    // the frames installs the drawer (the desktop runner); empty where nothing draws.
    using FrameDrawer = std::function<std::optional<PixelData>()>;
    void SetFrameDrawer(FrameDrawer drawer) { frameDrawer_ = std::move(drawer); }
    std::optional<PixelData> DrawFrameNow();

  private:
    void RunStage(Stage stage, float dt);
    void RunPhysics(float dt);
    void RunFrameHooks();
    void RegisterCoreQueries();
    void* FindSystem(std::type_index type) const;
    void AddSystem(std::type_index type, std::shared_ptr<void> system);

    std::unique_ptr<Scene> scene_;
    FrameTime time_;
    float physicsAccumulator_ = 0;
    Dispatcher dispatcher_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenEngine> tweens_;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> systems_;  // in the order made
    std::array<StageWork, std::size_t(Stage::Count)> stages_;
    Services services_;
    AppLifecycle lifecycle_;
    NamedValues queries_;
    std::vector<std::weak_ptr<FrameHook>> frameHooks_;
    Vec2 screenSize_;
    float screenDpi_ = 0;
    bool quitRequested_ = false;
    std::vector<std::function<void(const PixelData&)>> captureRequests_;
    FrameDrawer frameDrawer_;
};

}  // namespace ink
