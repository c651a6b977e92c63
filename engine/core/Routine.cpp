/*
 * Runs coroutines step by step on the game's clock. A co_await records a wait in the suspending
 * coroutine's promise; later passes test the wait of the innermost coroutine, which the root
 * promise tracks as current, and resume it when due. Nested routines pass control down to the
 * child and back to the parent within one step. Finish marks an entry as stopped and frees its
 * frame, but the entry stays listed until depth_ returns to zero and Compact removes it, so loops
 * survive game code that starts or stops routines.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace ink {
namespace {
// Frame times add up float durations; a wait of exactly n frames must not miss by rounding.
constexpr double kTimeSlack = 1e-5;

// Reads the type and object name through owner, so callers must pass null once the owner is dead.
std::string Describe(const Component* owner, const std::string& name)
{
    std::string what = "routine";
    if (!name.empty()) what += " '" + name + "'";
    if (owner) what += std::string(" of ") + owner->TypeName() + " on '" + owner->gameObject().name() + "'";
    return what;
}
}  // namespace

// ---- Routine -------------------------------------------------------------------------------------

Routine& Routine::operator=(Routine&& o) noexcept
{
    // Without this test a self-move would destroy the very frame it is meant to keep.
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle_) handle_.destroy();
}

bool Routine::done() const
{
    return !handle_ || handle_.done();
}

// An empty or finished child does not suspend the parent, which carries on at once.
bool Routine::NestedAwaiter::await_ready() const noexcept
{
    return !child || child.done();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(detail::RoutineHandle parent) noexcept
{
    detail::RoutinePromise& c = child.promise();
    detail::RoutinePromise* root = parent.promise().root;
    c.parent = parent;
    // Each level copies the same root pointer, so at any nesting depth the clock and the current
    // coroutine are found in one hop.
    c.root = root;
    c.scheduler = root->scheduler;
    root->current = child;
    parent.promise().wait = {};
    // A Nested wait is never ready by itself; the parent resumes only when the child's final
    // awaiter hands control back.
    parent.promise().wait.kind = detail::WaitKind::Nested;
    return child;  // the nested routine runs at once, up to its first wait
}

void Routine::NestedAwaiter::await_resume() const
{
    // Rethrows the child's failure at the parent's co_await, where the parent can catch it like an
    // ordinary exception.
    if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
}

namespace detail {

// A finished child makes its parent current again and resumes it in the same step, without waiting
// for a frame. A root has no parent, so the no-op handle returns control to the scheduler's resume
// call.
std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(RoutineHandle h) noexcept
{
    RoutinePromise& p = h.promise();
    if (p.parent) {
        p.root->current = p.parent;
        p.parent.promise().wait = {};
        return p.parent;
    }
    return std::noop_coroutine();
}

const FrameTime& RoutinePromise::Clock() const
{
    return root->scheduler->time();
}

}  // namespace detail

// ---- Waits ---------------------------------------------------------------------------------------

void WaitSeconds::await_suspend(detail::RoutineHandle h) const noexcept
{
    const FrameTime& clock = h.promise().Clock();
    detail::Wait& w = h.promise().wait;
    w = {};
    w.kind = detail::WaitKind::Seconds;
    // Recording the frame makes even a zero wait last until a later frame.
    w.frame = clock.frameCount;
    // Negative, NaN and infinite durations count as zero, so none can park a routine forever.
    double s = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0;
    w.until = clock.time + s;
}

void NextFrame::await_suspend(detail::RoutineHandle h) const noexcept
{
    detail::Wait& w = h.promise().wait;
    w = {};
    w.kind = detail::WaitKind::NextFrame;
    w.frame = h.promise().Clock().frameCount;
}

void NextPhysicsStep::await_suspend(detail::RoutineHandle h) const noexcept
{
    detail::Wait& w = h.promise().wait;
    w = {};
    w.kind = detail::WaitKind::PhysicsStep;
    w.physicsStep = h.promise().Clock().physicsStepCount;
}

void WaitUntil::await_suspend(detail::RoutineHandle h) noexcept
{
    detail::Wait& w = h.promise().wait;
    w = {};
    w.kind = detail::WaitKind::Until;
    w.frame = h.promise().Clock().frameCount;
    w.condition = std::move(condition);
}

// ---- Scheduler -----------------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler(const FrameTime& time) : time_(&time) {}
RoutineScheduler::~RoutineScheduler()
{
    Clear();
}

// Runs the first step immediately, before returning. The result is 0 when the routine was refused
// or ended within that step; otherwise it is an id for Stop and IsRunning.
std::uint64_t RoutineScheduler::Start(Component* owner, const std::string& name, Routine routine)
{
    if (!routine.valid() || routine.done()) return 0;
    if (owner && !owner->isActiveAndEnabled()) {
        Log::Error(Describe(owner, name) + " not started: the component is disabled or its object inactive");
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    Entry& e = *entry;
    e.id = nextId_++;
    e.owner = owner;
    if (owner) e.ownerLife = owner->GetLifetime();
    e.name = name;
    e.root = routine.release();
    // Must be set before the first resume, because waits reach the clock through the root's
    // scheduler.
    e.root.promise().scheduler = this;
    e.root.promise().current = e.root;
    entries_.push_back(std::move(entry));

    // While depth_ is above zero no Compact runs, so e stays valid even if the routine stops
    // itself or others.
    ++depth_;
    bool alive = Resume(e, e.root);
    if (!alive) Finish(e);
    // Read the id before Compact, which may free the entry.
    std::uint64_t id = alive ? e.id : 0;
    if (--depth_ == 0) Compact();
    return id;
}

// Returns false when the routine ended or was stopped during its own step; the caller must then
// call Finish to free the frame.
bool RoutineScheduler::Resume(Entry& e, std::coroutine_handle<> h)
{
    e.running = true;
    Guarded("routine", [&] { h.resume(); });
    e.running = false;
    if (e.root.done()) {
        // The step may have destroyed the owner, so its lifetime is checked before it is named in
        // the error line.
        if (auto failure = e.root.promise().failure)
            Guarded(Describe(e.ownerLife && e.ownerLife->alive ? e.owner : nullptr, e.name).c_str(),
                    [&] { std::rethrow_exception(failure); });
        return false;
    }
    return !e.stopped;
}

// A routine that stops itself passes here twice: the first call only marks it, and the second,
// after the step, destroys the frame.
void RoutineScheduler::Finish(Entry& e)
{
    e.stopped = true;
    hasFinished_ = true;
    if (e.running || !e.root) return;  // the running step ends first; Resume destroys it after
    // Destroying the frame runs destructors of its locals, which may call back into us.
    auto root = std::exchange(e.root, {});
    ++depth_;
    root.destroy();
    if (--depth_ == 0) Compact();
}

bool RoutineScheduler::Ready(Entry& e, Phase phase, bool& failed)
{
    auto leaf = e.root.promise().current;
    detail::Wait& w = leaf.promise().wait;
    const FrameTime& t = *time_;
    if (phase == Phase::Physics)
        return w.kind == detail::WaitKind::PhysicsStep && t.physicsStepCount > w.physicsStep;
    switch (w.kind) {
        case detail::WaitKind::Seconds:
            // The slack forgives rounding: with until at 2.5, a clock reading 2.499995 is already
            // enough.
            return t.frameCount > w.frame && t.time + kTimeSlack >= w.until;
        case detail::WaitKind::Until: {
            if (t.frameCount <= w.frame) return false;
            // A missing condition counts as met. One that throws sets failed, and Advance then
            // ends the routine.
            bool ok = false;
            if (!Guarded(Describe(e.owner, e.name).c_str(), [&] { ok = !w.condition || w.condition(); }))
                failed = true;
            return ok;
        }
        case detail::WaitKind::PhysicsStep:
        case detail::WaitKind::Nested:
            return false;
        case detail::WaitKind::NextFrame:
        case detail::WaitKind::None:  // an awaitable of another kind: treat as one frame
        default:
            return t.frameCount > w.frame;
    }
}

void RoutineScheduler::Advance(Phase phase)
{
    ++depth_;
    std::size_t n = entries_.size();  // routines started now wait for the next pass
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        // The running test skips a routine whose step is itself what triggered this pass; resuming
        // it again would be undefined.
        if (e.stopped || !e.root || e.running) continue;
        // The lifetime comes first, since a dead owner must not be dereferenced.
        if (e.owner && (!e.ownerLife->alive || !e.owner->isActiveAndEnabled())) {
            Finish(e);
            continue;
        }
        bool failed = false;
        bool ready = Ready(e, phase, failed);
        if (failed) {
            Finish(e);
            continue;
        }
        if (!ready || e.stopped) continue;
        auto leaf = e.root.promise().current;
        leaf.promise().wait = {};
        if (!Resume(e, leaf)) Finish(e);
    }
    if (--depth_ == 0) Compact();
}

void RoutineScheduler::Tick()
{
    Advance(Phase::Frame);
}
void RoutineScheduler::OnPhysicsStep()
{
    Advance(Phase::Physics);
}

// Stops every routine of this owner with that name, as duplicates are allowed. The size is read
// again each round because destroying a frame may start new routines.
void RoutineScheduler::Stop(Component* owner, const std::string& name)
{
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && e.owner == owner && e.name == name) Finish(e);
    }
    if (--depth_ == 0) Compact();
}

void RoutineScheduler::Stop(std::uint64_t id)
{
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && e.id == id) Finish(e);
    }
    if (--depth_ == 0) Compact();
}

void RoutineScheduler::StopAll(Component* owner)
{
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry& e = *entries_[i];
        if (!e.stopped && e.owner == owner) Finish(e);
    }
    if (--depth_ == 0) Compact();
}

void RoutineScheduler::Clear()
{
    ++depth_;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (!entries_[i]->stopped) Finish(*entries_[i]);
    if (--depth_ == 0) Compact();
}

// A routine stopped during its own step already counts as not running.
bool RoutineScheduler::IsRunning(const Component* owner, const std::string& name) const
{
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->stopped && e->owner == owner && e->name == name; });
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const
{
    return id != 0 && std::any_of(entries_.begin(), entries_.end(),
                                  [&](const auto& e) { return !e->stopped && e->id == id; });
}

std::size_t RoutineScheduler::runningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; }));
}

std::size_t RoutineScheduler::runningCount(const Component* owner, const std::string& name) const
{
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
        return !e->stopped && e->owner == owner && e->name == name;
    }));
}

// Called only at depth zero, since it moves entries and would upset any loop over them. The stable
// partition keeps the remaining routines in start order.
void RoutineScheduler::Compact()
{
    if (!hasFinished_) return;
    hasFinished_ = false;
    // A stopped entry whose step was still running was destroyed by Resume's caller via Finish.
    std::vector<std::unique_ptr<Entry>> dead;
    auto keep =
        std::stable_partition(entries_.begin(), entries_.end(), [](const auto& e) { return !e->stopped; });
    for (auto it = keep; it != entries_.end(); ++it) dead.push_back(std::move(*it));
    entries_.erase(keep, entries_.end());
    // Dead entries have already left the list, so destructors that call back see only live ones.
    // The raised depth defers any compaction they ask for to the check below.
    ++depth_;
    for (auto& e : dead)
        if (e->root) std::exchange(e->root, {}).destroy();
    --depth_;
    if (hasFinished_ && depth_ == 0) Compact();
}

}  // namespace ink
