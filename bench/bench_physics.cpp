// Point queries over a design-sized set of polygon colliders: what the touch hit test and the ink
// machine's highlight ask for every frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PolygonCollider.h"

using namespace ink;

namespace {

// 250 star-shaped parts of 20 to 60 vertices, packed over a 10 x 16 area so that they overlap the
// way design parts do, under one design object.
struct Design
{
    Runtime rt;
    SceneObject* root = nullptr;
    std::vector<Vec2> probes;

    Design()
    {
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-5, 5), y(-8, 8), r(0.3f, 1.2f), unit(0, 1);
        root = &rt.scene().CreateObject("design");
        for (int i = 0; i < 250; ++i) {
            auto& part = rt.scene().CreateObject("part", root);
            part.transform().SetLocalPosition({x(rng), y(rng), 0});
            int n = 20 + static_cast<int>(unit(rng) * 41);
            std::vector<Vec2> pts;
            float base = r(rng);
            for (int k = 0; k < n; ++k) {
                float a = 2 * kPi * k / n, rad = base * (0.7f + 0.3f * unit(rng));
                pts.push_back({std::cos(a) * rad, std::sin(a) * rad});
            }
            part.AddComponent<PolygonCollider>().SetPoints(std::move(pts));
        }
        for (int i = 0; i < 1024; ++i) probes.push_back({x(rng), y(rng)});
    }
};

void BM_PointQuery250Polygons(benchmark::State& state)
{
    Design d;
    std::vector<Collider*> hits;
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        ink::PhysicsWorld::Of(d.rt).OverlapPointAll(d.probes[i++ & 1023], hits);
        found += hits.size();
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["hits/query"] = benchmark::Counter(static_cast<double>(found) / state.iterations());
}
BENCHMARK(BM_PointQuery250Polygons);

// The design moved since the last query (a drag frame): shapes and grid are rebuilt first.
void BM_PointQueryAfterMove(benchmark::State& state)
{
    Design d;
    std::vector<Collider*> hits;
    std::size_t i = 0;
    for (auto _ : state) {
        d.root->transform().SetLocalPosition({static_cast<float>(i & 1) * 0.01f, 0, 0});
        ink::PhysicsWorld::Of(d.rt).OverlapPointAll(d.probes[i++ & 1023], hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
BENCHMARK(BM_PointQueryAfterMove);

}  // namespace
