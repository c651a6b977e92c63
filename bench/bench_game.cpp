// The game core's hot paths on the real content: the hand-touch hit test over the largest design,
// putting the largest design on its body part, saving and restoring its colouring, and a
// colouring-screen frame with the ink machine dragged over it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>

#include "bench/LargestDesign.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/input/PointerSystem.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"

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
    ink::PointerSystem& pointer = ink::PointerSystem::Of(*game.rt);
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

// One whole frame (logic only, nothing drawn) of the colouring screen in ink machine mode: a finger
// drags the machine round a circle over the design, so its tip crosses a new part every few frames
// and the highlight moves with it.
void BM_InkMachineFrameLargestDesign(benchmark::State& state)
{
    LargestDesign game;
    GameManager& gm = *game.gm;
    if (gm.CurrentTattooTotalParts != 192) state.SkipWithError("largest design does not have 192 parts");
    GameManager::CurrentColoringMode = GameManager::ColorMode::InkMachine;
    gm.SM->InkMachine->SetActive(true);
    InkMachineManager& machine = *gm.InkManager;
    ink::Runtime& rt = *game.rt;
    ink::Camera& cam = *ink::Camera::Main(rt.scene());
    const float dt = 1.0f / 60;

    // Put the tip on the design's middle, then hold the machine by its body.
    const ink::Rect design = game.DesignExtent();
    const ink::Vec2 middle = design.Center();
    ink::Transform& body = machine.transform();
    body.SetPosition(body.position() + ink::Vec3(middle - machine.InkPointer->position().xy(), 0));
    rt.Step(dt);
    const ink::Vec2 grip = body.position().xy();
    ink::Input::Of(rt).PushTouchDown(0, cam.WorldToScreen(grip));
    rt.Step(dt);

    const float radius = std::min(design.w, design.h) * 0.35f;
    const int loop = 240;  // frames per turn round the circle
    long frame = 0;
    int highlighted = 0;
    for (auto _ : state) {
        const float a = 2 * ink::kPi * float(frame % loop) / loop;
        const ink::Vec2 finger = grip + ink::Vec2{std::cos(a) - 1, std::sin(a)} * radius;
        ink::Input::Of(rt).PushTouchMove(0, cam.WorldToScreen(finger));
        rt.Step(dt);
        highlighted += machine.IsTattooArea;
        ++frame;
    }
    state.counters["tipOnAPart"] = benchmark::Counter(double(highlighted) / double(std::max(frame, 1L)));
}
BENCHMARK(BM_InkMachineFrameLargestDesign)->Unit(benchmark::kMicrosecond);

}  // namespace
