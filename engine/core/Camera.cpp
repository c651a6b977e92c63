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
    // (Worked out so that on a 9:16 screen the sums are the same, to the last bit, as height x
    // aspect: replays of the world's positions stay exact.)
    const Vec2 screen = runtime().screenSize();
    const float aspect = screen.y > 0 ? screen.x / screen.y : 1.0f;
    const float taller = runtime().CanvasExtent().y / Runtime::kCanvasReference.y;
    return {orthographicSize * 2 * aspect * taller, orthographicSize * 2 * taller};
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
