/*
 * Eases the component's own transform towards the finger on each drag event, after turning the
 * touch point into the canvas's units. A shared flag goes up with a drag event and comes down when
 * the drag ends.
 */
#include "game/Scripts/Managers/DragManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/TouchGeometry.h"

namespace game {

bool DragManager::IsDragging = false;

void DragManager::Start()
{
    myTrans = &transform();
}

void DragManager::OnDrag(const ink::PointerEvent& eventData)
{
    ink::Canvas& canvas = *myCanvas;
    // The finger on the canvas's plane, in the units its elements are laid out in.
    ink::Vec2 point;
    if (canvas.worldSpace) {
        ink::Camera* cam = OverlayCamera ? OverlayCamera.get() : ink::Camera::Main(scene());
        if (!cam) throw ink::EmptyReference("no camera to see the world-space canvas through");
        point = cam->ScreenToWorld(eventData.position);
    } else {
        point = runtime().ScreenToCanvas(eventData.position);
    }
    // Start fills this too; the test covers a drag that arrives with the reference still empty.
    if (!myTrans) myTrans = &transform();
    ink::Transform& own = *myTrans;
    // The target takes the element's present z, so only x and y pull it.
    const ink::Vec3 target(point, own.position().z);
    own.SetPosition(Approach(own.position(), target, ApproachFraction(runtime().time().deltaTime)));
    IsDragging = true;
}

void DragManager::OnDragEnd(const ink::PointerEvent&)
{
    IsDragging = false;
}

}  // namespace game
