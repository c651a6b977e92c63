#pragma once
// Drag state shared with the colouring tools. The drag and pinch gestures themselves come with the
// gesture layer; the game core only reads and clears these flags.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;

class SpriteDragManager final : public ink::Component
{
    INK_COMPONENT(SpriteDragManager)
  public:
    enum class DragKind { Tattoo, BodyPart, InkMachine };
    SpriteDragManager();
    SpriteDragManager(const SpriteDragManager& other);
    ~SpriteDragManager() override;
    static bool IsDragging;
    DragKind Kind = DragKind::Tattoo;
    ink::Ref<GameManager> GM;
};

class PinchHandler final : public ink::Component
{
    INK_COMPONENT(PinchHandler)
  public:
    PinchHandler();
    PinchHandler(const PinchHandler& other);
    ~PinchHandler() override;
    static bool IsPinching;
    ink::Ref<GameManager> GM;
};

}  // namespace game
