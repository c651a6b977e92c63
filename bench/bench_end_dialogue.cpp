// The frame in which FINISH is pressed on the preview of the largest design (192 parts, every part
// coloured): the colouring is saved to a real preference store on disk and rated, the level rises,
// the end dialogue opens and is drawn for the first time, offscreen at 1080 x 1920 with the
// software renderer. And the slowest frame of the dialogue's animation after it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "bench/BenchQuick.h"
#include "bench/LargestDesign.h"
#include "engine/input/Input.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "engine/render/Offscreen.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"

namespace {

using namespace game;
constexpr float kFrame = 1.0f / 60;

struct FinishedLargestDesign
{
    benchsupport::LargestDesign game{false};
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("ink-bench-end-" + std::to_string(::getpid()));
    std::unique_ptr<ink::SqlitePreferenceStore> store;
    ink::OffscreenTarget target{1080, 1920};
    ink::Runtime& rt = *game.rt;
    GameManager& gm = *game.gm;
    ScreenManager& sm = *gm.SM;
    ink::Vec2 finish;  // the FINISH button, in screen pixels

    FinishedLargestDesign()
    {
        std::filesystem::create_directories(folder);
        store = std::make_unique<ink::SqlitePreferenceStore>(ink::SqlitePreferenceStore::FileIn(folder));
        rt.services().prefs = store.get();
        rt.SetScreenSize({1080, 1920});
        sm.OnTattooSelection();
        for (int i = 0; i < 3; ++i) rt.Step(kFrame);
        sm.OnReadDialogue();
        // Half the parts in each family the first client asks for: three stars.
        const auto& asked = gm.Levels.at(0).MyShade;
        for (int i = 0; i < gm.CurrentTattooTotalParts; ++i) {
            const ColorManager& family = gm.Colors.at(static_cast<int>(asked.at(i % asked.size())));
            GameManager::CurrColor = family.MinorShades.at(4);
            GameManager::CurrMajorShade = family.MajorShade;
            GameManager::CurrColorSyntax = ColorName(family.MajorShade, 4);
            gm.CurrentTattooPartColorHandler[i]->IfLegalColor(true);
        }
        rt.Step(kFrame);
        sm.OnPreview();
        auto* rect = sm.CompleteButton->GetComponent<ink::UIRect>();
        auto c = rect->WorldCorners();
        finish = rt.CanvasToScreen((c[0] + c[2]) * 0.5f);
    }
    ~FinishedLargestDesign()
    {
        game.rt->scene().DestroyAll();
        store.reset();
        std::filesystem::remove_all(folder);
    }

    // Back on the preview as the player sees it, with the end dialogue's drawings out of the
    // draw context's keeping; then the finger goes down on FINISH.
    void BackToPreview()
    {
        sm.StopRoutine("AnimateEndGameDialogue");
        for (ink::SceneObject* o : {sm.EndGameDialogueBox.get(), sm.ClientListButton.get(),
                                    sm.ResetTattooButton.get(), sm.NextTattooButton.get()})
            rt.tweens().KillAll(*o);
        for (auto& star : sm.Stars) rt.tweens().KillAll(*star);
        rt.tweens().Kill(GameManager::kUnlockScreenCall);
        gm.CloseUnlockScreen();
        sm.EndGameScreen->SetActive(false);
        sm.PreviewScreen->SetActive(true);
        sm.BodyParts->SetActive(true);
        ScreenManager::CurrentScreen = ScreenManager::ScreenID::PreviewScreen;
        for (const char* key : {"Level0Stars", "TotalStars"}) store->DeleteKey(key);
        store->SetInt(PrefKeys::CurrentLevel, 1);
        gm.CurrentLevelUsed = 1;
        rt.Step(kFrame);
        target.context().DrawScene(rt);
        target.context().DrawScene(rt);
        ink::Input::Of(rt).PushTouchDown(0, finish);
        rt.Step(kFrame);
        target.context().DrawScene(rt);
    }
    // The finger comes up: the click runs in this frame.
    double stepMs = 0, drawMs = 0;
    void FinishFrame()
    {
        ink::Input::Of(rt).PushTouchUp(0, finish);
        auto a = std::chrono::steady_clock::now();
        rt.Step(kFrame);
        auto b = std::chrono::steady_clock::now();
        target.context().DrawScene(rt);
        auto c = std::chrono::steady_clock::now();
        stepMs += std::chrono::duration<double, std::milli>(b - a).count();
        drawMs += std::chrono::duration<double, std::milli>(c - b).count();
    }
};

void BM_EndDialogueFirstFrame(benchmark::State& state)
{
    FinishedLargestDesign game;
    if (game.gm.CurrentTattooTotalParts != 192) state.SkipWithError("largest design does not have 192 parts");
    for (auto _ : state) {
        state.PauseTiming();
        game.BackToPreview();
        state.ResumeTiming();
        game.FinishFrame();
        benchmark::ClobberMemory();
    }
    if (ScreenManager::CurrentScreen != ScreenManager::ScreenID::EndGameScreen)
        state.SkipWithError("FINISH did not open the end dialogue");
    if (game.store->GetInt("Level0Stars") != 3) state.SkipWithError("the job was not rated three stars");
    state.counters["step"] = game.stepMs / state.iterations();
    const auto& st = game.target.context().lastFrameStats();
    state.counters["rebuilds"] = st.retainedRebuilds;
    state.counters["triangles"] = st.triangles;
    state.counters["draw"] = game.drawMs / state.iterations();
}
BENCHMARK(BM_EndDialogueFirstFrame)->Unit(benchmark::kMillisecond);

// Each iteration times every frame of the dialogue's first 4 s (the box popping in, the speech box,
// the typed lines, the stars, the buttons): the counter "slowest" is the worst of them, in ms.
void BM_EndDialogueAnimationFrames(benchmark::State& state)
{
    FinishedLargestDesign game;
    double slowest = 0, total = 0;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.BackToPreview();
        game.FinishFrame();
        state.ResumeTiming();
        for (int f = 0; f < 240; ++f) {
            const auto start = std::chrono::steady_clock::now();
            game.rt.Step(kFrame);
            game.target.context().DrawScene(game.rt);
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            slowest = std::max(slowest, ms);
            total += ms;
            ++frames;
        }
    }
    if (!game.sm.NextTattooButton->activeSelf()) state.SkipWithError("the dialogue did not play out");
    state.counters["slowest"] = slowest;
    state.counters["mean"] = total / std::max(frames, 1);
}
BENCHMARK(BM_EndDialogueAnimationFrames)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchsupport::Scaled(3, 1));

}  // namespace
