// Drawing one frame offscreen at 1080 x 1920 with the software renderer: a 200-part design (one
// vector image with 200 filled and outlined shapes) and 60 interface elements (images and texts).
// The design is a retained drawing: steady frames redraw it from the texture kept by the draw
// context; BM_DrawDesignAfterChange measures the frame after a part of it changed colour (the
// texture rebuilt from all its triangles) and BM_DrawDesignDirect draws every triangle every frame.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Offscreen.h"
#include "engine/render/UIRect.h"
#include "engine/render/VectorImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

using namespace ink;

namespace {

ink::VectorArt Design200()
{
    ink::VectorArt doc;
    for (int i = 0; i < 200; ++i) {
        int col = i % 20, row = i / 20;
        Vec2 c{(col - 9.5f) * 40, (row - 4.5f) * 40};
        float hue = float(i % 10) / 10;
        ink::VectorShape s;
        s.fillMesh = MakeDiscMesh(c, 24, 48, {0.3f + 0.6f * hue, 0.5f, 0.9f - 0.6f * hue, 1});
        s.strokeMesh = MakeRingMesh(c, 24, 3, 48, {0.05f, 0.05f, 0.05f, 1}, 0.75f);
        doc.shapes.push_back(std::move(s));
    }
    return doc;
}

// The camera is made in every case; the flags only choose what is put in front of it, so the
// variants share one view setup.
void BuildScene(Scene& scene, bool withDesign = true, bool withInterface = true)
{
    auto& cam = scene.CreateObject("Camera").AddComponent<Camera>();
    cam.orthographicSize = 5;
    if (withDesign) {
        auto& design = scene.CreateObject("Design");
        auto& vi = design.AddComponent<VectorImage>();
        vi.SetDocument(Design200());
        vi.pixelsPerUnit = 90;
    }
    if (!withInterface) return;
    auto& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 60; ++i) {
        auto& o = scene.CreateObject("Element " + std::to_string(i), &canvas);
        int col = i % 6, row = i / 6;
        o.transform().SetLocalPosition({(col - 2.5f) * 170, 900 - row * 180.0f - (row >= 5 ? 900 : 0), 0});
        o.AddComponent<UIRect>().size = {150, 120};
        // Even elements are images and odd ones texts, 30 of each. Image fills run from 0.2 to 1
        // and alternate between the two fill methods: i = 6 gives (1 + 1) / 5 = 0.4 and, as 6 % 4
        // is 2, a horizontal fill.
        if (i % 2 == 0) {
            auto& img = o.AddComponent<Image>();
            img.color = {0.9f, 0.6f, 0.3f, 0.9f};
            img.fillAmount = (i % 5 + 1) / 5.0f;
            img.fillMethod = i % 4 == 0 ? Image::FillMethod::Radial360 : Image::FillMethod::Horizontal;
        } else {
            auto& t = o.AddComponent<TextLabel>();
            t.text = "Level " + std::to_string(i);
            t.fontSize = 36;
        }
    }
}

void Report(benchmark::State& state, OffscreenTarget& target)
{
    state.counters["triangles"] = target.context().lastFrameStats().triangles;
    state.counters["drawCalls"] = target.context().lastFrameStats().drawCalls;
    state.counters["rebuilds"] = target.context().lastFrameStats().retainedRebuilds;
}

// range(0): 3 = design and interface, 1 = the design alone, 2 = the interface alone.
void DrawFrames(benchmark::State& state, bool retained = true)
{
    OffscreenTarget target(1080, 1920);
    target.context().SetRetainedDrawing(retained);
    Runtime runtime(Runtime::kCanvasReference);
    BuildScene(runtime.scene(), state.range(0) & 1, state.range(0) & 2);
    target.context().DrawScene(runtime);  // warm the text cache, as a running game has
    for (auto _ : state) {
        target.context().DrawScene(runtime);
        benchmark::ClobberMemory();
    }
    Report(state, target);
}

// The first frame after the design's colour changed, then (untimed) a steady frame, so each
// timed frame is a one-off change as when the player colours a part.
void DrawFramesAfterChange(benchmark::State& state)
{
    OffscreenTarget target(1080, 1920);
    Runtime runtime(Runtime::kCanvasReference);
    BuildScene(runtime.scene(), state.range(0) & 1, state.range(0) & 2);
    auto* design = runtime.scene().FindComponents<VectorImage>().front();
    target.context().DrawScene(runtime);
    target.context().DrawScene(runtime);
    int frame = 0;
    for (auto _ : state) {
        design->SetColor(++frame % 2 ? Color{1, 0.9f, 0.9f, 1} : Color::White());
        target.context().DrawScene(runtime);
        benchmark::ClobberMemory();
        state.PauseTiming();
        target.context().DrawScene(runtime);
        state.ResumeTiming();
    }
    design->SetColor({0.9f, 1, 0.9f, 1});  // one more change, for the counters
    target.context().DrawScene(runtime);
    Report(state, target);
}
void BM_DrawDesignAndInterface(benchmark::State& state)
{
    DrawFrames(state);
}
void BM_DrawDesignOnly(benchmark::State& state)
{
    DrawFrames(state);
}
void BM_DrawInterfaceOnly(benchmark::State& state)
{
    DrawFrames(state);
}
void BM_DrawDesignAndInterfaceAfterChange(benchmark::State& state)
{
    DrawFramesAfterChange(state);
}
void BM_DrawDesignOnlyDirect(benchmark::State& state)
{
    DrawFrames(state, false);
}
BENCHMARK(BM_DrawDesignAndInterface)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDesignAndInterfaceAfterChange)->Arg(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDesignOnly)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDesignOnlyDirect)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawInterfaceOnly)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
