#pragma once
// Tweens: move, scale and rotate a scene object, tween a value, or call something later.
//
//   runtime.tweens().Move(obj, {1, 2, 0}, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::PingPong)
//       .SetId("refbutton").SetDelay(0.2f).OnComplete([] { ... });
//   Tween::DelayedCall(3.0f, [] { ... });   // the same through Runtime::Current()
//
// Defaults: 1 s, Ease::OutExpo, played once; move and rotate in world space, scale in local space.
// The start value of a move, scale or rotate is read when the tween starts (after its delay).
// A tween on an object (or bound to one with SetTarget) ends silently when the object is
// destroyed. Unbound value tweens and delayed calls outlive a scene reload, so one whose callback
// uses a component should be bound to that component's object: .SetTarget(gameObject()).
// Callbacks run inside the failure guard; a callback that throws is logged and ends its tween.
// A tween made during a frame first advances in the next frame (like a routine's wait).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ease.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace ink {

class SceneObject;
class Transform;

enum class LoopType {
    Restart,   // each loop starts again from the start value
    PingPong,  // every other loop runs backwards
};

namespace detail {
struct TweenState;
}

// A cheap copyable handle. Operations on an empty or ended handle do nothing.
class TweenHandle
{
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::shared_ptr<detail::TweenState> s) : state_(std::move(s)) {}

    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDuration(float seconds);
    // loops: how many times to play (-1: endlessly; 0 and 1 both mean once).
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& SetId(std::string id);
    TweenHandle& SetLocal(bool local = true);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& Delay(float seconds) { return SetDelay(seconds); }
    // Starts the tween from this value instead of the object's value at start (a move, scale or
    // rotate) or the given one (a value tween). From(float) sets every tweened axis.
    TweenHandle& From(Vec3 value);
    TweenHandle& From(float value);
    // Binds a value tween or delayed call to an object: it ends silently when the object goes.
    TweenHandle& SetTarget(SceneObject& object);
    TweenHandle& OnStart(std::function<void()> f);
    TweenHandle& OnUpdate(std::function<void()> f);
    TweenHandle& OnComplete(std::function<void()> f);

    // Ends the tween where it is, without callbacks.
    void Kill();
    // Jumps to the end value, calls the completion callback and ends the tween.
    void Complete();
    bool IsRunning() const;  // true while waiting out its delay too
    bool valid() const { return static_cast<bool>(state_); }
    const std::string& id() const;
    float progress() const;  // eased progress of the current loop, 0..1 (before easing: linear)

  private:
    std::shared_ptr<detail::TweenState> state_;
};

class TweenEngine
{
  public:
    // With the runtime's clock a tween made during a frame starts advancing in the next one.
    explicit TweenEngine(const FrameTime* time = nullptr);
    ~TweenEngine();
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    TweenHandle Move(SceneObject& object, Vec3 to, float seconds = 1.0f);
    TweenHandle Move(Transform& transform, Vec3 to, float seconds = 1.0f);
    TweenHandle MoveX(SceneObject& object, float to, float seconds = 1.0f);
    TweenHandle MoveY(SceneObject& object, float to, float seconds = 1.0f);
    TweenHandle Scale(SceneObject& object, Vec3 to, float seconds = 1.0f);
    TweenHandle Scale(SceneObject& object, float to, float seconds = 1.0f);  // x and y alike
    TweenHandle Scale(Transform& transform, Vec3 to, float seconds = 1.0f);
    TweenHandle Rotate(SceneObject& object, float degrees, float seconds = 1.0f);
    TweenHandle Rotate(Transform& transform, float degrees, float seconds = 1.0f);
    TweenHandle Value(float from, float to, float seconds, std::function<void(float)> update);
    TweenHandle Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> update);
    TweenHandle Value(Color from, Color to, float seconds, std::function<void(Color)> update);
    TweenHandle DelayedCall(float seconds, std::function<void()> call);

    void Kill(const std::string& id);   // every tween with that id
    void KillAll(SceneObject& object);  // every tween on or bound to the object
    void Cancel(TweenHandle& handle) { handle.Kill(); }
    bool IsRunning(const std::string& id) const;
    bool IsRunning(const TweenHandle& handle) const { return handle.IsRunning(); }
    std::size_t runningCount() const;

    void Tick(float dt);
    void OnSceneReload();  // drops tweens bound to objects that did not survive
    void Clear();

  private:
    TweenHandle Add(std::shared_ptr<detail::TweenState> s);
    void Prune();  // drops ended tweens unless a tick is running
    const FrameTime* time_;
    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    long ticks_ = 0;
    int depth_ = 0;
};

// The same operations on the current runtime's engine, so game code reads short.
class Tween
{
  public:
    static TweenEngine& Engine();  // throws std::logic_error when no runtime exists
    static TweenHandle Move(SceneObject& o, Vec3 to, float seconds = 1.0f)
    {
        return Engine().Move(o, to, seconds);
    }
    static TweenHandle MoveX(SceneObject& o, float to, float s = 1.0f) { return Engine().MoveX(o, to, s); }
    static TweenHandle MoveY(SceneObject& o, float to, float s = 1.0f) { return Engine().MoveY(o, to, s); }
    static TweenHandle Scale(SceneObject& o, Vec3 to, float s = 1.0f) { return Engine().Scale(o, to, s); }
    static TweenHandle Scale(SceneObject& o, float to, float s = 1.0f) { return Engine().Scale(o, to, s); }
    static TweenHandle Rotate(SceneObject& o, float deg, float s = 1.0f)
    {
        return Engine().Rotate(o, deg, s);
    }
    static TweenHandle Value(float from, float to, float s, std::function<void(float)> f)
    {
        return Engine().Value(from, to, s, std::move(f));
    }
    static TweenHandle Value(Vec3 from, Vec3 to, float s, std::function<void(Vec3)> f)
    {
        return Engine().Value(from, to, s, std::move(f));
    }
    static TweenHandle Value(Color from, Color to, float s, std::function<void(Color)> f)
    {
        return Engine().Value(from, to, s, std::move(f));
    }
    static TweenHandle DelayedCall(float s, std::function<void()> f)
    {
        return Engine().DelayedCall(s, std::move(f));
    }
    static void Kill(const std::string& id) { Engine().Kill(id); }
    static void KillAll(SceneObject& o) { Engine().KillAll(o); }
    static void Cancel(TweenHandle& h) { h.Kill(); }
    static bool IsRunning(const std::string& id) { return Engine().IsRunning(id); }
};

}  // namespace ink
