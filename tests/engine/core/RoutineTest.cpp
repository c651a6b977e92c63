/*
 * Exercises coroutine routines that components start, stop and wait in, driven frame by frame
 * through Runtime::Step. Worker supplies most of the routine bodies and leaves its evidence in a
 * trace and counters, while Sentinel shows when a coroutine frame is really destroyed. The tests
 * cover when each kind of wait resumes, how nested routines hand back control and exceptions, and
 * which events end a routine. A started routine runs at once up to its first wait, so expected
 * counts often include one step taken before any frame.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"

using namespace ink;

namespace {
constexpr float kFrame = 1.0f / 60;

// Counts when its frame is destroyed, so a test can see that a stopped routine really ended.
struct Sentinel
{
    int* destroyed;
    ~Sentinel() { ++*destroyed; }
};

struct Worker : Component
{
    INK_COMPONENT(Worker)
  public:
    std::vector<std::string> trace;
    int ticks = 0;
    // Raised by the Sentinel in CountFrames, once for each of its coroutine frames that is
    // destroyed.
    int frameDestroyed = 0;

    Routine WaitThenMark(float seconds)
    {
        trace.push_back("begin");
        co_await WaitSeconds(seconds);
        // The frame number in the mark lets a test check exactly when the wait ended.
        trace.push_back("end@" + std::to_string(runtime().time().frameCount));
    }
    Routine CountFrames()
    {
        Sentinel s{&frameDestroyed};
        // The loop has no exit, so the routine ends only when it is stopped and its frame
        // destroyed. The tick comes before the wait, so starting it already counts 1.
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine CountPhysicsSteps()
    {
        for (;;) {
            // Here the wait comes first, so ticks equals the number of physics steps, with nothing
            // counted at the start.
            co_await NextPhysicsStep();
            ++ticks;
        }
    }
    Routine Child(std::string tag, bool fail)
    {
        trace.push_back(tag + ":in");
        co_await NextFrame();
        if (fail) throw std::runtime_error("child broke");
        trace.push_back(tag + ":out");
    }
    // Awaits two children in turn. The flags choose whether the first one throws and whether this
    // routine catches it; uncaught, the exception leaves Parent before "b" is created.
    Routine Parent(bool childFails, bool catchIt)
    {
        trace.push_back("parent:in");
        if (catchIt) {
            try {
                co_await Child("a", childFails);
            } catch (const std::exception& e) {
                trace.push_back(std::string("caught:") + e.what());
            }
        } else {
            co_await Child("a", childFails);
        }
        // Awaiting a routine held in a variable must work like awaiting the temporary above.
        Routine second = Child("b", false);
        co_await second;
        trace.push_back("parent:out");
    }
    Routine Throws()
    {
        co_await NextFrame();
        throw std::runtime_error("step failed");
    }
};
}  // namespace

TEST(Routine, RunsSynchronouslyUntilTheFirstWait)
{
    Runtime rt;
    auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
    w.StartRoutine("count", w.CountFrames());
    EXPECT_EQ(w.ticks, 1);
    EXPECT_TRUE(w.IsRoutineRunning("count"));
    rt.Step(kFrame);
    rt.Step(kFrame);
    // One tick at the start plus one for each of the two frames.
    EXPECT_EQ(w.ticks, 3);
}

TEST(Routine, WaitSecondsResumesOnTheFirstFrameWhereTheTimeHasPassed)
{
    struct Case
    {
        float seconds, dt;
        long frame;  // frame count at resumption when started at frame 0
    };
    // At dt 0.03, three frames give 0.09 s, short of 0.1, so the wait ends on frame 4 at 0.12 s.
    // Zero and negative waits still take one frame. The 2 s case expects exactly frame 20, so
    // rounding in twenty additions of 0.1f must not cost an extra frame.
    for (Case c : {Case{0.5f, kFrame, 30}, Case{0.1f, 0.03f, 4}, Case{1.0f, 0.25f, 4}, Case{0.0f, kFrame, 1},
                   Case{-1.0f, kFrame, 1}, Case{2.0f, 0.1f, 20}}) {
        Runtime rt;
        auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
        w.StartRoutine(w.WaitThenMark(c.seconds));
        // The limit of 200 frames makes a wait that never ends fail the next check instead of
        // looping forever.
        for (int i = 0; i < 200 && w.trace.size() < 2; ++i) rt.Step(c.dt);
        ASSERT_EQ(w.trace.size(), 2u) << c.seconds;
        EXPECT_EQ(w.trace[1], "end@" + std::to_string(c.frame)) << c.seconds << " s at dt " << c.dt;
    }
}

TEST(Routine, NextPhysicsStepFollowsTheFixedSteps)
{
    Runtime rt;
    auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
    w.StartRoutine(w.CountPhysicsSteps());
    for (int i = 0; i < 10; ++i) rt.Step(0.05f);  // 0.5 s: 25 steps of 0.02 s
    EXPECT_EQ(rt.time().physicsStepCount, 25);
    // Each 0.05 s frame covers 2.5 physics steps on average, so the routine has to be resumed
    // several times within one frame; one resume per frame would give only 10.
    EXPECT_EQ(w.ticks, 25);
}

TEST(Routine, WaitUntilChecksOncePerFrameAndSkipsWhenAlreadyTrue)
{
    Runtime rt;
    auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
    bool open = false;
    int checks = 0;
    // The coroutine reaches its captures through the closure, so body has to stay alive for as
    // long as the routine may resume. A temporary lambda here would leave it reading a dead
    // object.
    auto body = [&]() -> Routine {
        co_await WaitUntil([] { return true; });
        w.trace.push_back("passed");
        co_await WaitUntil([&] {
            ++checks;
            return open;
        });
        w.trace.push_back("opened");
    };
    w.StartRoutine(body());
    // A condition that already holds does not suspend, so "passed" is there before any Step.
    EXPECT_EQ(w.trace, std::vector<std::string>{"passed"});
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_EQ(w.trace.size(), 1u);
    open = true;
    rt.Step(kFrame);
    EXPECT_EQ(w.trace.back(), "opened");
    EXPECT_EQ(checks, 4);  // once when the wait begins, then once per frame
}

TEST(Routine, NestedRoutinesResumeTheCallerWhenTheyEnd)
{
    Runtime rt;
    auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
    w.StartRoutine("p", w.Parent(false, false));
    // The child also runs synchronously to its first wait, inside the call that started the
    // parent.
    EXPECT_EQ(w.trace, (std::vector<std::string>{"parent:in", "a:in"}));
    rt.Step(kFrame);
    // When "a" ends, the parent resumes in the same frame and starts "b" at once; handing back
    // control costs no extra frame.
    EXPECT_EQ(w.trace, (std::vector<std::string>{"parent:in", "a:in", "a:out", "b:in"}));
    EXPECT_TRUE(w.IsRoutineRunning("p"));
    rt.Step(kFrame);
    EXPECT_EQ(w.trace.back(), "parent:out");
    EXPECT_FALSE(w.IsRoutineRunning("p"));
}

TEST(Routine, FailureInANestedRoutineReachesTheCaller)
{
    {
        Runtime rt;
        LogCapture log;
        auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
        w.StartRoutine("p", w.Parent(true, true));
        rt.Step(kFrame);
        rt.Step(kFrame);
        // The parent carries on after its catch and still runs "b". A caught failure is not
        // logged.
        EXPECT_EQ(w.trace, (std::vector<std::string>{"parent:in", "a:in", "caught:child broke", "b:in",
                                                     "b:out", "parent:out"}));
        EXPECT_TRUE(log.Errors().empty());
    }
    {
        Runtime rt;
        LogCapture log;
        auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
        w.StartRoutine("p", w.Parent(true, false));
        rt.Step(kFrame);
        // Uncaught, the child's exception ends the parent too. It is logged once, under the name
        // of the routine that was started, 'p'.
        EXPECT_FALSE(w.IsRoutineRunning("p"));
        ASSERT_EQ(log.Errors().size(), 1u);
        EXPECT_NE(log.Errors()[0].find("child broke"), std::string::npos);
        EXPECT_NE(log.Errors()[0].find("'p'"), std::string::npos);
        rt.Step(kFrame);
        EXPECT_EQ(w.trace, (std::vector<std::string>{"parent:in", "a:in"}));
    }
}

TEST(Routine, AThrowingStepIsLoggedAndEndsOnlyThatRoutine)
{
    Runtime rt;
    LogCapture log;
    auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
    // The failing routine is started first, so its exception must not keep the scheduler from
    // reaching "count".
    w.StartRoutine("bad", w.Throws());
    w.StartRoutine("count", w.CountFrames());
    rt.Step(kFrame);
    EXPECT_FALSE(w.IsRoutineRunning("bad"));
    EXPECT_TRUE(w.IsRoutineRunning("count"));
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("step failed"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("Worker"), std::string::npos);
    rt.Step(kFrame);
    // One tick at the start and one in each of two frames, including the frame where the other
    // routine failed.
    EXPECT_EQ(w.ticks, 3);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Routine, StopByNameEndsOnlyThatNameAndDestroysItsFrame)
{
    Runtime rt;
    auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
    w.StartRoutine("a", w.CountFrames());
    w.StartRoutine("b", w.WaitThenMark(10));
    w.StopRoutine("a");
    // No Step has run since the stop: destroying the frame of a waiting routine is immediate.
    EXPECT_EQ(w.frameDestroyed, 1);
    EXPECT_FALSE(w.IsRoutineRunning("a"));
    EXPECT_TRUE(w.IsRoutineRunning("b"));
    rt.Step(kFrame);
    EXPECT_EQ(w.ticks, 1);
    w.StopAllRoutines();
    EXPECT_FALSE(w.IsRoutineRunning("b"));
    EXPECT_EQ(rt.routines().runningCount(), 0u);
}

// Runs the same endless routine against six ways of ending its component. It ticks once at the
// start and once in the first Step, so ticks is 2 when the event happens.
TEST(Routine, StopsWhenItsComponentIsDestroyedDeactivatedOrDisabled)
{
    enum class How {
        DestroyObject,
        DestroyImmediate,
        DestroyComponent,
        DeactivateSelf,
        DeactivateParent,
        Disable
    };
    for (How how : {How::DestroyObject, How::DestroyImmediate, How::DestroyComponent, How::DeactivateSelf,
                    How::DeactivateParent, How::Disable}) {
        Runtime rt;
        auto& parent = rt.scene().CreateObject("parent");
        auto& obj = rt.scene().CreateObject("w", &parent);
        auto& w = obj.AddComponent<Worker>();
        int destroyed = 0;
        int ticks = 0;
        auto body = [&]() -> Routine {
            Sentinel s{&destroyed};
            for (;;) {
                ++ticks;
                co_await NextFrame();
            }
        };
        w.StartRoutine("count", body());
        rt.Step(kFrame);
        switch (how) {
            case How::DestroyObject:
                // Destroying an object or component is deferred to the end of the next Step, so
                // the routine gets a third tick. The other four ways end it before that frame.
                rt.scene().Destroy(obj);
                break;
            case How::DestroyImmediate:
                rt.scene().DestroyImmediate(obj);
                break;
            case How::DestroyComponent:
                rt.scene().Destroy(w);
                break;
            case How::DeactivateSelf:
                obj.SetActive(false);
                break;
            case How::DeactivateParent:
                parent.SetActive(false);
                break;
            case How::Disable:
                w.SetEnabled(false);
                break;
        }
        for (int i = 0; i < 3; ++i) rt.Step(kFrame);
        EXPECT_EQ(destroyed, 1) << static_cast<int>(how);
        // A deferred destroy lets the routine finish the frame it was requested in.
        EXPECT_EQ(ticks, how == How::DestroyObject || how == How::DestroyComponent ? 3 : 2)
            << static_cast<int>(how);
        EXPECT_EQ(rt.routines().runningCount(), 0u);
        if (how == How::DeactivateSelf) {
            obj.SetActive(true);  // reactivation does not bring the routine back
            rt.Step(kFrame);
            EXPECT_EQ(ticks, 2);
        }
    }
}

// Covers a routine whose own code removes it. Its coroutine frame must survive until the step
// reaches its next wait, since destroying it earlier would pull the locals from under running
// code.
TEST(Routine, ARoutineMayStopItselfOrDestroyItsOwnObject)
{
    Runtime rt;
    LogCapture log;
    auto& obj = rt.scene().CreateObject("w");
    auto& w = obj.AddComponent<Worker>();
    int destroyed = 0;
    int after = 0;
    auto selfStop = [&](Worker* self) -> Routine {
        Sentinel s{&destroyed};
        co_await NextFrame();
        self->StopRoutine("self");
        ++after;  // the step finishes; the routine does not come back
        co_await NextFrame();
        ++after;
    };
    w.StartRoutine("self", selfStop(&w));
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(destroyed, 1);

    // The scene and object come in as parameters, which are copied into the coroutine frame and so
    // do not depend on the component that is destroyed.
    auto selfDestroy = [&](Scene* scene, SceneObject* me) -> Routine {
        Sentinel s{&destroyed};
        co_await NextFrame();
        scene->DestroyImmediate(*me);
        co_await NextFrame();
        ++after;
    };
    w.StartRoutine("destroy", selfDestroy(&rt.scene(), &obj));
    // obj and w are destroyed during this step, so the checks below look only at locals and the
    // runtime.
    rt.Step(kFrame);
    rt.Step(kFrame);
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(rt.routines().runningCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());
}

TEST(Routine, OneRoutineMayStopAnotherThatIsWaiting)
{
    Runtime rt;
    auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
    auto stopper = [&]() -> Routine {
        co_await NextFrame();
        w.StopRoutine("count");
        w.StartRoutine("late", w.CountFrames());  // started during a tick: runs its first step now
    };
    w.StartRoutine("stopper", stopper());
    w.StartRoutine("count", w.CountFrames());
    rt.Step(kFrame);
    EXPECT_FALSE(w.IsRoutineRunning("count"));
    EXPECT_TRUE(w.IsRoutineRunning("late"));
    // Only "count" has lost its frame; "late" uses the same body but is still waiting.
    EXPECT_EQ(w.frameDestroyed, 1);
    // Read after the first frame, so the check does not depend on how many ticks that frame added.
    // The next one must add exactly one, from "late" alone.
    int before = w.ticks;
    rt.Step(kFrame);
    EXPECT_EQ(w.ticks, before + 1);
}

TEST(Routine, IsNotStartedOnAnInactiveComponent)
{
    Runtime rt;
    LogCapture log;
    auto& obj = rt.scene().CreateObject("w");
    auto& w = obj.AddComponent<Worker>();
    obj.SetActive(false);
    // CountFrames() only creates the routine; its body does not run until the scheduler starts it.
    // The refused start therefore leaves ticks at 0 and logs an error.
    w.StartRoutine("count", w.CountFrames());
    EXPECT_EQ(w.ticks, 0);
    EXPECT_FALSE(w.IsRoutineRunning("count"));
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Routine, ClearingTheSchedulerEndsEveryRoutine)
{
    // Declared outside the inner block because the sentinels write to it while the Runtime is
    // being destroyed.
    int destroyed = 0;
    {
        Runtime rt;
        auto& w = rt.scene().CreateObject("w").AddComponent<Worker>();
        auto body = [&]() -> Routine {
            Sentinel s{&destroyed};
            co_await WaitSeconds(100);
        };
        w.StartRoutine(body());
        // A null owner starts a routine tied to no component; it too must end with the scheduler.
        rt.routines().Start(nullptr, "free", body());
        EXPECT_EQ(rt.routines().runningCount(), 2u);
    }
    EXPECT_EQ(destroyed, 2);
}

namespace {
// A routine that, at its end, stops and restarts itself by name (a looping animation).
struct Glow : Component
{
    INK_COMPONENT(Glow)
  public:
    int steps = 0;
    void Restart()
    {
        // When called from Pulse, this stops the routine that is executing this very line. The new
        // one then takes over the name while the old one finishes its step.
        StopRoutine("glow");
        StartRoutine("glow", Pulse());
    }
    Routine Pulse()
    {
        ++steps;
        co_await WaitSeconds(0.05f);
        Restart();
    }
};
}  // namespace

TEST(Routine, ARoutineMayRestartItselfByName)
{
    Runtime rt;
    auto& g = rt.scene().CreateObject("title").AddComponent<Glow>();
    g.Restart();
    for (int i = 0; i < 10; ++i) rt.Step(0.05f);
    // One step from the first Restart and one for each of ten frames, as every 0.05 s frame
    // completes a 0.05 s wait. A running count of 1 shows that the old routines do not pile up.
    EXPECT_EQ(g.steps, 11);
    EXPECT_EQ(rt.routines().runningCount(), 1u);
    EXPECT_TRUE(g.IsRoutineRunning("glow"));
}
