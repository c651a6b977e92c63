/*
 * Drags a world object with one finger: the start of a drag stores the gap between object and
 * finger, each later event eases the object toward finger plus gap, and the end clears the gap. A
 * body part must also pass a zoom and range test, which relies on the renderer and first centre
 * taken in Start. IsDragging is static, so one flag serves all instances.
 */
#include "game/Scripts/Managers/SpriteDragManager.h"

#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/TouchGeometry.h"

namespace game {

bool SpriteDragManager::IsDragging = false;

SpriteDragManager::SpriteDragManager() = default;
SpriteDragManager::SpriteDragManager(const SpriteDragManager& other) = default;
SpriteDragManager::~SpriteDragManager() = default;

void SpriteDragManager::Start()
{
    if (Draggers == Dragger::BodyPart) {
        if (!MySpriteRenderer) MySpriteRenderer = gameObject().GetComponent<ink::Renderer>();
        initialCenter = ink::Vec3(MySpriteRenderer->bounds().Center(), 0);
    }
    MyTransform = &transform();
}

ink::Transform& SpriteDragManager::Own()
{
    // Fetched on demand too, so a drag does not depend on Start having filled MyTransform.
    if (!MyTransform) MyTransform = &transform();
    return *MyTransform;
}

ink::Vec3 SpriteDragManager::FingerWorld(const ink::PointerEvent& e)
{
    ink::Camera* cam = ink::Camera::Main(scene());
    if (!cam) throw ink::EmptyReference("no main camera to drag through");
    // Depth is zeroed here, so the object's own z goes whole into _offsetToMouse and comes back in
    // OnDrag's target.
    return ink::Vec3(cam->ScreenToWorld(e.position), 0);
}

void SpriteDragManager::OnBeginDrag(const ink::PointerEvent& e)
{
    if (ink::Input::Of(runtime()).touchCount() != 1) return;
    IsDragging = true;
    _offsetToMouse = Own().position() - FingerWorld(e);
    if (ScreenManager::CurrentScreen == ScreenManager::ScreenID::TattooSelectionScreen &&
        Draggers == Dragger::Tattoo)
        GM->SM->CancelResetChecker();
    if (Draggers != Dragger::InkMachine) GM->TransformingTattoo(false, false);
}

void SpriteDragManager::OnDrag(const ink::PointerEvent& e)
{
    if (PinchHandler::IsPinching || ink::Input::Of(runtime()).touchCount() != 1) return;
    IsDragging = true;
    const ink::Vec3 target = FingerWorld(e) + _offsetToMouse;
    if (Draggers == Dragger::BodyPart) {
        // With a width of 4, IsLegalMove accepts x from -1 to 1, so after the nudge of 0.1 the
        // target may lie from 1.1 left to 0.9 right of the first centre.
        const ink::Vec3 p = target - initialCenter + ink::Vec3(kRangeNudge, kRangeNudge, 0);
        // An illegal target is dropped, not clamped: the part keeps its place until a later event
        // brings a legal one.
        if (!IsLegalMove(p) || !(ScreenManager::ZoomMultiplier > kBodyPartDragZoom)) return;
    }
    ink::Transform& own = Own();
    own.SetPosition(Approach(own.position(), target, ApproachFraction(runtime().time().deltaTime)));
}

void SpriteDragManager::OnEndDrag(const ink::PointerEvent&)
{
    IsDragging = false;
    _offsetToMouse = {0, 0, 0};
    if (ScreenManager::CurrentScreen == ScreenManager::ScreenID::TattooSelectionScreen &&
        Draggers == Dragger::Tattoo)
        GM->SM->ResetChecker();
    if (Draggers != Dragger::InkMachine) GM->TransformingTattoo(true, false);
}

bool SpriteDragManager::IsLegalMove(ink::Vec3 pos)
{
    const ink::Rect b = MySpriteRenderer->bounds();
    SpriteBound.center = ink::Vec3(b.Center(), 0);
    // The first half gives the half-size, the second narrows it to a quarter of the full size.
    SpriteBound.extents = ink::Vec3(b.w * 0.5f * 0.5f, b.h * 0.5f * 0.5f, 0);
    const float hx = SpriteBound.extents.x, hy = SpriteBound.extents.y;
    return pos.x >= -hx && pos.x <= hx && pos.y >= -hy && pos.y <= hy;
}

}  // namespace game
