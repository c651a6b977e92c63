#include "engine/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Guard.h"
#include "engine/core/Routine.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Image.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/ScreenAnchor.h"
#include "engine/ui/Visibility.h"

namespace ink {
namespace {
// Live runtimes in creation order; the current one is the newest. Runtimes may end in any order.
std::vector<Runtime*>& LiveRuntimes()
{
    static std::vector<Runtime*> live;
    return live;
}
}  // namespace

Runtime::Runtime(Vec2 screenSize)
    : routines_(std::make_unique<RoutineScheduler>(time_)),
      tweens_(std::make_unique<TweenEngine>(&time_)),
      input_(std::make_unique<Input>()),
      physics_(std::make_unique<PhysicsWorld>()),
      layout_(std::make_unique<ScreenLayout>()),
      screenSize_(screenSize)
{
    LiveRuntimes().push_back(this);
    pointer_ = std::make_unique<PointerSystem>(*this);
    scene_ = std::make_unique<Scene>(*this);
    RegisterEngineQueries();
}

void Runtime::RegisterEngineQueries()
{
    // Asked through whatever services are installed at the time of asking.
    queries_.Register("pref", [this](const std::string& key) -> std::optional<std::string> {
        if (!services_.prefs) throw std::runtime_error("no preference store is installed");
        auto value = services_.prefs->Read(key);
        if (!value) return std::nullopt;
        return StoredValueText(*value);
    });
    queries_.Register("app", [this](const std::string&) -> std::optional<std::string> {
        return lifecycle_.inBackground() ? "background" : "foreground";
    });
    queries_.Register("event", [this](const std::string& name) -> std::optional<std::string> {
        if (!services_.analytics) throw std::runtime_error("no analytics service is installed");
        int sent = services_.analytics->SentCount(name);
        if (sent == 0) return std::nullopt;
        return std::to_string(sent);
    });
    RegisterVisibilityQueries(*this);
}

Runtime::~Runtime()
{
    scene_->DestroyAll();
    routines_->Clear();
    tweens_->Clear();
    scene_.reset();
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
    layout_->Apply(*this);
}

void Runtime::InvalidateInterfaceLayout()
{
    layout_->Invalidate();
}

Vec2 Runtime::CanvasToScreen(Vec2 c) const
{
    float s = CanvasScale();
    return {screenSize_.x / 2 + c.x * s, screenSize_.y / 2 - c.y * s};
}

Vec2 Runtime::ScreenToCanvas(Vec2 p) const
{
    float s = CanvasScale();
    return {(p.x - screenSize_.x / 2) / s, (screenSize_.y / 2 - p.y) / s};
}

void Runtime::RunPhysics(float dt)
{
    physicsAccumulator_ += dt;
    // A long frame runs several steps; cap them so a stall does not snowball.
    int steps = 0;
    while (physicsAccumulator_ >= FrameTime::kFixedDeltaTime - 1e-6f && steps < 8) {
        physicsAccumulator_ -= FrameTime::kFixedDeltaTime;
        physics_->Step(FrameTime::kFixedDeltaTime);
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
    auto picture = std::make_shared<const PixelData>(frame);
    for (auto& done : captureRequests_)
        dispatcher_.Post([done = std::move(done), picture] { done(*picture); });
    captureRequests_.clear();
}

std::shared_ptr<Runtime::FrameHook> Runtime::AddFrameHook(FrameHook hook)
{
    auto handle = std::make_shared<FrameHook>(std::move(hook));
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
    input_->BeginFrame();
    pointer_->Process();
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
