/*
 * Runs timed changes of objects and values, and delayed calls. Creating one fills a state shared
 * by the engine's list and the returned handle, whose setters adjust it before or during the run.
 * Each Tick passes the frame's time to Advance, which waits out the delay, starts the tween,
 * counts loops and writes the eased value through Apply; Finish handles the last loop and the
 * completion callback. Ending a tween means setting its finished flag, and Prune later drops it
 * from the list. Because callbacks may kill or create tweens, the flag is checked again after they
 * run.
 */
#include "engine/core/Tween.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Guard.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace ink {
namespace detail {

enum class TweenKind { Move, Scale, Rotate, Float, Vector, Colour, Call };

// Shared between the engine and handles, so a handle can still be asked about a tween the engine
// has dropped.
struct TweenState
{
    TweenKind kind = TweenKind::Call;
    std::string id;
    SceneObject* object = nullptr;  // moved, scaled or rotated, or bound with SetTarget
    // Null for a tween bound to no object, which therefore never counts as gone.
    std::shared_ptr<Lifetime> objectLife;
    // A float or rotation tween uses x alone; colours have their own pair below.
    Vec3 from, to;
    Color fromColor, toColor;
    bool hasFrom = false;
    unsigned axes = 7;  // bit 0: x, bit 1: y, bit 2: z; axes left out keep their start value
    bool local = false;
    float duration = 1.0f;
    float delay = 0;
    float delayElapsed = 0;
    // Time inside the current loop, not since the start.
    float elapsed = 0;
    Ease ease = Ease::OutExpo;
    // Negative repeats without end; 0 and 1 both play once.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    int loopsDone = 0;
    // Compared in Tick so that a new tween waits for the next frame.
    long createdFrame = 0;
    float progress = 0;
    bool started = false;
    bool finished = false;
    std::function<void(float)> setFloat;
    std::function<void(Vec3)> setVector;
    std::function<void(Color)> setColor;
    std::function<void()> call;
    std::function<void()> onStart, onUpdate, onComplete;

    // Must be asked before object is used, as the pointer itself is not cleared.
    bool TargetGone() const { return objectLife && !objectLife->alive; }
};

namespace {

Vec3 Lerp(Vec3 a, Vec3 b, float t)
{
    // Not clamped: an eased value above 1 carries the result past b.
    return a + (b - a) * t;
}
Color Lerp(Color a, Color b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Runs a callback inside the failure guard; a failure ends the tween.
bool RunCallback(TweenState& s, const std::function<void()>& f, const char* what)
{
    if (!f) return true;
    if (Guarded(what, f)) return true;
    s.finished = true;
    return false;
}

Vec3 ReadCurrent(const TweenState& s)
{
    Transform& t = s.object->transform();
    switch (s.kind) {
        case TweenKind::Move:
            return s.local ? t.localPosition() : t.position();
        case TweenKind::Scale:
            return t.localScale();
        case TweenKind::Rotate:
            return {s.local ? t.localRotation() : t.rotation(), 0, 0};
        default:
            return {};
    }
}

// Takes the axes whose bit is set from value and the rest from base: axes 1 gives value.x, base.y,
// base.z.
Vec3 Masked(Vec3 base, Vec3 value, unsigned axes)
{
    if (axes & 1) base.x = value.x;
    if (axes & 2) base.y = value.y;
    if (axes & 4) base.z = value.z;
    return base;
}

// Reads the start value when the tween starts, not when it is made, so a delayed tween leaves from
// wherever the object is by then.
void Begin(TweenState& s)
{
    s.started = true;
    // A value or call tween may be bound to an object for its lifetime only; its from must not be
    // replaced by the object's transform.
    if (!s.object || (s.kind != TweenKind::Move && s.kind != TweenKind::Scale && s.kind != TweenKind::Rotate))
        return;
    // Axes the tween leaves alone start (and stay) where they are.
    Vec3 current = ReadCurrent(s);
    // A start given with From counts for the tweened axes only; the others take the current value
    // at both ends.
    s.from = s.hasFrom ? Masked(current, s.from, s.axes) : current;
    s.to = Masked(current, s.to, s.axes);
    s.hasFrom = true;
}

// Puts the tween at linear progress p of a loop; returns false when a callback failed.
bool Apply(TweenState& s, float p)
{
    // Stores linear progress; the ease shapes the written value alone.
    s.progress = p;
    float e = Evaluate(s.ease, p);
    switch (s.kind) {
        case TweenKind::Move: {
            // Only the tweened axes are written, so that a MoveX and a MoveY can run together.
            Transform& t = s.object->transform();
            Vec3 v = Lerp(s.from, s.to, e);
            if (s.local)
                t.SetLocalPosition(s.axes == 7 ? v : Masked(t.localPosition(), v, s.axes));
            else
                t.SetPosition(s.axes == 7 ? v : Masked(t.position(), v, s.axes));
            return true;
        }
        case TweenKind::Scale: {
            Transform& t = s.object->transform();
            Vec3 v = Lerp(s.from, s.to, e);
            t.SetLocalScale(s.axes == 7 ? v : Masked(t.localScale(), v, s.axes));
            return true;
        }
        case TweenKind::Rotate: {
            Transform& t = s.object->transform();
            // Plain interpolation of degrees with no shortest way: 350 to 10 turns back through
            // 340 degrees.
            float deg = s.from.x + (s.to.x - s.from.x) * e;
            s.local ? t.SetLocalRotation(deg) : t.SetRotation(deg);
            return true;
        }
        case TweenKind::Float: {
            float v = s.from.x + (s.to.x - s.from.x) * e;
            // Without a setter a null function is passed, which RunCallback counts as success, so
            // the tween still runs its course.
            return RunCallback(s, s.setFloat ? std::function<void()>([&] { s.setFloat(v); }) : nullptr,
                               "tween update");
        }
        case TweenKind::Vector: {
            Vec3 v = Lerp(s.from, s.to, e);
            return RunCallback(s, s.setVector ? std::function<void()>([&] { s.setVector(v); }) : nullptr,
                               "tween update");
        }
        case TweenKind::Colour: {
            Color v = Lerp(s.fromColor, s.toColor, e);
            return RunCallback(s, s.setColor ? std::function<void()>([&] { s.setColor(v); }) : nullptr,
                               "tween update");
        }
        case TweenKind::Call:
            return true;
    }
    return true;
}

// Tells the direction of a loop, counted from 0. Restart plays each one forward; otherwise odd
// loops run backward.
bool Forward(const TweenState& s, int cycle)
{
    return s.loopType == LoopType::Restart || cycle % 2 == 0;
}

// Ends the tween at the end of its last loop with its callbacks.
void Finish(TweenState& s)
{
    // loopsDone already includes the last loop. Two alternating loops give lastCycle 1, a backward
    // one, so the tween ends on its start value.
    int lastCycle = std::max(s.loopsDone - 1, 0);
    if (!Apply(s, Forward(s, lastCycle) ? 1.0f : 0.0f)) return;
    // The setter just called may have killed the tween; then the remaining callbacks must not run.
    // The same check follows the later callbacks.
    if (s.finished) return;
    if (s.kind == TweenKind::Call && !RunCallback(s, s.call, "delayed call")) return;
    if (s.finished) return;
    if (!RunCallback(s, s.onUpdate, "tween update")) return;
    if (s.finished) return;
    // Set before the completion callback, so that a Complete from inside it returns at once and
    // the tween no longer counts as running.
    s.finished = true;
    RunCallback(s, s.onComplete, "tween completion");
}

// Begins the tween once. Returns false when the start callback failed or killed it, and the caller
// must then stop.
bool EnsureStarted(TweenState& s)
{
    if (s.started) return true;
    Begin(s);
    return RunCallback(s, s.onStart, "tween start") && !s.finished;
}

void Advance(TweenState& s, float dt)
{
    if (s.finished) return;
    if (s.TargetGone()) {
        s.finished = true;  // its object is gone: end without a word
        return;
    }
    if (!s.started) {
        s.delayElapsed += dt;
        if (s.delayElapsed < s.delay) return;
        // Time beyond the delay goes into the first loop: with delay 0.5, reaching 0.58 starts the
        // tween 0.08 in.
        dt = s.delayElapsed - s.delay;
        if (!EnsureStarted(s)) return;
    }
    s.elapsed += dt;
    int guard = 0;
    for (;;) {
        // Read again on each pass, since a callback may have changed the duration.
        float d = s.duration;
        if (d > 0 && s.elapsed < d) {
            float p = s.elapsed / d;
            // A backward loop runs p from 1 down to 0, so the ease is mirrored as well.
            if (!Apply(s, Forward(s, s.loopsDone) ? p : 1 - p) || s.finished) return;
            RunCallback(s, s.onUpdate, "tween update");
            return;
        }
        ++s.loopsDone;
        // A finite tween ends here, and time left over after its last loop is dropped.
        if (s.loops >= 0 && s.loopsDone >= std::max(s.loops, 1)) {
            Finish(s);
            return;
        }
        // Another loop: a repeating delayed call fires at the end of each.
        if (s.kind == TweenKind::Call && (!RunCallback(s, s.call, "delayed call") || s.finished)) return;
        // Keeps the remainder so that loops do not drift: duration 1 with 2.3 elapsed completes
        // two loops and goes on at 0.3.
        if (d > 0) s.elapsed -= d;
        if (d <= 0 || ++guard > 10000) {  // zero-length or far too many loops: one per frame
            s.elapsed = 0;
            // Puts the tween at the start of the coming loop, which for a backward loop is p 1.
            if (!Apply(s, Forward(s, s.loopsDone) ? 0.0f : 1.0f) || s.finished) return;
            RunCallback(s, s.onUpdate, "tween update");
            return;
        }
    }
}

// Turns negative, infinite and NaN times into 0, so the duration and delay in a state are finite
// and not negative.
float Sanitize(float seconds)
{
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
}

}  // namespace
}  // namespace detail

using detail::TweenKind;
using detail::TweenState;

// ---- Handle --------------------------------------------------------------------------------------

namespace {
// id() returns a reference, so an empty handle needs a string that outlives the call.
const std::string kNoId;
}

// Like the other setters, does nothing on an empty handle and returns the handle for chaining.
TweenHandle& TweenHandle::SetEase(Ease ease)
{
    if (state_) state_->ease = ease;
    return *this;
}
TweenHandle& TweenHandle::SetDuration(float seconds)
{
    // Elapsed time is kept when this changes mid-run: 0.5 seconds into a duration of 1 is half
    // way, and a quarter after a change to 2.
    if (state_) state_->duration = detail::Sanitize(seconds);
    return *this;
}
TweenHandle& TweenHandle::SetLoops(int loops, LoopType type)
{
    if (state_) {
        state_->loops = loops < 0 ? -1 : loops;
        state_->loopType = type;
    }
    return *this;
}
TweenHandle& TweenHandle::SetId(std::string id)
{
    if (state_) state_->id = std::move(id);
    return *this;
}
TweenHandle& TweenHandle::SetLocal(bool local)
{
    // Scale is always local.
    if (state_ && state_->kind != TweenKind::Scale) state_->local = local;
    return *this;
}
TweenHandle& TweenHandle::SetDelay(float seconds)
{
    // Has no effect once the tween has started, because Advance looks at the delay only before
    // that.
    if (state_) state_->delay = detail::Sanitize(seconds);
    return *this;
}
TweenHandle& TweenHandle::From(Vec3 value)
{
    // After the start, Begin has already merged from with the object's current value, so a late
    // call is ignored.
    if (state_ && !state_->started) {
        state_->from = value;
        state_->hasFrom = true;
    }
    return *this;
}
TweenHandle& TweenHandle::From(float value)
{
    // Fills all three axes so that one number suits MoveX, MoveY and Rotate; the axis mask picks
    // what counts.
    return From(Vec3{value, value, value});
}
// Binds a value tween or delayed call to an object: it then ends with the object and KillAll
// reaches it.
TweenHandle& TweenHandle::SetTarget(SceneObject& object)
{
    if (state_ && !state_->finished) {
        state_->object = &object;
        state_->objectLife = object.GetLifetime();
    }
    return *this;
}
TweenHandle& TweenHandle::OnStart(std::function<void()> f)
{
    if (state_) state_->onStart = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnUpdate(std::function<void()> f)
{
    if (state_) state_->onUpdate = std::move(f);
    return *this;
}
TweenHandle& TweenHandle::OnComplete(std::function<void()> f)
{
    if (state_) state_->onComplete = std::move(f);
    return *this;
}

// Ends the tween where it stands, with no completion callback. The engine drops the state at its
// next Prune.
void TweenHandle::Kill()
{
    if (state_) state_->finished = true;
}

// Jumps to the end, skipping what is left of the delay and loops. A tween not yet started still
// gets its start callback first.
void TweenHandle::Complete()
{
    if (!state_ || state_->finished) return;
    auto keep = state_;  // callbacks may drop the last other owner
    TweenState& s = *keep;
    if (s.TargetGone()) {
        s.finished = true;
        return;
    }
    if (!detail::EnsureStarted(s)) return;
    // An endless tween ends as if after one loop. Loops in between are not played, so a call
    // repeated five times fires once here.
    s.loopsDone = s.loops < 0 ? 1 : std::max(s.loops, 1);
    detail::Finish(s);
}

bool TweenHandle::IsRunning() const
{
    return state_ && !state_->finished && !state_->TargetGone();
}
const std::string& TweenHandle::id() const
{
    return state_ ? state_->id : kNoId;
}
// Linear position within the current loop; it falls from 1 to 0 in a backward loop.
float TweenHandle::progress() const
{
    return state_ ? state_->progress : 0.0f;
}

// ---- Engine --------------------------------------------------------------------------------------

TweenEngine::TweenEngine(const FrameTime* time) : time_(time) {}
TweenEngine::~TweenEngine()
{
    Clear();
}

// The frame stamp must come from the same counter Tick compares with: the runtime's frame count,
// or the engine's own ticks when it has no time.
TweenHandle TweenEngine::Add(std::shared_ptr<TweenState> s)
{
    s->createdFrame = time_ ? time_->frameCount : ticks_;
    tweens_.push_back(s);
    return TweenHandle(std::move(s));
}

namespace {
// Leaves from unset, so that Begin reads it from the object, and keeps the lifetime that tells
// when the object is gone.
std::shared_ptr<TweenState> OnObject(TweenKind kind, SceneObject& o, Vec3 to, float seconds)
{
    auto s = std::make_shared<TweenState>();
    s->kind = kind;
    s->object = &o;
    s->objectLife = o.GetLifetime();
    s->to = to;
    s->duration = detail::Sanitize(seconds);
    return s;
}
}  // namespace

TweenHandle TweenEngine::Move(SceneObject& o, Vec3 to, float seconds)
{
    return Add(OnObject(TweenKind::Move, o, to, seconds));
}
TweenHandle TweenEngine::Move(Transform& t, Vec3 to, float seconds)
{
    return Move(t.gameObject(), to, seconds);
}
TweenHandle TweenEngine::MoveX(SceneObject& o, float to, float seconds)
{
    auto s = OnObject(TweenKind::Move, o, {to, 0, 0}, seconds);
    // x alone is tweened; the zeros given for y and z are never written.
    s->axes = 1;
    return Add(std::move(s));
}
TweenHandle TweenEngine::MoveY(SceneObject& o, float to, float seconds)
{
    auto s = OnObject(TweenKind::Move, o, {0, to, 0}, seconds);
    s->axes = 2;
    return Add(std::move(s));
}
TweenHandle TweenEngine::Scale(SceneObject& o, Vec3 to, float seconds)
{
    auto s = OnObject(TweenKind::Scale, o, to, seconds);
    s->local = true;
    return Add(std::move(s));
}
TweenHandle TweenEngine::Scale(SceneObject& o, float to, float seconds)
{
    auto s = OnObject(TweenKind::Scale, o, {to, to, 0}, seconds);
    s->local = true;
    // Bits for x and y: depth scale stays as it is, and the 0 passed for z is masked out.
    s->axes = 3;
    return Add(std::move(s));
}
TweenHandle TweenEngine::Scale(Transform& t, Vec3 to, float seconds)
{
    return Scale(t.gameObject(), to, seconds);
}
TweenHandle TweenEngine::Rotate(SceneObject& o, float degrees, float seconds)
{
    // The angle travels in x, where Apply and ReadCurrent expect it. It is a world angle unless
    // SetLocal is used.
    auto s = OnObject(TweenKind::Rotate, o, {degrees, 0, 0}, seconds);
    s->axes = 1;
    return Add(std::move(s));
}
TweenHandle TweenEngine::Rotate(Transform& t, float degrees, float seconds)
{
    return Rotate(t.gameObject(), degrees, seconds);
}

// No object is involved, so both ends are known now and hasFrom is set.
TweenHandle TweenEngine::Value(float from, float to, float seconds, std::function<void(float)> update)
{
    auto s = std::make_shared<TweenState>();
    s->kind = TweenKind::Float;
    s->from = {from, 0, 0};
    s->to = {to, 0, 0};
    s->hasFrom = true;
    s->duration = detail::Sanitize(seconds);
    s->setFloat = std::move(update);
    return Add(std::move(s));
}

TweenHandle TweenEngine::Value(Vec3 from, Vec3 to, float seconds, std::function<void(Vec3)> update)
{
    auto s = std::make_shared<TweenState>();
    s->kind = TweenKind::Vector;
    s->from = from;
    s->to = to;
    s->hasFrom = true;
    s->duration = detail::Sanitize(seconds);
    s->setVector = std::move(update);
    return Add(std::move(s));
}

TweenHandle TweenEngine::Value(Color from, Color to, float seconds, std::function<void(Color)> update)
{
    auto s = std::make_shared<TweenState>();
    s->kind = TweenKind::Colour;
    s->fromColor = from;
    s->toColor = to;
    s->hasFrom = true;
    s->duration = detail::Sanitize(seconds);
    s->setColor = std::move(update);
    return Add(std::move(s));
}

TweenHandle TweenEngine::DelayedCall(float seconds, std::function<void()> call)
{
    auto s = std::make_shared<TweenState>();
    s->kind = TweenKind::Call;
    // The wait is the loop's duration, not the delay, so SetLoops repeats it while SetDelay adds a
    // single pause in front.
    s->duration = detail::Sanitize(seconds);
    s->ease = Ease::Linear;
    s->call = std::move(call);
    return Add(std::move(s));
}

// Marks the matches without removing them, so a Tick in progress keeps its place in the list.
void TweenEngine::Kill(const std::string& id)
{
    if (id.empty()) return;  // tweens without an id are not one group
    for (auto& s : tweens_)
        if (s->id == id) s->finished = true;
}

void TweenEngine::KillAll(SceneObject& object)
{
    for (auto& s : tweens_)
        if (s->object == &object && !s->TargetGone()) s->finished = true;
}

bool TweenEngine::IsRunning(const std::string& id) const
{
    if (id.empty()) return false;
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& s) { return s->id == id && !s->finished && !s->TargetGone(); });
}

// Tweens still waiting out their delay are counted too.
std::size_t TweenEngine::runningCount() const
{
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->finished && !s->TargetGone(); }));
}

void TweenEngine::Tick(float dt)
{
    // Written this way round so that NaN becomes 0 as well as negative times.
    if (!(dt > 0)) dt = 0;
    ++ticks_;
    // Without a runtime clock, a tween made before tick 5 bears 4 and runs now, while one made
    // during it bears 5 and waits for tick 6.
    long frame = time_ ? time_->frameCount : ticks_;
    // Holds Prune back while tweens_ is walked by index; a callback that clears the engine or
    // ticks it again would otherwise shift the entries.
    ++depth_;
    std::size_t n = tweens_.size();  // tweens made by callbacks start next frame
    for (std::size_t i = 0; i < n; ++i) {
        std::shared_ptr<TweenState> s = tweens_[i];  // callbacks may clear the list
        if (s->createdFrame >= frame) continue;      // made during this frame: starts next frame
        detail::Advance(*s, dt);
    }
    --depth_;
    Prune();
}

void TweenEngine::Prune()
{
    // Inside a Tick nothing is removed; the outermost Tick prunes when it is done.
    if (depth_ > 0) return;
    tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(),
                                 [](const auto& s) { return s->finished || s->TargetGone(); }),
                  tweens_.end());
}

// Drops the tweens whose object went with the old scene. Those on surviving objects, or bound to
// none, carry on.
void TweenEngine::OnSceneReload()
{
    for (auto& s : tweens_)
        if (s->TargetGone()) s->finished = true;
    Prune();
}

void TweenEngine::Clear()
{
    // Handles may outlive the list, so the states are marked and such handles stop reporting a
    // running tween. No completion callbacks run.
    for (auto& s : tweens_) s->finished = true;
    Prune();
}

// ---- Shortcuts -----------------------------------------------------------------------------------

TweenEngine& Tween::Engine()
{
    // Looked up at each call, so the shortcuts follow whichever runtime is current.
    Runtime* rt = Runtime::Current();
    if (!rt) throw std::logic_error("no runtime: tweens need a running game");
    return rt->tweens();
}

}  // namespace ink
