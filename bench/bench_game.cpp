// The game core's hot paths on the real content: the hand-touch hit test over the largest design,
// putting the largest design on its body part, and saving and restoring its colouring.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "bench/LargestDesign.h"
#include "engine/core/Camera.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"

namespace {

using namespace game;

// The largest design on its body part, after one more frame.
struct LargestDesign : benchsupport::LargestDesign
{
    LargestDesign() { rt->Step(1.0f / 60); }
};

void BM_HitTestLargestDesign(benchmark::State& state)
{
    LargestDesign game;
    GameManager& gm = *game.gm;
    if (gm.CurrentTattooTotalParts != 192) state.SkipWithError("largest design does not have 192 parts");
    ink::Camera& cam = *ink::Camera::Main(game.rt->scene());
    // Presses spread over the design's parts.
    std::vector<ink::Vec2> presses;
    for (int i = 0; i < gm.CurrentTattooTotalParts; i += 7)
        presses.push_back(cam.WorldToScreen(gm.CurrentTattooPartsRenderer[i]->bounds().Center()));
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(gm.HandTouchHitTest(presses[k]));
        k = (k + 1) % presses.size();
    }
}
BENCHMARK(BM_HitTestLargestDesign)->Unit(benchmark::kMicrosecond);

void BM_OnTattooSelectLargestDesign(benchmark::State& state)
{
    LargestDesign game;
    GameManager& gm = *game.gm;
    for (auto _ : state) {
        gm.OnTattooSelect(nullptr, static_cast<int>(CategoryID::Tribal), 0, false);
        state.PauseTiming();
        game.rt->scene().EndOfFrame();  // the replaced design is destroyed at the end of the frame
        state.ResumeTiming();
    }
    if (gm.CurrentTattooTotalParts != 192) state.SkipWithError("largest design does not have 192 parts");
}
BENCHMARK(BM_OnTattooSelectLargestDesign)->Unit(benchmark::kMillisecond);

// The largest design fully coloured, its colouring kept in a real preference store on disk.
struct SavedLargestDesign : LargestDesign
{
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ink-bench-save-" + std::to_string(::getpid()));
    std::unique_ptr<ink::SqlitePreferenceStore> store;

    SavedLargestDesign()
    {
        std::filesystem::create_directories(folder);
        store = std::make_unique<ink::SqlitePreferenceStore>(ink::SqlitePreferenceStore::FileIn(folder));
        rt->services().prefs = store.get();
        GameManager& g = *gm;
        for (int i = 0; i < g.CurrentTattooTotalParts; ++i) {
            const ColorManager& family = g.Colors.at(i % g.Colors.size());
            GameManager::CurrColor = family.MinorShades.at(i % 10);
            GameManager::CurrMajorShade = family.MajorShade;
            GameManager::CurrColorSyntax = ColorName(family.MajorShade, i % 10);
            g.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
        }
        g.CurrentTattoo->SetLocalRotation(-30);
        g.OnSave();
    }
    ~SavedLargestDesign()
    {
        rt.reset();
        store.reset();
        std::filesystem::remove_all(folder);
    }
};

void BM_OnSaveLargestDesign(benchmark::State& state)
{
    SavedLargestDesign game;
    GameManager& gm = *game.gm;
    if (gm.CurrentTattooTotalParts != 192) state.SkipWithError("largest design does not have 192 parts");
    for (auto _ : state) gm.OnSave();
    if (game.store->GetString("CID11 C10 T0MJ").empty()) state.SkipWithError("nothing was stored");
}
BENCHMARK(BM_OnSaveLargestDesign)->Unit(benchmark::kMillisecond);

void BM_OnLoadTattooLargestDesign(benchmark::State& state)
{
    SavedLargestDesign game;
    GameManager& gm = *game.gm;
    if (gm.CurrentTattooTotalParts != 192) state.SkipWithError("largest design does not have 192 parts");
    for (auto _ : state) gm.OnLoadTattoo();
    if (ColorsEqual(gm.CurrentTattooPartsRenderer[0]->GetColor(ink::Material::kMainColor), gm.transColor))
        state.SkipWithError("the saved colouring was not restored");
}
BENCHMARK(BM_OnLoadTattooLargestDesign)->Unit(benchmark::kMillisecond);

}  // namespace
