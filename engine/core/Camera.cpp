#include "engine/core/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace ink {

Camera* Camera::Main(Scene& scene)
{
    return scene.FindComponent<Camera>();
}

Vec2 Camera::ViewSize() const
{
    // The world keeps its size against the canvas: the reference canvas's height sees
    // 2 x orthographicSize, and a screen that shows more canvas shows as much more world.
    const Vec2 extent = runtime().CanvasExtent();
    const float perCanvasUnit = orthographicSize * 2 / Runtime::kCanvasReference.y;
    return {extent.x * perCanvasUnit, extent.y * perCanvasUnit};
}

Vec2 Camera::ScreenToWorld(Vec2 s) const
{
    Vec2 screen = runtime().screenSize();
    Vec2 view = ViewSize();
    Vec3 c = transform().position();
    float nx = s.x / screen.x - 0.5f, ny = 0.5f - s.y / screen.y;
    return {c.x + nx * view.x, c.y + ny * view.y};
}

Vec2 Camera::WorldToScreen(Vec2 w) const
{
    Vec2 screen = runtime().screenSize();
    Vec2 view = ViewSize();
    Vec3 c = transform().position();
    float nx = (w.x - c.x) / view.x, ny = (w.y - c.y) / view.y;
    return {(nx + 0.5f) * screen.x, (0.5f - ny) * screen.y};
}

}  // namespace ink
