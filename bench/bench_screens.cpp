// The screens on the real content: going back to the client list, which reloads the whole game
// scene with an intent and opens the list again from it.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace game;

// One iteration: the client list button's work (the intent stored, the reload asked for), the
// frame at whose end the scene is rebuilt, and the fresh scene's first frame, which reads the
// intent, deletes it and opens the list.
void BM_ReloadThroughClientListIntent(benchmark::State& state)
{
    ink::MemoryPreferenceStore prefs;
    ink::MemoryAnalytics analytics;
    ink::Runtime rt;
    rt.services().prefs = &prefs;
    rt.services().content = &inktest::ShippedPack();
    rt.services().analytics = &analytics;
    // A returning guest past the tutorial: a store without "Tutorial" starts the tutorial, whose
    // lessons keep the client list from opening.
    prefs.SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
    prefs.SetString(PrefKeys::LoginMode, "Guest");
    prefs.SetString(PrefKeys::MyGuestID, "0f8fad5b-d9cb-469f-a165-70867728950e");
    prefs.SetInt(PrefKeys::ClientIndicator, 2);
    rt.scene().SetBuilder([](ink::Scene& s) { BuildGameScene(s); });
    rt.scene().Load();
    rt.Step(1.0f / 60);
    for (auto _ : state) {
        ScreenManager::Current()->OnClientListClick();
        rt.Step(1.0f / 60);
        rt.Step(1.0f / 60);
        if (ScreenManager::CurrentScreen != ScreenManager::ScreenID::ClienteleScreen ||
            prefs.HasKey(PrefKeys::LoadClient)) {
            state.SkipWithError("the reload did not open the client list from its intent");
            break;
        }
        analytics.Clear();
    }
    state.counters["objects"] = static_cast<double>(rt.scene().objectCount());
}
BENCHMARK(BM_ReloadThroughClientListIntent)->Unit(benchmark::kMillisecond);

}  // namespace
