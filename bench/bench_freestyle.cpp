// The freestyle mode on the real content: keeping a screenshot of the colouring screen (the frame
// read back from the renderer in the frame after the camera is pressed, and handed to the platform,
// which writes the PNG into a folder on a thread of its own).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "engine/core/Image.h"
#include "engine/core/Runtime.h"
#include "engine/platform/AnalyticsService.h"
#include "engine/platform/Clock.h"
#include "engine/platform/MemoryPreferenceStore.h"
#include "engine/platform/Platform.h"
#include "engine/render/Offscreen.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/support/ShippedContent.h"

namespace {

using namespace game;

struct FreestyleColouring
{
    ink::MemoryPreferenceStore prefs;
    ink::MemoryAnalytics analytics;
    ink::ManualClock clock{ink::DateTime::Utc(2026, 1, 1, 12)};
    ink::Runtime rt{ink::Runtime::kCanvasReference};
    ink::OffscreenTarget target{1080, 1920};

    // The first design of the first category open on the colouring screen, in the screenshot mode.
    FreestyleColouring()
    {
        prefs.SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
        prefs.SetInt("C1 T0", 1);
        rt.services().prefs = &prefs;
        rt.services().content = &inktest::ShippedPack();
        rt.services().analytics = &analytics;
        rt.services().clock = &clock;
        rt.scene().SetBuilder([](ink::Scene& s) { BuildGameScene(s); });
        rt.scene().Load();
        rt.Step(1.0f / 60);
        ScreenManager& sm = *ScreenManager::Current();
        sm.OnFreeStyle(false);
        rt.Step(1.0f / 60);
        GameManager& gm = *GameManager::instance;
        gm.FreeStyleCategories.at(0)->SendCategory_FS();
        auto& slot = *gm.FreeStyleTemplateTattooGridObject->GetChild(0)
                          .gameObject()
                          .GetComponent<FreeStyleTattooHandler>();
        slot.OnTattooPress();
        sm.TriggerScreenShotMode_FS(false);
        rt.Step(1.0f / 60);
        target.context().DrawScene(rt);
    }
};

void BM_ReadBackFrame(benchmark::State& state)
{
    FreestyleColouring game;
    for (auto _ : state) benchmark::DoNotOptimize(game.target.Pixels());
}
BENCHMARK(BM_ReadBackFrame)->Unit(benchmark::kMillisecond);

void BM_KeepScreenShot(benchmark::State& state)
{
    FreestyleColouring game;
    const ink::PixelData frame = game.target.Pixels();
    const auto folder = std::filesystem::temp_directory_path() / "ink-bench-screenshots";
    std::filesystem::remove_all(folder);
    ink::DesktopPlatform platform({.screenshotFolder = folder}, {});
    // Time is what the frame pays (the name taken, the picture handed over); written_ms is how long
    // the writer thread goes on after that.
    double written = 0;
    int kept = 0;
    for (auto _ : state) {
        auto path = platform.SaveScreenshot(frame, "bench");
        if (!path) {
            state.SkipWithError("the screenshot was not kept");
            break;
        }
        state.PauseTiming();
        const auto t0 = std::chrono::steady_clock::now();
        platform.FinishWrites();
        written += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        state.counters["written_ms"] = written / ++kept;
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(*path));
        std::filesystem::remove(*path);
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeepScreenShot)->Unit(benchmark::kMillisecond);

}  // namespace
