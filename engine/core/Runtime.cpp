#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"

namespace ink {
namespace {
// Live runtimes in creation order; the current one is the newest. Runtimes may end in any order.
std::vector<Runtime*>& LiveRuntimes()
{
    // Built on first use, so it exists even for a runtime created during static initialisation.
    static std::vector<Runtime*> live;
    return live;
}
}  // namespace

Runtime::Runtime(Vec2 screenSize)
    : routines_(std::make_unique<RoutineScheduler>(time_)),
      tweens_(std::make_unique<TweenEngine>(&time_)),
      screenSize_(screenSize)
{
    LiveRuntimes().push_back(this);
    scene_ = std::make_unique<Scene>(*this);
    RegisterCoreQueries();
}

void Runtime::RegisterCoreQueries()
{
    queries_.Register("app", [this](const std::string&) -> std::optional<std::string> {
        return lifecycle_.inBackground() ? "background" : "foreground";
    });
}

Runtime::~Runtime()
{
    scene_->DestroyAll();
    routines_->Clear();
    tweens_->Clear();
    scene_.reset();
    // The stages point into the systems; the systems go the last made first (a later one may use
    // an earlier one, never the other way).
    stages_ = {};
    while (!systems_.empty()) systems_.pop_back();
    auto& live = LiveRuntimes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Runtime* Runtime::Current()
{
    auto& live = LiveRuntimes();
    return live.empty() ? nullptr : live.back();
}

float Runtime::CanvasScale() const
{
    // The smaller ratio keeps the whole canvas on screen: 540 x 1920 gives min(0.5, 1) = 0.5.
    return std::min(screenSize_.x / kCanvasReference.x, screenSize_.y / kCanvasReference.y);
}

Vec2 Runtime::CanvasExtent() const
{
    const float s = CanvasScale();
    if (!(s > 0)) return kCanvasReference;
    // A hair over the reference from rounding the screen's pixels is no room at all.
    auto whole = [](float v, float ref) { return v < ref + 0.01f ? ref : v; };
    return {whole(screenSize_.x / s, kCanvasReference.x), whole(screenSize_.y / s, kCanvasReference.y)};
}

void Runtime::LayOutInterface()
{
    RunStage(Stage::Layout, 0);
}

Vec2 Runtime::CanvasToScreen(Vec2 c) const
{
    float s = CanvasScale();
    // The y sign flips: on a 1080 x 1920 screen, canvas (100, 200) lands at (640, 760).
    return {screenSize_.x / 2 + c.x * s, screenSize_.y / 2 - c.y * s};
}

Vec2 Runtime::ScreenToCanvas(Vec2 p) const
{
    float s = CanvasScale();
    return {(p.x - screenSize_.x / 2) / s, (screenSize_.y / 2 - p.y) / s};
}

void* Runtime::FindSystem(std::type_index type) const
{
    for (const auto& [t, system] : systems_)
        if (t == type) return system.get();
    return nullptr;
}

void Runtime::AddSystem(std::type_index type, std::shared_ptr<void> system)
{
    if (FindSystem(type))
        throw std::logic_error(std::string("the runtime has a ") + type.name() + " already");
    systems_.emplace_back(type, std::move(system));
}

void Runtime::RunStage(Stage stage, float dt)
{
    if (const StageWork& work = stages_[std::size_t(stage)]) work(dt);
}

void Runtime::RunPhysics(float dt)
{
    physicsAccumulator_ += dt;
    // A long frame runs several steps; cap them so a stall does not snowball.
    int steps = 0;
    while (physicsAccumulator_ >= FrameTime::kFixedDeltaTime - 1e-6f && steps < 8) {
        physicsAccumulator_ -= FrameTime::kFixedDeltaTime;
        RunStage(Stage::Physics, FrameTime::kFixedDeltaTime);
        ++time_.physicsStepCount;
        routines_->OnPhysicsStep();
        ++steps;
    }
    if (steps == 8) physicsAccumulator_ = 0;
}

void Runtime::RequestFrameCapture(std::function<void(const PixelData&)> done)
{
    if (done) captureRequests_.push_back(std::move(done));
}

std::optional<PixelData> Runtime::DrawFrameNow()
{
    if (!frameDrawer_) return std::nullopt;
    return frameDrawer_();
}

void Runtime::DeliverFrameCapture(const PixelData& frame)
{
    if (captureRequests_.empty()) return;
    // One copy is shared by all callbacks, since they run later, when the caller's buffer may be
    // gone.
    auto picture = std::make_shared<const PixelData>(frame);
    for (auto& done : captureRequests_)
        dispatcher_.Post([done = std::move(done), picture] { done(*picture); });
    captureRequests_.clear();
}

std::shared_ptr<Runtime::FrameHook> Runtime::AddFrameHook(FrameHook hook)
{
    auto handle = std::make_shared<FrameHook>(std::move(hook));
    // Stored as a weak pointer, so the returned handle alone keeps the hook alive.
    frameHooks_.push_back(handle);
    return handle;
}

void Runtime::RunFrameHooks()
{
    // A hook may add hooks, or drop its own or another's handle, while the hooks run: walk a copy
    // and skip any whose handle has gone by the time its turn comes.
    frameHooks_.erase(std::remove_if(frameHooks_.begin(), frameHooks_.end(),
                                     [](const std::weak_ptr<FrameHook>& w) { return w.expired(); }),
                      frameHooks_.end());
    const auto hooks = frameHooks_;
    for (const auto& weak : hooks)
        if (auto hook = weak.lock()) Guarded("frame hook", [&] { (*hook)(time_); });
}

void Runtime::Step(float dt)
{
    if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;  // a clock glitch must not run time backwards
    time_.deltaTime = dt;
    time_.time += dt;
    time_.unscaledTime += dt;
    ++time_.frameCount;

    LayOutInterface();
    RunStage(Stage::Input, dt);
    RunStage(Stage::PointerEvents, dt);
    RunPhysics(dt);
    scene_->RunStartAndUpdate();
    routines_->Tick();
    tweens_->Tick(dt);
    scene_->RunLateUpdate();
    RunFrameHooks();
    dispatcher_.RunPending();
    scene_->EndOfFrame();
    LayOutInterface();
}

}  // namespace ink
