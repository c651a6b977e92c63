#pragma once
// A small offscreen frame for drawing tests: a runtime sized like the target, a camera, a canvas
// and colour checks at chosen pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Offscreen.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/UIRect.h"

namespace ink::testing {

inline constexpr Color kBackground{0.2f, 0.2f, 0.2f, 1};

// 216 x 384 pixels: canvas scale 0.2 (1 pixel = 5 canvas units); camera size 5 shows 10 world
// units vertically, 38.4 pixels per world unit, world origin at the screen centre.
struct RenderFrame
{
    static constexpr int kWidth = 216, kHeight = 384;
    OffscreenTarget target{kWidth, kHeight};
    Runtime runtime{Vec2{float(kWidth), float(kHeight)}};
    Camera* camera = nullptr;
    SceneObject* canvas = nullptr;

    RenderFrame()
    {
        auto& cam = scene().CreateObject("Camera");
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 5;
        camera->backgroundColor = kBackground;
        canvas = &scene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    Scene& scene() { return runtime.scene(); }
    void Draw() { target.context().DrawScene(runtime); }
    Color At(int x, int y) const { return target.Pixel(x, y); }
    // Screen pixel of a canvas point / world point.
    Color AtCanvas(Vec2 c) const
    {
        Vec2 p = const_cast<Runtime&>(runtime).CanvasToScreen(c);
        return target.Pixel(int(p.x), int(p.y));
    }
    Color AtWorld(Vec2 w) const
    {
        Vec2 p = camera->WorldToScreen(w);
        return target.Pixel(int(p.x), int(p.y));
    }
    // An interface element under `parent` (the canvas when null).
    SceneObject& Element(const std::string& name, Vec2 pos, Vec2 size, SceneObject* parent = nullptr)
    {
        auto& o = scene().CreateObject(name, parent ? parent : canvas);
        o.transform().SetLocalPosition({pos.x, pos.y, 0});
        o.AddComponent<UIRect>().size = size;
        return o;
    }
};

inline ::testing::AssertionResult Near(Color actual, Color expected, float tolerance = 0.03f)
{
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "colour (" << actual.r << ", " << actual.g << ", " << actual.b << ") is not (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
}

// The largest difference of any channel of any pixel between two frames of the same size.
inline int MaxDifference(const PixelData& a, const PixelData& b)
{
    int worst = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(a.rgba[i] - b.rgba[i]));
    return worst;
}

// The share of pixels where some colour channel differs by more than `levels`.
inline double ShareDifferent(const PixelData& a, const PixelData& b, int levels = 48)
{
    std::size_t n = 0;
    for (std::size_t i = 0; i < a.rgba.size(); i += 4) {
        int d = 0;
        for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a.rgba[i + k] - b.rgba[i + k]));
        n += d > levels;
    }
    return double(n) / double(a.rgba.size() / 4);
}

// The frames `draw` makes, drawn by the calling thread alone and then with five helper threads,
// must be the same pixels: every band draws the same work clipped to its rows. The helpers are
// set back as they were.
inline void ExpectSameFramesWithHelpers(const std::function<std::vector<PixelData>()>& draw)
{
    const int before = raster::Workers::Shared().threads() - 1;
    raster::Workers::Shared().SetHelpers(0);
    const auto one = draw();
    raster::Workers::Shared().SetHelpers(5);
    const auto many = draw();
    raster::Workers::Shared().SetHelpers(before);
    ASSERT_EQ(one.size(), many.size());
    for (std::size_t i = 0; i < one.size(); ++i) EXPECT_TRUE(one[i].rgba == many[i].rgba) << "frame " << i;
}

inline constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1}, kWhite{1, 1, 1, 1};

}  // namespace ink::testing
