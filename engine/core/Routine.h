#pragma once
// Timed routines: C++20 coroutines that wait between steps.
//
//   Routine Blink(SceneObject& o) {
//       o.SetActive(false);
//       co_await WaitSeconds(0.5f);
//       o.SetActive(true);
//       co_await Fade();            // a nested routine; this one goes on when it has ended
//   }
//   component.StartRoutine("blink", Blink(obj));
//
// A routine is started by its component and runs synchronously up to its first wait. Waiting is
// driven by the runtime: WaitSeconds and NextFrame resume after Update, NextPhysicsStep after a
// physics step. A routine stops (its frame is destroyed, no further steps) when its component is
// disabled, deactivated or destroyed, or when stopped by name. A failure thrown by a step is
// logged and ends that routine; a failure in a nested routine reaches the routine awaiting it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace ink {

class Component;
class RoutineScheduler;

namespace detail {

enum class WaitKind { None, Seconds, NextFrame, PhysicsStep, Until, Nested };

struct RoutinePromise;
using RoutineHandle = std::coroutine_handle<RoutinePromise>;

// What the innermost running coroutine of a routine waits for.
struct Wait
{
    WaitKind kind = WaitKind::None;
    double until = 0;      // Seconds: frame time to reach
    long frame = 0;        // frame in which the wait began
    long physicsStep = 0;  // physics step count when the wait began
    std::function<bool()> condition;
};

}  // namespace detail

class [[nodiscard]] Routine
{
  public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    explicit Routine(detail::RoutineHandle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const;

    // Awaiting a routine runs it nested: the caller resumes once it has ended.
    struct NestedAwaiter
    {
        detail::RoutineHandle child;
        bool await_ready() const noexcept;
        std::coroutine_handle<> await_suspend(detail::RoutineHandle parent) noexcept;
        void await_resume() const;
    };
    NestedAwaiter operator co_await() & noexcept { return {handle_}; }
    NestedAwaiter operator co_await() && noexcept { return {handle_}; }

  private:
    friend class RoutineScheduler;
    detail::RoutineHandle release() { return std::exchange(handle_, {}); }
    detail::RoutineHandle handle_;
};

namespace detail {

struct RoutinePromise
{
    RoutinePromise* root = this;  // the outermost coroutine of this routine
    RoutineHandle current;        // root only: the innermost coroutine now running
    RoutineHandle parent;         // the coroutine awaiting this one, when nested
    RoutineScheduler* scheduler = nullptr;
    Wait wait;
    std::exception_ptr failure;

    Routine get_return_object() { return Routine(RoutineHandle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter
    {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(RoutineHandle h) noexcept;
        void await_resume() const noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    // The scheduler's clock, for the waits.
    const FrameTime& Clock() const;
};

}  // namespace detail

// Waits, to be awaited inside a routine.
struct WaitSeconds
{
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};

struct NextPhysicsStep
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(detail::RoutineHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Goes on at once when the condition already holds; otherwise checks it once per frame after Update.
// A condition that throws ends the routine like a failing step.
// GCC 12 destroys the captures of a lambda written inside the co_await expression twice: capture
// only what owns nothing there (this, references, raw pointers), or name the lambda first:
//   auto finished = [request] { return request->done(); };
//   co_await WaitUntil(finished);
struct WaitUntil
{
    explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition && condition(); }
    void await_suspend(detail::RoutineHandle h) noexcept;
    void await_resume() const noexcept {}
};

// Runs routines for the runtime. Owners are components; a null owner means a routine bound to no
// component (it runs until it ends, is stopped by its id or the scheduler is cleared).
class RoutineScheduler
{
  public:
    explicit RoutineScheduler(const FrameTime& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first wait. Returns an id for Stop(id); 0 when it ended at once
    // or could not start (an invalid routine, or an owner that is not active and enabled).
    std::uint64_t Start(Component* owner, const std::string& name, Routine routine);
    void Stop(Component* owner, const std::string& name);  // every routine of that name on owner
    void Stop(std::uint64_t id);
    void StopAll(Component* owner);
    bool IsRunning(const Component* owner, const std::string& name) const;
    bool IsRunning(std::uint64_t id) const;
    std::size_t runningCount() const;
    // How many routines of that name run on owner (a routine restarted by name must stay at one).
    std::size_t runningCount(const Component* owner, const std::string& name) const;

    void Tick();           // once per frame after Update: time, frame and condition waits
    void OnPhysicsStep();  // after each physics step
    void Clear();          // stops everything

    const FrameTime& time() const { return *time_; }

  private:
    struct Entry
    {
        std::uint64_t id = 0;
        Component* owner = nullptr;
        std::shared_ptr<Lifetime> ownerLife;
        std::string name;
        detail::RoutineHandle root;
        bool stopped = false;
        bool running = false;
    };
    enum class Phase { Frame, Physics };
    void Advance(Phase phase);
    bool Ready(Entry& e, Phase phase, bool& failed);
    // Resumes the innermost coroutine; returns false when the routine has ended (or failed).
    bool Resume(Entry& e, std::coroutine_handle<> h);
    void Finish(Entry& e);
    void Compact();

    const FrameTime* time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextId_ = 1;
    int depth_ = 0;  // > 0 while entries are being advanced: removal waits
    bool hasFinished_ = false;
};

}  // namespace ink
