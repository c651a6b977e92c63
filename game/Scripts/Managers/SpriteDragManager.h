#pragma once
// One-finger drags of a world object: the design on the placement screen, the zoomed body part and
// the ink machine on the colouring screens. IsDragging is shared with the colouring tools, which
// drop a pending colour while anything is dragged.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace ink {
class Renderer;
class Transform;
}  // namespace ink

namespace game {

class GameManager;

class SpriteDragManager final : public ink::Component,
                                public ink::IBeginDragHandler,
                                public ink::IDragHandler,
                                public ink::IEndDragHandler
{
    INK_COMPONENT(SpriteDragManager)
  public:
    enum class Dragger : int32_t { Tattoo = 0, BodyPart = 1, InkMachine = 2 };
    // A box by its centre and half-size.
    struct Bounds
    {
        ink::Vec3 center;
        ink::Vec3 extents;
    };

    SpriteDragManager();
    SpriteDragManager(const SpriteDragManager& other);
    ~SpriteDragManager() override;

    Dragger Draggers = Dragger::Tattoo;
    Bounds SpriteBound;
    ink::Ref<ink::Renderer> MySpriteRenderer;
    ink::Ref<ink::Transform> MyTransform;
    ink::Vec3 _offsetToMouse;
    ink::Ref<GameManager> GM;
    static bool IsDragging;
    ink::Vec3 initialCenter;

    // A zoomed body part can be dragged only past this zoom.
    static constexpr float kBodyPartDragZoom = 0.6f;
    // Added to a body part's offset from its first centre before the range check.
    static constexpr float kRangeNudge = 0.1f;

    void Start() override;
    void OnBeginDrag(const ink::PointerEvent& e) override;
    void OnDrag(const ink::PointerEvent& e) override;
    void OnEndDrag(const ink::PointerEvent& e) override;

    // A body part's offset from its first centre is legal within a quarter of its current size.
    bool IsLegalMove(ink::Vec3 pos);

  private:
    ink::Transform& Own();
    ink::Vec3 FingerWorld(const ink::PointerEvent& e);
};

}  // namespace game
