// Lifecycle order, the failure guard around hooks, and the main-thread dispatcher.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Tween.h"

using namespace ink;

namespace {
// Where Hooks components write their calls. It is null outside a TraceScope, and then nothing is
// recorded.
std::vector<std::string>* g_trace = nullptr;

// Records each lifecycle call as "label.hook" in the shared trace, so a test can compare the exact
// order across several components with one list.
struct Hooks : Component
{
    INK_COMPONENT(Hooks)
  public:
    explicit Hooks(std::string l) : label(std::move(l)) {}
    std::string label;
    bool throwInUpdate = false;
    int updates = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override
    {
        // Counted before the throw, so a failing update still shows that it was called.
        ++updates;
        Note("Update");
        if (throwInUpdate) throw std::runtime_error("update of " + label + " failed");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook)
    {
        if (g_trace) g_trace->push_back(label + "." + hook);
    }
};

// Points g_trace at its own list for the length of a test. Declare it before the Runtime: locals
// are destroyed in reverse order, so hooks that run while the Runtime is torn down still find a
// live list.
struct TraceScope
{
    std::vector<std::string> trace;
    TraceScope() { g_trace = &trace; }
    ~TraceScope() { g_trace = nullptr; }
};

Hooks& AddHooks(SceneObject& o, std::string label)
{
    return o.AddComponent<Hooks>(std::move(label));  // Awake runs inside AddComponent
}
}  // namespace

TEST(Lifecycle, EveryAwakeOfALoadedSceneRunsBeforeAnyStart)
{
    TraceScope t;
    Runtime rt;
    rt.scene().SetBuilder([](Scene& s) {
        auto& a = s.CreateObject("a");
        AddHooks(a, "A");
        AddHooks(s.CreateObject("b", &a), "B");
        auto& c = s.CreateObject("c");
        // Load runs Awake only after the whole builder has returned, so C is already disabled when
        // its OnEnable would be due.
        AddHooks(c, "C").SetEnabled(false);  // disabled: Awake only
        auto& d = s.CreateObject("d");
        d.SetActive(false);
        AddHooks(d, "D");  // inactive object: nothing at all
    });
    // Load makes two passes, all Awake calls and then all OnEnable calls, with parents before
    // children. Start is left to the next Step.
    rt.scene().Load();
    EXPECT_EQ(t.trace,
              (std::vector<std::string>{"A.Awake", "B.Awake", "C.Awake", "A.OnEnable", "B.OnEnable"}));
    t.trace.clear();
    rt.Step(0.1f);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"A.Start", "B.Start", "A.Update", "B.Update", "A.LateUpdate",
                                                 "B.LateUpdate"}));
    t.trace.clear();
    // The late object gets Awake and OnEnable here, inside SetActive. Its Start comes in the next
    // Step, ahead of every Update of that frame, so D joins A and B without missing a phase.
    rt.scene().Find("d")->SetActive(true);
    rt.Step(0.1f);
    EXPECT_EQ(t.trace,
              (std::vector<std::string>{"D.Awake", "D.OnEnable", "D.Start", "A.Update", "B.Update",
                                        "D.Update", "A.LateUpdate", "B.LateUpdate", "D.LateUpdate"}));
}

TEST(Lifecycle, EnableDisableAndDestroyHooks)
{
    TraceScope t;
    Runtime rt;
    auto& parent = rt.scene().CreateObject("p");
    auto& child = rt.scene().CreateObject("c", &parent);
    auto& h = AddHooks(child, "H");
    EXPECT_EQ(t.trace, (std::vector<std::string>{"H.Awake", "H.OnEnable"}));
    t.trace.clear();
    // Deactivating the parent changes the child's activeInHierarchy but not its own activeSelf
    // flag, and H gets OnDisable at once.
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(h.isActiveAndEnabled());
    rt.Step(0.1f);  // no Start or Update while inactive
    h.SetEnabled(false);
    parent.SetActive(true);  // still disabled: no OnEnable
    EXPECT_EQ(t.trace, (std::vector<std::string>{"H.OnDisable"}));
    h.SetEnabled(true);
    rt.Step(0.1f);
    EXPECT_EQ(t.trace,
              (std::vector<std::string>{"H.OnDisable", "H.OnEnable", "H.Start", "H.Update", "H.LateUpdate"}));
    t.trace.clear();
    // Destroy is deferred: no hook runs here, and H still gets a full Update and LateUpdate in the
    // next Step before OnDisable and OnDestroy.
    rt.scene().Destroy(parent);
    EXPECT_TRUE(t.trace.empty());
    rt.Step(0.1f);
    EXPECT_EQ(t.trace, (std::vector<std::string>{"H.Update", "H.LateUpdate", "H.OnDisable", "H.OnDestroy"}));
}

TEST(Lifecycle, AFailingHookIsLoggedAndTheNextFrameRunsNormally)
{
    Runtime rt;
    LogCapture log;
    auto& bad = AddHooks(rt.scene().CreateObject("bad"), "Bad");
    bad.throwInUpdate = true;
    auto& good = AddHooks(rt.scene().CreateObject("good"), "Good");
    rt.Step(0.1f);
    rt.Step(0.1f);
    // The component that threw is not switched off: it is called again in the second frame, which
    // gives two updates and two logged errors. The good component runs in both frames too.
    EXPECT_EQ(bad.updates, 2);
    EXPECT_EQ(good.updates, 2);
    ASSERT_EQ(log.Errors().size(), 2u);
    EXPECT_NE(log.Errors()[0].find("update of Bad failed"), std::string::npos);
    // The log entry names the component type as well as the exception text.
    EXPECT_NE(log.Errors()[0].find("Hooks"), std::string::npos);
}

TEST(Dispatcher, RunsPostsFromAnotherThreadInOrderOncePerFrame)
{
    Runtime rt;
    LogCapture log;
    std::vector<int> seen;
    std::atomic<bool> go{false};
    // The worker spins until go is set, then posts 500 numbered actions and, after number 250, one
    // that throws.
    std::thread worker([&] {
        while (!go) std::this_thread::yield();
        for (int i = 0; i < 500; ++i) {
            rt.dispatcher().Post([&seen, i] { seen.push_back(i); });
            if (i == 250) rt.dispatcher().Post([] { throw std::runtime_error("ad callback failed"); });
        }
    });
    go = true;
    // Joining first means every post is in the queue before the Step. It also makes the check of
    // seen free of a data race, since the actions themselves run on the main thread.
    worker.join();
    EXPECT_TRUE(seen.empty());  // nothing runs off a frame
    rt.Step(0.1f);
    // All 500 arrive in posting order, so the action that threw did not stop those queued behind
    // it.
    ASSERT_EQ(seen.size(), 500u);
    for (int i = 0; i < 500; ++i) EXPECT_EQ(seen[i], i);
    EXPECT_TRUE(log.Contains("ad callback failed"));

    // An action posted while the queue runs waits for the next frame.
    int later = 0;
    rt.dispatcher().Post([&] { rt.dispatcher().Post([&] { ++later; }); });
    rt.Step(0.1f);
    EXPECT_EQ(later, 0);
    rt.Step(0.1f);
    EXPECT_EQ(later, 1);
}

TEST(Runtime, FrameTimeAndFixedPhysicsSteps)
{
    Runtime rt;
    EXPECT_FLOAT_EQ(FrameTime::kFixedDeltaTime, 0.02f);
    // 60 frames of 1/60 s make 1 s, which holds 1 / 0.02 = 50 physics steps. Some frames therefore
    // run no physics step.
    for (int i = 0; i < 60; ++i) rt.Step(1.0f / 60);
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 1.0f / 60);
    EXPECT_NEAR(rt.time().time, 1.0, 1e-5);
    EXPECT_EQ(rt.time().frameCount, 60);
    EXPECT_EQ(rt.time().physicsStepCount, 50);
    rt.Step(-1);  // a clock going backwards counts as an empty frame
    rt.Step(NAN);
    EXPECT_NEAR(rt.time().time, 1.0, 1e-5);
    // Both odd steps count as frames, 60 + 2 = 62, but add no time.
    EXPECT_EQ(rt.time().frameCount, 62);
}

TEST(Runtime, CurrentIsTheNewestLiveRuntimeWhateverOrderTheyEnd)
{
    // Compared with at the end instead of nullptr, so the test also holds if another Runtime is
    // alive in the process.
    Runtime* before = Runtime::Current();  // normally none
    auto a = std::make_unique<Runtime>();
    auto b = std::make_unique<Runtime>();
    EXPECT_EQ(Runtime::Current(), b.get());
    a.reset();  // the older one ends first
    EXPECT_EQ(Runtime::Current(), b.get());
    b.reset();
    EXPECT_EQ(Runtime::Current(), before);
    if (!before) {
        // With no current Runtime there is no tween engine to return, so the call has to throw.
        EXPECT_THROW(Tween::Engine(), std::logic_error);
    }
}

namespace {
// Changes the component list and the parent's child list from inside its own hooks, the case where
// a walk holding iterators into those lists would break.
struct Grows : Component
{
    INK_COMPONENT(Grows)
  public:
    int made = 0;
    void Awake() override
    {
        // Adding components and siblings from a hook while the activation walks the lists.
        for (int i = 0; i < 8; ++i) gameObject().AddComponent<Hooks>("added");
    }
    void OnEnable() override
    {
        // The counter limits this to the first enable, and the parent check skips root objects.
        // The siblings carry no Grows, so the growth does not feed itself.
        if (made++ == 0 && gameObject().parent())
            for (int i = 0; i < 8; ++i) scene().CreateObject("sibling", gameObject().parent());
    }
};
}  // namespace

TEST(Lifecycle, HooksMayAddComponentsAndChildrenDuringActivation)
{
    Runtime rt;
    auto& root = rt.scene().CreateObject("root");
    root.SetActive(false);
    for (int i = 0; i < 3; ++i) rt.scene().CreateObject("child", &root).AddComponent<Grows>();
    root.SetActive(true);
    // Three original children plus eight siblings made by each of them: 27.
    EXPECT_EQ(root.childCount(), 3 + 3 * 8);
    // Siblings have no Hooks, so only the original children are checked. Their added components
    // must have been enabled as well, although they joined during the walk.
    for (auto* ch : root.children())
        if (ch->name() == "child") {
            EXPECT_EQ(ch->GetComponents<Hooks>().size(), 8u);
            for (auto* h : ch->GetComponents<Hooks>()) EXPECT_TRUE(h->isActiveAndEnabled());
        }
}
