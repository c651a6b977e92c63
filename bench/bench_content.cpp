// Reading the game's content from its pack: opening it (header and index) and loading everything
// the scene is made of (catalogue, every picture decoded, sounds), as a start does.
#include <benchmark/benchmark.h>

#include "engine/content/ContentPack.h"
#include "game/Scene/SceneContent.h"
#include "tests/support/ShippedContent.h"

namespace {

void BM_OpenContentPack(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ink::ContentPack::Open(inktest::ShippedPackPath()));
}
BENCHMARK(BM_OpenContentPack)->Unit(benchmark::kMicrosecond);

// Every entry the scene reads, checked and decoded; the memory comes back to the allocator
// between runs, as it does not at a real start (see bench/README.md for the first, cold load).
void BM_LoadAllContent(benchmark::State& state)
{
    const ink::ContentPack& pack = inktest::ShippedPack();
    std::size_t pictures = 0;
    for (auto _ : state) {
        game::SceneContent content = game::ReadSceneContent(pack);
        pictures = content.designs.size() + content.icons.size() + content.portraits.size();
        benchmark::DoNotOptimize(content);
    }
    state.counters["pictures"] = static_cast<double>(pictures);
    state.counters["entries"] = static_cast<double>(pack.Names().size());
}
BENCHMARK(BM_LoadAllContent)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
