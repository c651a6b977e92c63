#pragma once
// Two-finger gestures. On the placement screen two fingers scale and turn the design; on the
// colouring screens they zoom the body part through the zoom slider. The shared IsPinching flag
// tells the one-finger drags to hold still while two fingers are down.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace ink {
class Slider;
class Transform;
class Input;
}  // namespace ink

namespace game {

class GameManager;

class PinchHandler final : public ink::Component
{
    INK_COMPONENT(PinchHandler)
  public:
    PinchHandler();
    PinchHandler(const PinchHandler& other);
    ~PinchHandler() override;

    float currentScaleX = 1, currentScaleY = 1, currentScaleZ = 1;
    float maxScaleX = 2, maxScaleY = 2, maxScaleZ = 2;
    float minScaleX = 0.5f, minScaleY = 0.5f, minScaleZ = 0.5f;
    static bool IsPinching;
    ink::Ref<ink::Slider> ZoomSlider;
    ink::Ref<GameManager> GM;
    ink::Ref<ink::Transform> myTrans;

    // Each pinch step moves the target scale by this much.
    static constexpr float kScaleStep = 0.1f;
    // Each frame of spreading or closing fingers moves the zoom slider by this much.
    static constexpr float kZoomStep = 0.05f;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

  private:
    bool RequestShown() const;
    void DesignPinch(const ink::Input& input);
    void ZoomPinch(const ink::Input& input);
    ink::Transform& Own();
};

}  // namespace game
