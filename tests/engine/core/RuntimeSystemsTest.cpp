// Systems of the layers above the core, owned by the runtime, and the parts of a frame they do.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using namespace ink;

namespace {

std::vector<std::string>* g_trace = nullptr;

void Note(const std::string& what)
{
    if (g_trace) g_trace->push_back(what);
}

struct Updates : Component
{
    INK_COMPONENT(Updates)
  public:
    void Update() override { Note("Update"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

struct Named
{
    explicit Named(std::string n) : name(std::move(n)) {}
    ~Named() { Note("~" + name); }
    std::string name;
};
struct First : Named
{
    First() : Named("First") {}
};
struct Second : Named
{
    Second() : Named("Second") {}
};

struct Trace
{
    std::vector<std::string> lines;
    Trace() { g_trace = &lines; }
    ~Trace() { g_trace = nullptr; }
};

}  // namespace

TEST(RuntimeStages, RunInTheirOrderBeforeUpdateWhateverOrderTheyWereSetIn)
{
    Trace trace;
    Runtime rt;
    rt.scene().CreateObject("o").AddComponent<Updates>();
    std::vector<float> physicsSteps;
    rt.SetStage(Runtime::Stage::Physics, [&](float dt) {
        Note("Physics");
        physicsSteps.push_back(dt);
    });
    rt.SetStage(Runtime::Stage::PointerEvents, [](float) { Note("PointerEvents"); });
    rt.SetStage(Runtime::Stage::Input, [](float) { Note("Input"); });

    rt.Step(0.05f);  // two fixed steps of 0.02 s, a hundredth left over
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"Input", "PointerEvents", "Physics", "Physics", "Update"}));
    EXPECT_EQ(physicsSteps, (std::vector<float>{FrameTime::kFixedDeltaTime, FrameTime::kFixedDeltaTime}));
    EXPECT_EQ(rt.time().physicsStepCount, 2);

    // Set again, a stage does the new work only; a runtime without physics still counts its steps.
    trace.lines.clear();
    rt.SetStage(Runtime::Stage::Input, [](float) { Note("Input again"); });
    rt.SetStage(Runtime::Stage::Physics, nullptr);
    rt.Step(0.01f);
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"Input again", "PointerEvents", "Update"}));
    EXPECT_EQ(rt.time().physicsStepCount, 3);
}

TEST(RuntimeSystems, OneOfATypeFoundByTypeAndGoneAfterTheSceneLastMadeFirst)
{
    Trace trace;
    {
        Runtime rt;
        rt.scene().CreateObject("o").AddComponent<Updates>();
        EXPECT_EQ(rt.FindSystem<First>(), nullptr);
        First& first = rt.AddSystem(std::make_unique<First>());
        Second& second = rt.AddSystem(std::make_unique<Second>());
        EXPECT_EQ(rt.FindSystem<First>(), &first);
        EXPECT_EQ(rt.FindSystem<Second>(), &second);
        EXPECT_THROW(rt.AddSystem(std::make_unique<First>()), std::logic_error);
        EXPECT_EQ(rt.FindSystem<First>(), &first);  // the one there stays
        trace.lines.clear();                        // the refused one went at once
    }
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"OnDestroy", "~Second", "~First"}));
}
