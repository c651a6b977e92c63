/*
 * Checks that an orthographic camera on a 1080 x 1920 screen maps pixels to world points and back,
 * and that a scene whose camera is disabled has no main camera.
 */
#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

using namespace ink;

TEST(Camera, ScreenAndWorldPointsConvertBothWays)
{
    Runtime rt({1080, 1920});
    auto& cam = rt.scene().CreateObject("Main Camera").AddComponent<Camera>();
    cam.orthographicSize = 8;
    cam.transform().SetPosition({2, 3, -10});
    EXPECT_EQ(Camera::Main(rt.scene()), &cam);
    Vec2 centre = cam.ScreenToWorld({540, 960});
    EXPECT_NEAR(centre.x, 2, 1e-4f);
    EXPECT_NEAR(centre.y, 3, 1e-4f);
    Vec2 topLeft = cam.ScreenToWorld({0, 0});
    // orthographicSize is half the visible height, so half the width is 8 * 1080 / 1920 = 4.5 and
    // the left edge lies at 2 - 4.5 = -2.5. Pixel row 0 is the top, at 3 + 8 = 11, because screen
    // y grows downwards.
    EXPECT_NEAR(topLeft.x, 2 - 8 * 1080.0f / 1920, 1e-4f);
    EXPECT_NEAR(topLeft.y, 3 + 8, 1e-4f);
    Vec2 back = cam.WorldToScreen(cam.ScreenToWorld({100, 1500}));
    EXPECT_NEAR(back.x, 100, 1e-2f);
    EXPECT_NEAR(back.y, 1500, 1e-2f);
    cam.SetEnabled(false);
    EXPECT_EQ(Camera::Main(rt.scene()), nullptr);
}
