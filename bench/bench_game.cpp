// The game core's hot paths on the real content: the hand-touch hit test over the largest design
// and putting the largest design on its body part.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/LargestDesign.h"
#include "engine/core/Camera.h"
#include "engine/input/PointerSystem.h"
#include "game/Scripts/EngineTypes.h"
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

// The interface element under a press, over the full game scene on the colouring screen:
// presses over the palette, the client card and the design (where no element takes it).
void BM_InterfaceTargetAt(benchmark::State& state)
{
    LargestDesign game;
    ScreenManager& sm = *game.gm->SM;
    sm.TriggerClienteleModeSelect();
    sm.LevelSelectScreen->SetActive(false);
    if (sm.GenericUIScreen) sm.GenericUIScreen->SetActive(false);
    sm.ColorPallete->SetActive(true);
    sm.DoneButton2->SetActive(true);
    game.rt->Step(1.0f / 60);
    ink::PointerSystem& pointer = game.rt->pointer();
    std::vector<ink::Vec2> presses;
    for (int y = 100; y < 1900; y += 150)
        for (int x = 60; x < 1080; x += 170) presses.push_back({float(x), float(y)});
    int hits = 0;
    for (ink::Vec2 p : presses) hits += pointer.InterfaceTargetAt(p) != nullptr;
    std::size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(pointer.InterfaceTargetAt(presses[k]));
        k = (k + 1) % presses.size();
    }
    state.counters["hits"] = hits;
    state.counters["presses"] = double(presses.size());
}
BENCHMARK(BM_InterfaceTargetAt)->Unit(benchmark::kMicrosecond);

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

}  // namespace
