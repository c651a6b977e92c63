// Drawing the real game scene offscreen at 1080 x 1920 with the software renderer, frame by frame,
// in each state of play: the largest design (192 parts) on its body part on the colouring screen
// or being placed, still, coloured part by part, moved by gestures, zoomed; the title, the client
// list and the end dialogue. Fingers drag and pinch the design being placed and drag the ink
// machine through the game's own components (the input queue, then a whole step); the zoom, the
// zoomed drag and the freestyle slider are simulated by changing transforms every frame. Moving
// states pause now and then, so the frames in which a kept picture is drawn sharp again count too.
//
// Each benchmark times every frame's DrawScene and reports the median and the 99th percentile
// (ms_p50, ms_p99) and the slowest frame (ms_max) as counters; Time is the mean. cpu_p50 and
// cpu_p99 count the drawing thread's own processor time, which other programs on a busy machine
// disturb less than the wall clock. step_p50 / step_p99 time what ran before the drawing (the
// game's step where there is one), frame_p50 / frame_p99 the two together.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchQuick.h"
#include "bench/LargestDesign.h"
#include "engine/core/Camera.h"
#include "engine/core/Tween.h"
#include "engine/input/Input.h"
#include "engine/render/Offscreen.h"
#include "engine/render/UIRect.h"
#include "engine/render/VectorImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"

namespace {

using namespace game;
using Clock = std::chrono::steady_clock;

double ThreadMs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

void Percentiles(benchmark::State& state, std::vector<double> v, const char* prefix)
{
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    auto at = [&](double q) { return v[std::min(v.size() - 1, std::size_t(q * double(v.size())))]; };
    state.counters[std::string(prefix) + "_p50"] = at(0.5);
    state.counters[std::string(prefix) + "_p99"] = at(0.99);
    state.counters[std::string(prefix) + "_max"] = v.back();
}

// Where the frame that shows a new screen spent its time, one sample per visit.
struct FrameSplit
{
    std::vector<double> measure, build, prepare, paint;
    void Add(const ink::DrawContext::Stats& st)
    {
        measure.push_back(st.measureMs);
        build.push_back(st.buildMs);
        prepare.push_back(st.prepareMs);
        paint.push_back(st.paintMs);
    }
    void Report(benchmark::State& state) const
    {
        Percentiles(state, measure, "measure");
        Percentiles(state, build, "build");
        Percentiles(state, prepare, "prepare");
        Percentiles(state, paint, "paint");
    }
};

enum class Screen { Title, ClientList, Placement, Colouring, EndDialogue };

ink::Color PartColour(std::size_t i, int shift = 0)
{
    return {0.2f + 0.6f * float((i + shift) % 7) / 7, 0.35f + 0.1f * float((i + shift) % 3), 0.7f, 1};
}

struct GameFrames
{
    benchsupport::LargestDesign game;
    std::unique_ptr<ink::Runtime>& rt = game.rt;
    GameManager* gm = game.gm;
    ink::OffscreenTarget target{1080, 1920};
    std::vector<double> samples, cpu;

    explicit GameFrames(Screen screen, bool colour = true) : game(screen != Screen::Placement)
    {
        ScreenManager& sm = *gm->SM;
        // A player who has signed in: the welcome dialogue is not over the screens.
        if (sm.LoginScreen) sm.LoginScreen->SetActive(false);
        if (colour)
            for (std::size_t i = 0; i < gm->CurrentTattooPartsRenderer.size(); ++i)
                gm->CurrentTattooPartsRenderer[i]->SetColor(PartColour(i));
        // The screens as the navigation leaves them; the design is on its body part throughout.
        if (screen != Screen::Title && screen != Screen::Placement) {
            sm.TriggerClienteleModeSelect();
            if (screen != Screen::ClientList) sm.LevelSelectScreen->SetActive(false);
            if (sm.GenericUIScreen) sm.GenericUIScreen->SetActive(false);
        }
        if (screen == Screen::Colouring || screen == Screen::EndDialogue) {
            sm.ColorPallete->SetActive(true);
            sm.DoneButton2->SetActive(true);
            ScreenManager::CurrentScreen = ScreenManager::ScreenID::ColoringScreen;
        }
        if (screen == Screen::EndDialogue) {
            sm.TattooComments->text = "Perfect work!";
            sm.EndGameDialogueBox->SetActive(true);
        }
        for (int i = 0; i < 30; ++i) rt->Step(1.0f / 60);  // let the screen's tweens settle
        target.context().DrawScene(*rt);
        target.context().DrawScene(*rt);
    }
    ink::Transform& design() { return gm->CurrentTattooParts.at(0)->parent()->transform(); }

    // Times `frames` frames; `change(k)` runs before frame k as a component's Update would.
    void Run(benchmark::State& state, const std::function<void(int)>& change, int frames = 480)
    {
        std::vector<double> step, whole;
        int k = 0;
        for (auto _ : state) {
            for (int i = 0; i < benchsupport::Scaled(frames, 6); ++i, ++k) {
                auto t0 = Clock::now();
                if (change) change(k);
                auto t1 = Clock::now();
                double c0 = ThreadMs();
                target.context().DrawScene(*rt);
                cpu.push_back(ThreadMs() - c0);
                auto t2 = Clock::now();
                step.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
                samples.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
                whole.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
            }
        }
        Percentiles(state, samples, "ms");
        Percentiles(state, cpu, "cpu");
        Percentiles(state, step, "step");
        Percentiles(state, whole, "frame");
        state.counters["frames"] = double(samples.size());
    }
    ink::Vec2 OnScreen(ink::Vec2 world) const { return ink::Camera::Main(rt->scene())->WorldToScreen(world); }
};

// Moving for `run` frames, then still for `hold`: phase(k) is the motion's progress, held at the
// last value while still.
float Motion(int k, int run = 40, int hold = 20)
{
    int cycle = k % (run + hold), lap = k / (run + hold);
    float t = float(std::min(cycle, run)) / float(run);
    return lap % 2 ? 1 - t : t;
}

void BM_ColouringSteady(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    f.Run(state, nullptr);
}

// Every frame comes right after one part took a new colour, as when the player colours.
void BM_ColouringAfterColourChange(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    auto& parts = f.gm->CurrentTattooPartsRenderer;
    f.Run(state,
          [&](int k) { parts[std::size_t(k * 37) % parts.size()]->SetColor(PartColour(std::size_t(k), 3)); });
}

// The game's ink machine, held by one finger, circles over the design (every other part
// coloured): its tip crosses a new part every few frames and the grey highlight follows it.
void BM_ColouringInkMachine(benchmark::State& state)
{
    GameFrames f(Screen::Colouring, false);
    auto& parts = f.gm->CurrentTattooPartsRenderer;
    for (std::size_t i = 0; i < parts.size(); i += 2) parts[i]->SetColor(PartColour(i));
    GameManager::CurrentColoringMode = GameManager::ColorMode::InkMachine;
    f.gm->SM->InkMachine->SetActive(true);
    InkMachineManager& machine = *f.gm->InkManager;
    ink::Runtime& rt = *f.rt;
    const float dt = 1.0f / 60;
    // The tip on the middle of the design's parts, then the machine held by its body.
    const ink::Rect extent = f.game.DesignExtent();
    const ink::Vec2 middle = extent.Center();
    const float radius = std::min(extent.w, extent.h) * 0.35f;
    ink::Transform& body = machine.transform();
    body.SetPosition(body.position() + ink::Vec3(middle - machine.InkPointer->position().xy(), 0));
    rt.Step(dt);
    const ink::Vec2 grip = body.position().xy();
    ink::Input::Of(rt).PushTouchDown(0, f.OnScreen(grip));
    rt.Step(dt);
    f.target.context().DrawScene(rt);
    int onPart = 0;
    f.Run(state, [&](int k) {
        const float a = 6.283f * Motion(k, 120, 10);
        const ink::Vec2 finger = grip + ink::Vec2{std::cos(a) - 1, std::sin(a)} * radius;
        ink::Input::Of(rt).PushTouchMove(0, f.OnScreen(finger));
        rt.Step(dt);
        onPart += machine.IsTattooArea;
    });
    state.counters["tipOnAPart"] = double(onPart) / std::max(1.0, state.counters["frames"].value);
}

// The design being placed, dragged by one finger through the game's drag component.
void BM_PlacementDrag(benchmark::State& state)
{
    GameFrames f(Screen::Placement, false);
    ink::Runtime& rt = *f.rt;
    const ink::Vec2 centre = f.OnScreen(f.gm->CurrentTattoo->position().xy());
    ink::Input::Of(rt).PushTouchDown(0, centre);
    rt.Step(1.0f / 60);
    float moved = 0;
    f.Run(state, [&](int k) {
        const float t = Motion(k);
        ink::Input::Of(rt).PushTouchMove(0, centre + ink::Vec2{260 * t, 180 * t - 60 * std::sin(7 * t)});
        rt.Step(1.0f / 60);
        moved = std::max(moved, (f.OnScreen(f.gm->CurrentTattoo->position().xy()) - centre).Length());
    });
    state.counters["moved_px"] = moved;
}

// Two fingers spread and close over the design being placed: the game's pinch scales it.
void BM_PlacementPinch(benchmark::State& state)
{
    GameFrames f(Screen::Placement, false);
    ink::Runtime& rt = *f.rt;
    const ink::Vec2 centre = f.OnScreen(f.gm->CurrentTattoo->position().xy());
    ink::Input::Of(rt).PushTouchDown(0, centre - ink::Vec2{150, 0});
    ink::Input::Of(rt).PushTouchDown(1, centre + ink::Vec2{150, 0});
    rt.Step(1.0f / 60);
    float lo = 1e9f, hi = -1e9f;
    f.Run(state, [&](int k) {
        const float half = 150 + 150 * Motion(k);
        ink::Input::Of(rt).PushTouchMove(0, centre - ink::Vec2{half, 0});
        ink::Input::Of(rt).PushTouchMove(1, centre + ink::Vec2{half, 0});
        rt.Step(1.0f / 60);
        lo = std::min(lo, f.gm->CurrentTattoo->localScale().x);
        hi = std::max(hi, f.gm->CurrentTattoo->localScale().x);
    });
    state.counters["scale_lo"] = lo;
    state.counters["scale_hi"] = hi;
}

// Two fingers turn about the design being placed: the game's pinch turns it with them.
void BM_PlacementTurn(benchmark::State& state)
{
    GameFrames f(Screen::Placement, false);
    ink::Runtime& rt = *f.rt;
    const ink::Vec2 centre = f.OnScreen(f.gm->CurrentTattoo->position().xy());
    ink::Input::Of(rt).PushTouchDown(0, centre - ink::Vec2{200, 0});
    ink::Input::Of(rt).PushTouchDown(1, centre + ink::Vec2{200, 0});
    rt.Step(1.0f / 60);
    float turned = 0;
    f.Run(state, [&](int k) {
        const float a = 0.5f * Motion(k);  // radians: the fingers turn back and forth
        const ink::Vec2 arm{200 * std::cos(a), 200 * std::sin(a)};
        ink::Input::Of(rt).PushTouchMove(0, centre - arm);
        ink::Input::Of(rt).PushTouchMove(1, centre + arm);
        rt.Step(1.0f / 60);
        turned = std::max(turned, std::abs(f.gm->CurrentTattoo->localRotation()));
    });
    state.counters["turned_deg"] = turned;
}

// The zoom slider scales the body part (and the design on it) between 1 and 2.
void BM_ColouringZoom(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    ink::Transform& body = *f.gm->BodyPart;
    f.Run(state, [&](int k) {
        float s = 1 + Motion(k);
        body.SetLocalScale({s, s, 1});
    });
}

// Zoomed in, the body part is dragged about.
void BM_ColouringZoomedDrag(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    f.gm->BodyPart->SetLocalScale({1.6f, 1.6f, 1});
    ink::Transform& part = *f.gm->SM->BodyPartMapper->CurrentPart;
    ink::Vec3 start = part.localPosition();
    f.target.context().DrawScene(*f.rt);
    f.target.context().DrawScene(*f.rt);
    f.Run(state, [&](int k) {
        float t = Motion(k);
        part.SetLocalPosition(start + ink::Vec3{-1.5f * t, 1.2f * t, 0});
    });
}

// A slider's handle moves and the design follows it, scaled and turned, as the freestyle sliders do.
void BM_ColouringSlider(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    ink::SceneObject& track = f.rt->scene().CreateObject("BenchSlider", f.gm->SM->GameplayScreen.at(1).get());
    track.transform().SetLocalPosition({-100, -860, 0});
    track.AddComponent<ink::UIRect>().size = {700, 60};
    track.AddComponent<ink::Image>().color = {0.3f, 0.25f, 0.25f, 1};
    ink::SceneObject& handle = f.rt->scene().CreateObject("Handle", &track);
    handle.AddComponent<ink::UIRect>().size = {80, 80};
    handle.AddComponent<ink::Image>().color = {0.9f, 0.6f, 0.3f, 1};
    auto& slider = track.AddComponent<ink::Slider>();
    slider.handle = handle.GetComponent<ink::UIRect>();
    f.target.context().DrawScene(*f.rt);
    f.Run(state, [&](int k) {
        float v = Motion(k);
        slider.SetValue(v);
        slider.UpdateVisuals();
        float s = 1 + 0.5f * v;
        f.design().SetLocalScale({s, s, 1});
        f.design().SetLocalRotation(60 * v);
    });
}

// The title with its blinking blobs and pulsing glows (tweens every frame).
void BM_Title(benchmark::State& state)
{
    GameFrames f(Screen::Title);
    f.Run(state, [&](int) { f.rt->Step(1.0f / 60); });
}

void BM_ClientListSteady(benchmark::State& state)
{
    GameFrames f(Screen::ClientList);
    f.Run(state, nullptr);
}

void BM_EndDialogueSteady(benchmark::State& state)
{
    GameFrames f(Screen::EndDialogue);
    f.Run(state, nullptr);
}

// The preview's sparkles over the design: seven, growing and turning without end as the finishing
// tool leaves them, their turned copies sampled by nearest texel (0) or smoothly (1, as the game
// draws them).
void BM_PreviewSparkles(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    ScreenManager& sm = *f.gm->SM;
    ink::SceneObject& holder = sm.StarsHolder->gameObject();
    holder.SetActive(true);
    auto& tweens = f.rt->tweens();
    for (int i = 0; i < 7; ++i) {
        ink::SceneObject& sparkle = f.rt->scene().Instantiate(*sm.FinishToolAnim, &holder, false);
        sparkle.transform().SetLocalPosition({-1.5f + 0.5f * float(i), 2.0f - 0.6f * float(i), 1});
        sparkle.GetComponent<ink::VectorImage>()->smoothTurns = state.range(0) != 0;
        sparkle.SetActive(true);
        tweens.Scale(sparkle, {1.35f, 1.35f, 1}, 0.45f).SetLocal().SetLoops(-1, ink::LoopType::PingPong);
        tweens.Rotate(sparkle, 45, 0.9f).SetLocal().SetLoops(-1, ink::LoopType::PingPong);
    }
    f.target.context().DrawScene(*f.rt);
    f.Run(state, [&](int) { f.rt->Step(1.0f / 60); });
}

// What the desktop runner lets a frame spend making a new screen's pictures before showing it.
constexpr std::chrono::microseconds kPrepareBudget{8000};

// The client list and the colouring screen take turns: every frame is a change of screen, each
// screen's pictures kept since its first visit. With the runner's prepare budget, as the game
// runs; `held` counts the frames that kept the screen before.
void BM_ScreenChange(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    f.target.context().SetPrepareBudget(kPrepareBudget);
    ScreenManager& sm = *f.gm->SM;
    int held = 0;
    f.Run(
        state,
        [&](int k) {
            bool list = k % 2 == 0;
            sm.LevelSelectScreen->SetActive(list);
            sm.ColorPallete->SetActive(!list);
            sm.DoneButton2->SetActive(!list);
            if (k > 0 && f.target.context().frameHeld()) ++held;
        },
        120);
    state.counters["held"] = held;
}

// A screen seen for the first time: the frames from the navigation call on, each after a whole
// step, with nothing of the new screen drawn before. range(0): 0 = title to client list, 1 = client
// list to placement (the first client's tile), 2 = placement to colouring (the placement confirmed).
// range(1): 1 = the new screen's pictures made over frames within the runner's budget, the last
// frame kept meanwhile (as the game runs); 0 = all of it in the first frame. Counters: first and
// slowest are the drawing of the first frame and of the slowest of the 60, frame_slowest the
// slowest frame with its step; held is how many frames showed the screen before; the measure,
// prepare and paint counters split the frame that first shows the new screen.
void BM_ScreenFirstVisit(benchmark::State& state)
{
    std::vector<double> first, worst, frameWorst, samples, held;
    FrameSplit split;
    for (auto _ : state) {
        const int hop = int(state.range(0));
        GameFrames f(hop == 0 ? Screen::Title : hop == 1 ? Screen::ClientList : Screen::Placement, false);
        ink::DrawContext& dc = f.target.context();
        if (state.range(1)) dc.SetPrepareBudget(kPrepareBudget);
        ScreenManager& sm = *f.gm->SM;
        auto navigate = [&] {
            if (hop == 0) {
                sm.TriggerClienteleModeSelect();
            } else if (hop == 1) {
                const LevelManager& client = f.gm->Levels.at(0);
                sm.DoBlackScreenTransistion_LevelSelect(static_cast<int>(client.MyID),
                                                        static_cast<int>(CategoryID::Tribal), 0, false,
                                                        client.LevelNumber, 0);
                sm.OnReadDialogue();
            } else {
                sm.ConfirmPlacement();
            }
        };
        double slowest = 0, slowestFrame = 0;
        int heldFrames = 0;
        bool shown = false;
        for (int i = 0; i < 60; ++i) {
            auto t0 = Clock::now();
            if (i == 0) navigate();  // as a tap's handler does, inside the frame's step
            f.rt->Step(1.0f / 60);
            auto t1 = Clock::now();
            dc.DrawScene(*f.rt);
            auto t2 = Clock::now();
            const double t = std::chrono::duration<double, std::milli>(t2 - t1).count();
            if (i == 0) first.push_back(t);
            slowest = std::max(slowest, t);
            slowestFrame = std::max(slowestFrame, std::chrono::duration<double, std::milli>(t2 - t0).count());
            samples.push_back(t);
            const auto& st = dc.lastFrameStats();
            if (st.held) ++heldFrames;
            if (!shown && !st.held) {
                shown = true;
                split.Add(st);
            }
        }
        worst.push_back(slowest);
        frameWorst.push_back(slowestFrame);
        held.push_back(heldFrames);
    }
    Percentiles(state, first, "first");
    Percentiles(state, worst, "slowest");
    Percentiles(state, frameWorst, "frame_slowest");
    Percentiles(state, samples, "ms");
    Percentiles(state, held, "held");
    split.Report(state);
}

// A new draw context's frames of the colouring screen until it shows it: the first frame of the
// game's window. range(0) as BM_ScreenFirstVisit's range(1). ms: the slowest of those frames;
// held: the frames before it showed the screen.
void BM_FirstFrame(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    std::vector<double> samples, cpu, held;
    FrameSplit split;
    for (auto _ : state) {
        ink::OffscreenTarget fresh{1080, 1920};
        if (state.range(0)) fresh.context().SetPrepareBudget(kPrepareBudget);
        double slowest = 0, slowestCpu = 0;
        int frames = 0;
        do {
            auto t0 = Clock::now();
            double c0 = ThreadMs();
            fresh.context().DrawScene(*f.rt);
            slowestCpu = std::max(slowestCpu, ThreadMs() - c0);
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        } while (fresh.context().frameHeld() && ++frames < 60);
        samples.push_back(slowest);
        cpu.push_back(slowestCpu);
        held.push_back(frames);
        split.Add(fresh.context().lastFrameStats());
    }
    Percentiles(state, samples, "ms");
    Percentiles(state, cpu, "cpu");
    Percentiles(state, held, "held");
    split.Report(state);
}

// The whole scene drawn triangle by triangle every frame: what the kept pictures save.
void BM_ColouringDirect(benchmark::State& state)
{
    GameFrames f(Screen::Colouring);
    f.target.context().SetRetainedDrawing(false);
    f.Run(state, nullptr, 20);
}

BENCHMARK(BM_ColouringSteady)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColouringAfterColourChange)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColouringInkMachine)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlacementDrag)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlacementPinch)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlacementTurn)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColouringZoom)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColouringZoomedDrag)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ColouringSlider)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Title)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ClientListSteady)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_EndDialogueSteady)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PreviewSparkles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScreenChange)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ScreenFirstVisit)
    ->ArgsProduct({{0, 1, 2}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchsupport::Scaled(5, 1));
BENCHMARK(BM_FirstFrame)
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(benchsupport::Scaled(100, 2));
BENCHMARK(BM_ColouringDirect)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
