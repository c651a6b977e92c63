// The game core's hot paths on the real content: the hand-touch hit test over the largest design
// and putting the largest design on its body part.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Camera.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"

namespace {

using namespace game;

// A running game scene with the largest design ("C10 T0", 192 parts) on a body part, parts shown.
struct LargestDesign
{
    ink::MemoryPreferenceStore prefs;
    ink::MemoryAnalytics analytics;
    std::unique_ptr<ink::Runtime> rt;
    GameManager* gm = nullptr;

    LargestDesign()
    {
        rt = std::make_unique<ink::Runtime>();
        rt->services().prefs = &prefs;
        rt->services().analytics = &analytics;
        rt->scene().SetBuilder([](ink::Scene& s) { BuildGameScene(s); });
        rt->scene().Load();
        rt->Step(1.0f / 60);
        gm = GameManager::instance.get();
        ink::Transform& holder = gm->SM->BodyPartMapper->LoadBodyPart(LevelManager::BodyPart::MaleBack);
        gm->LoadCategories(holder, 10, static_cast<int>(CategoryID::Tribal), 0);
        gm->OnTattooSelectionComplete();
        ScreenManager::CurrentScreen = ScreenManager::ScreenID::ColoringScreen;
        rt->Step(1.0f / 60);
    }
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

}  // namespace
