#pragma once
// The colour state of one design part. A touch asks the part to take the current colour; outside
// the tutorial it waits 0.2 s and drops the request when a second finger or a drag comes in, so
// the start of a pinch or a drag never colours the part under the first finger.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/Scripts/Managers/ColorManager.h"

namespace ink {
class Renderer;
}

namespace game {

class ColorPartHandler final : public ink::Component
{
    INK_COMPONENT(ColorPartHandler)
  public:
    static constexpr float kConfirmDelay = 0.2f;

    ColorPartHandler();
    ColorPartHandler(const ColorPartHandler& other);
    ~ColorPartHandler() override;

    MajorShades AppliedMajorShade = MajorShades::Black;
    ink::Ref<ink::Renderer> MyRenderer;
    std::string MyColorSyntax;
    bool IsExterior = false;
    bool IsColorable = true;
    float CheckForDualFinger = 0;
    // The ink machine's highlight shows on the part: it looks grey, yet it is still uncoloured.
    // Putting a colour on the part ends the highlight.
    bool ShowsHighlight = false;
    // The parts-left hint pulses on the part: like the highlight, only shown; the part is still
    // uncoloured. Seconds of pulsing left.
    bool ShowsHint = false;
    float HintLeft = 0;
    static constexpr float kHintSeconds = 1.2f;

    void Start() override;
    void Update() override;

    void ApplyColor();
    void IfLegalColor(bool islegalMove);
    // Pulses the (uncoloured) part for kHintSeconds; StopHint ends it at once.
    void StartHint();
    void StopHint();

    // One frame of the confirmation countdown; true when the colour is to be put on now.
    static bool AdvanceCountdown(float& left, float deltaTime, int touchCount, bool dragging);
};

}  // namespace game
