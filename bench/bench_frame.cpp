// One frame of a large scene: 10 000 objects in a nested hierarchy, a fifth of them with an
// Update, 50 running tweens and a few routines. Plus the transform and reload costs behind it.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"

using namespace ink;

namespace {
// Times the runtime on a fixed tree of objects whose small components each load a different path:
// an Update that changes a transform, one that only counts, plain data with a reference, and a
// routine resumed frame after frame. One builder makes the tree and lists its leaves; the
// benchmarks then step, move or reload it.
struct Spinner : Component
{
    INK_COMPONENT(Spinner)
  public:
    float speed = 30;
    void Update() override
    {
        // Scaling by deltaTime makes speed a rate per second: 30 at a 1/60 s step adds 0.5 a
        // frame.
        transform().SetLocalRotation(transform().localRotation() + speed * runtime().time().deltaTime);
    }
};

struct Counter : Component
{
    INK_COMPONENT(Counter)
  public:
    int frames = 0;
    void Update() override { ++frames; }
};

struct Data : Component
{
    INK_COMPONENT(Data)
  public:
    int value = 0;
    Ref<SceneObject> link;
};

struct Pulse : Component
{
    INK_COMPONENT(Pulse)
  public:
    int beats = 0;
    Routine Beat()
    {
        // Has no exit of its own; the co_await below hands control back each round, without which
        // the first resume would never return.
        for (;;) {
            ++beats;
            co_await NextFrame();
        }
    }
};

// 100 roots, each with 9 children, each with 10 grandchildren: 10 000 objects.
void BuildLargeScene(Scene& s, std::vector<SceneObject*>& leaves)
{
    // Counts leaves across the whole tree: 100 x 9 x 10 = 9,000, plus 900 children and 100 roots.
    int n = 0;
    for (int r = 0; r < 100; ++r) {
        auto& root = s.CreateObject("root");
        root.transform().SetLocalPosition({float(r), 0, 0});
        for (int c = 0; c < 9; ++c) {
            auto& child = s.CreateObject("child", &root);
            child.transform().SetLocalPosition({0, float(c), 0});
            if (c == 0) child.AddComponent<Counter>();
            for (int g = 0; g < 10; ++g) {
                auto& leaf = s.CreateObject("leaf", &child);
                leaf.transform().SetLocalPosition({0.1f * g, 0, 0});
                // n is raised before the test, so within each group of ten g = 4 and 9 get a
                // Spinner, with those speeds, and g = 0 and 5 get Data. That is 1,800 Spinners,
                // and the 100 Counters bring the objects with an Update to 1,900.
                if (++n % 5 == 0)
                    leaf.AddComponent<Spinner>().speed = float(g);
                else if (n % 5 == 1)
                    leaf.AddComponent<Data>().link = &root;
                leaves.push_back(&leaf);
            }
        }
    }
}

void BM_Frame10kObjects50Tweens(benchmark::State& state)
{
    Runtime rt;
    std::vector<SceneObject*> leaves;
    rt.scene().SetBuilder([&](Scene& s) { BuildLargeScene(s, leaves); });
    rt.scene().Load();
    float sink = 0;
    // The highest index is 24 * 300 = 7,200, inside the 9,000 leaves. Multiples of 10 are leaves
    // with g = 0, so no Spinner shares an object with these tweens.
    for (int i = 0; i < 25; ++i)
        rt.tweens().Move(*leaves[i * 300], {1, 2, 0}, 0.75f).SetLoops(-1, LoopType::PingPong);
    for (int i = 0; i < 20; ++i)
        rt.tweens().Value(0, 1, 0.5f, [&](float v) { sink += v; }).SetLoops(-1, LoopType::Restart);
    for (int i = 0; i < 5; ++i)
        rt.tweens().Scale(*leaves[i * 1000 + 7], 1.5f, 1.0f).SetLoops(-1, LoopType::PingPong);
    for (int i = 0; i < 10; ++i) {
        auto& p = leaves[i * 900 + 3]->AddComponent<Pulse>();
        p.StartRoutine("beat", p.Beat());
    }
    rt.Step(1.0f / 60);  // Start runs in the first frame
    for (auto _ : state) {
        rt.Step(1.0f / 60);
        benchmark::DoNotOptimize(sink);
    }
    state.counters["objects"] = double(rt.scene().objectCount());
    // Read after the timed loop, so it shows whether all 25 + 20 + 5 tweens were still running.
    state.counters["tweens"] = double(rt.tweens().runningCount());
}
BENCHMARK(BM_Frame10kObjects50Tweens)->Unit(benchmark::kMicrosecond);

// Moving every root and reading every leaf's world position: the cache refresh after a change.
void BM_TransformWorldPositions10k(benchmark::State& state)
{
    Runtime rt;
    std::vector<SceneObject*> leaves;
    // Built straight into the scene and never stepped, so the timing holds transform work without
    // any Update.
    BuildLargeScene(rt.scene(), leaves);
    float x = 0;
    for (auto _ : state) {
        // A new x each pass makes every root's position really change.
        x += 0.01f;
        for (auto* root : rt.scene().roots()) root->transform().SetLocalPosition({x, 0, 0});
        float sum = 0;
        for (auto* leaf : leaves) sum += leaf->transform().position().x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_TransformWorldPositions10k)->Unit(benchmark::kMicrosecond);

// A scene reload: destroying 10 000 objects and building them again.
void BM_Reload10kObjects(benchmark::State& state)
{
    Runtime rt;
    std::vector<SceneObject*> leaves;
    rt.scene().SetBuilder([&](Scene& s) {
        // The reload destroys the objects these pointers name; without the clear, each rebuild
        // would also add another 9,000 entries.
        leaves.clear();
        BuildLargeScene(s, leaves);
    });
    rt.scene().Load();
    for (auto _ : state) {
        // Only asks for the reload; the Step below carries it out, so a whole frame is timed with
        // it.
        rt.scene().RequestReload();
        rt.Step(1.0f / 60);
    }
}
BENCHMARK(BM_Reload10kObjects)->Unit(benchmark::kMillisecond);
}  // namespace
