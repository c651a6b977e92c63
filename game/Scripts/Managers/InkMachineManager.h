#pragma once
// The ink machine, the second colouring tool. The player drags it over the body part; every frame
// the uncoloured part under its needle tip shows grey, and a tap on the machine (or on the fire
// control) asks that part to take the current colour. A gauge on the machine shows the current
// colour and fills up each time the colour changes.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics/PhysicsWorld.h"

namespace ink {
class Image;
class Routine;
class SceneObject;
class Transform;
}  // namespace ink

namespace game {

class GameManager;
class ColorPartHandler;

class InkMachineManager final : public ink::Component, public ink::IPointerDownHandler
{
    INK_COMPONENT(InkMachineManager)
  public:
    InkMachineManager();
    InkMachineManager(const InkMachineManager& other);
    ~InkMachineManager() override;

    ink::Ref<ink::Transform> InkPointer;
    ink::Ref<ink::Image> InkFill;
    std::vector<ink::RaycastHit2D> hit;
    ink::Vec2 ZeroPos{0, 0};
    bool IsTattooArea = false;
    ink::Color HighlightColor{0.6f, 0.6f, 0.6f, 1};
    ink::Color TransColor{0, 0, 0, 0};
    ink::Ref<GameManager> GM;
    float minimumMul = 0;
    int minIndex = 0;

    // Gauge fill: this much per step, one step per wait, until the step counter reaches 100.
    static constexpr float kFillStep = 0.04f;
    static constexpr float kFillWait = 0.01f;

    void Start() override;
    void Update() override;
    // A hidden machine leaves no part grey.
    void OnDisable() override { TurnOffHighlight(); }

    // Refills the gauge with the current colour (only while the machine is shown).
    void InkColor();
    // Every part the highlight greyed goes back to uncoloured.
    void TurnOffHighlight();
    // Colours the part under the tip.
    void ShootRayCast();
    void OnInkClick() { ShootRayCast(); }
    // Greys the uncoloured part under the tip, and only that part.
    void HighlightArea();
    // A press on the machine fires it.
    void OnPointerDown(const ink::PointerEvent& e) override;

    ink::Routine FillInkMachine();

  private:
    // The smallest part tagged "Tattoo" under the tip, or nullptr; fills hit, minIndex, minimumMul.
    ink::SceneObject* PartUnderTip();
};

}  // namespace game
