// Drawing the real game scene offscreen at 1080 x 1920 with the software renderer: the largest
// design (192 parts, every part coloured) on its body part, as the game-core benchmark sets it up
// (the client list is still the screen on top, so its portraits, cards and texts are drawn too);
// and the design still being placed, steady and while fingers drag or pinch it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/LargestDesign.h"
#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"

namespace {

using namespace game;

struct LargestDesignScene
{
    benchsupport::LargestDesign game;
    std::unique_ptr<ink::Runtime>& rt = game.rt;
    GameManager* gm = game.gm;
    ink::OffscreenTarget target{1080, 1920};

    explicit LargestDesignScene(bool retained, bool confirmPlacement = true) : game(confirmPlacement)
    {
        target.context().SetRetainedDrawing(retained);
        for (std::size_t i = 0; i < gm->CurrentTattooPartsRenderer.size(); ++i)
            gm->CurrentTattooPartsRenderer[i]->SetColor({0.2f + 0.6f * float(i % 7) / 7, 0.4f, 0.7f, 1});
        for (int i = 0; i < 30; ++i) rt->Step(1.0f / 60);  // let the screen's tweens settle
        target.context().DrawScene(*rt);
        target.context().DrawScene(*rt);
    }
    void Report(benchmark::State& state)
    {
        const auto& st = target.context().lastFrameStats();
        state.counters["triangles"] = st.triangles;
        state.counters["drawCalls"] = st.drawCalls;
        state.counters["rebuilds"] = st.retainedRebuilds;
    }
};

// range(0): 1 = retained drawing on, 0 = every triangle every frame.
void BM_DrawGameScene(benchmark::State& state)
{
    LargestDesignScene game(state.range(0) != 0);
    if (game.gm->CurrentTattooTotalParts != 192)
        state.SkipWithError("largest design does not have 192 parts");
    for (auto _ : state) {
        game.target.context().DrawScene(*game.rt);
        benchmark::ClobberMemory();
    }
    game.Report(state);
}

// Each frame one more part takes a new colour, as while the player colours: the part fills are
// drawn directly every frame anyway, and the retained outlines do not change.
void BM_DrawGameSceneWhileColouring(benchmark::State& state)
{
    LargestDesignScene game(state.range(0) != 0);
    auto& parts = game.gm->CurrentTattooPartsRenderer;
    std::size_t k = 0;
    for (auto _ : state) {
        parts[k % parts.size()]->SetColor({0.9f, 0.2f + 0.1f * float(k % 5), 0.3f, 1});
        ++k;
        game.target.context().DrawScene(*game.rt);
        benchmark::ClobberMemory();
    }
    game.Report(state);
}

// The design on the placement screen (its outlines over the body part), a whole frame each time:
// range(0) 0 = no finger, 1 = one finger drags it round a circle, 2 = two fingers spread and close.
void BM_FramePlacingDesign(benchmark::State& state)
{
    LargestDesignScene game(true, false);
    if (game.gm->CurrentTattooTotalParts != 192 ||
        game::ScreenManager::CurrentScreen != game::ScreenManager::ScreenID::TattooSelectionScreen)
        state.SkipWithError("the largest design is not being placed");
    ink::Runtime& rt = *game.rt;
    ink::Input& in = rt.input();
    const ink::Camera& cam = *ink::Camera::Main(rt.scene());
    const ink::Vec2 centre = cam.WorldToScreen(game.gm->CurrentTattoo->position().xy());
    const float dt = 1.0f / 60;
    const int gesture = static_cast<int>(state.range(0));
    if (gesture == 1) in.PushTouchDown(0, centre);
    if (gesture == 2) {
        in.PushTouchDown(0, centre - ink::Vec2{150, 0});
        in.PushTouchDown(1, centre + ink::Vec2{150, 0});
    }
    rt.Step(dt);
    long frame = 0;
    for (auto _ : state) {
        if (gesture == 1) {
            const float a = 2 * ink::kPi * float(frame % 120) / 120;
            in.PushTouchMove(0, centre + ink::Vec2{std::cos(a) - 1, std::sin(a)} * 120);
        } else if (gesture == 2) {
            // Twenty frames apart, twenty together: the scale goes up and down within its range.
            const int k = int(frame % 40);
            const float half = 150 + 6.0f * float(k < 20 ? k : 40 - k);
            in.PushTouchMove(0, centre - ink::Vec2{half, 0});
            in.PushTouchMove(1, centre + ink::Vec2{half, 0});
        }
        rt.Step(dt);
        game.target.context().DrawScene(rt);
        benchmark::ClobberMemory();
        ++frame;
    }
    game.Report(state);
    state.counters["scale"] = game.gm->CurrentTattoo->localScale().x;
    state.counters["moved"] = (cam.WorldToScreen(game.gm->CurrentTattoo->position().xy()) - centre).Length();
}

BENCHMARK(BM_DrawGameScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FramePlacingDesign)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawGameSceneWhileColouring)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
