/*
 * Turns two-finger touches into scaling and turning of a design on the selection screen, or into
 * zoom slider steps on the two colouring screens. Update picks the gesture by the current screen
 * and LateUpdate adds the turn; both do nothing while the request's OK button shows. IsPinching is
 * shared by all handlers: it is set with two fingers down and cleared when one lifts or none is
 * left. On release the design gesture calls ResetChecker, as does the zoom on the client colouring
 * screen.
 */
#include "game/Scenes/PinchHandler.h"

#include <algorithm>

#include "game/Scripts/DetectTouchMovement.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/TouchGeometry.h"

namespace game {

bool PinchHandler::IsPinching = false;

PinchHandler::PinchHandler() = default;
PinchHandler::PinchHandler(const PinchHandler& other) = default;
PinchHandler::~PinchHandler() = default;

void PinchHandler::Start()
{
    myTrans = &transform();
}

ink::Transform& PinchHandler::Own()
{
    if (!myTrans) myTrans = &transform();
    return *myTrans;
}

bool PinchHandler::RequestShown() const
{
    // A scene without the request dialogue has no OK button in the way.
    const ink::SceneObject* ok = GM->SM->OkButton.get();
    return ok && ok->activeInHierarchy();
}

void PinchHandler::Update()
{
    if (RequestShown()) return;
    using ID = ScreenManager::ScreenID;
    const ID screen = ScreenManager::CurrentScreen;
    if (screen == ID::ColoringScreen || screen == ID::FreestyleColorScreen)
        ZoomPinch(ink::Input::Of(runtime()));
    else if (screen == ID::TattooSelectionScreen)
        DesignPinch(ink::Input::Of(runtime()));
}

void PinchHandler::DesignPinch(const ink::Input& in)
{
    if (in.touchCount() == 2) {
        IsPinching = true;
        const ink::Touch& touchZero = in.GetTouch(0);
        const ink::Touch& touchOne = in.GetTouch(1);
        if (FingerMoved(touchZero) || FingerMoved(touchOne)) {
            // Growth from -1 to 1 is ignored, so a slight tremor of the fingers doesn't change the
            // size.
            const float g = PinchGrowth(touchZero, touchOne);
            // The target never leaves min..max, even by the rounding of repeated steps.
            if (g > 1 && currentScaleX < maxScaleX) {
                // X decides for all three axes, then each is capped by itself: from 1.95 a step
                // stops at 2, not 2.05.
                currentScaleX = std::min(currentScaleX + kScaleStep, maxScaleX);
                currentScaleY = std::min(currentScaleY + kScaleStep, maxScaleY);
                currentScaleZ = std::min(currentScaleZ + kScaleStep, maxScaleZ);
            } else if (g < -1 && currentScaleX > minScaleX) {
                currentScaleX = std::max(currentScaleX - kScaleStep, minScaleX);
                currentScaleY = std::max(currentScaleY - kScaleStep, minScaleY);
                currentScaleZ = std::max(currentScaleZ - kScaleStep, minScaleZ);
            }
            // Runs even when the target is already at its limit, so the drawn scale keeps closing
            // in on it while the fingers go on moving.
            if (g > 1 || g < -1) {
                ink::Transform& own = Own();
                own.SetLocalScale(Approach(own.localScale(), {currentScaleX, currentScaleY, currentScaleZ},
                                           ApproachFraction(runtime().time().deltaTime)));
            }
        }
        // Either finger lifting ends the pinch, so a finger left on the screen drags again.
        if (FingerEnded(touchZero) || FingerEnded(touchOne)) {
            IsPinching = false;
            GM->SM->ResetChecker();
        }
    }
    // Catches a pinch whose touches vanished without an ended one being seen above; clearing the
    // flag makes this run once.
    if (in.touchCount() == 0 && IsPinching) {
        ink::Log::Info("Atleast once");
        GM->SM->ResetChecker();
        IsPinching = false;
    }
}

void PinchHandler::ZoomPinch(const ink::Input& in)
{
    if (in.touchCount() == 2) {
        IsPinching = true;
        GM->TransformingTattoo(false, false);
        // Only the sign of the growth counts, without the dead band of DesignPinch: going from 0
        // to 1 takes about 20 growing frames at 0.05 each.
        const float g = PinchGrowth(in.GetTouch(0), in.GetTouch(1));
        // The colouring screen's zoom slider unless this handler was given its own.
        ink::Slider& slider = ZoomSlider ? *ZoomSlider : *GM->SM->ZoomSlider;
        if (g > 0 && slider.value() < 1)
            slider.SetValue(slider.value() + kZoomStep);
        else if (g < 0 && slider.value() > 0)
            slider.SetValue(slider.value() - kZoomStep);
        if ((FingerEnded(in.GetTouch(0)) || FingerEnded(in.GetTouch(1))) && IsPinching) {
            // Only a client's design has a placement to look at again: the freestyle sheet has no
            // body-part area to check it against.
            if (ScreenManager::CurrentScreen == ScreenManager::ScreenID::ColoringScreen)
                GM->SM->ResetChecker();
            IsPinching = false;
        }
    }
    // With one finger left neither branch runs, so TransformingTattoo(true, false) waits until the
    // last finger is up, then repeats on every frame without touches.
    if (in.touchCount() == 0) {
        IsPinching = false;
        GM->TransformingTattoo(true, false);
    }
}

void PinchHandler::LateUpdate()
{
    if (RequestShown()) return;
    if (ScreenManager::CurrentScreen != ScreenManager::ScreenID::TattooSelectionScreen) return;
    const ink::Input& in = ink::Input::Of(runtime());
    if (in.touchCount() > 1) {
        DetectTouchMovement::Calculate(in, runtime().screenSize().y);
        ink::Transform& own = Own();
        own.SetLocalRotation(own.rotation() + DetectTouchMovement::turnAngleDelta);
    }
    // If DesignPinch already handled the release in Update, the flag is down and ResetChecker
    // isn't called a second time.
    if (in.touchCount() == 0 && IsPinching) {
        ink::Log::Info("Atleast twice");
        GM->SM->ResetChecker();
        IsPinching = false;
    }
}

}  // namespace game
