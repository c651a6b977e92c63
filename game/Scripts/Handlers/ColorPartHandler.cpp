#include "game/Scripts/Handlers/ColorPartHandler.h"

#include <cmath>

#include "game/Scripts/ColouringHistory.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"

namespace game {

ColorPartHandler::ColorPartHandler() = default;
ColorPartHandler::ColorPartHandler(const ColorPartHandler& other) = default;
ColorPartHandler::~ColorPartHandler() = default;

void ColorPartHandler::Start()
{
    // A renderer that is already assigned is kept.
    if (!MyRenderer) MyRenderer = gameObject().GetComponent<ink::Renderer>();
}

void ColorPartHandler::ApplyColor()
{
    CheckForDualFinger = kConfirmDelay;
    if (ScreenManager::IsTutorial) {
        // The tutorial colours at once and nothing cancels it.
        IfLegalColor(true);
        CheckForDualFinger = 0;
    }
}

bool ColorPartHandler::AdvanceCountdown(float& left, float deltaTime, int touchCount, bool dragging)
{
    if (left <= 0) return false;
    left -= deltaTime;
    // Checked before expiry, so a second finger or a drag still cancels in the very frame the time
    // runs out.
    if (touchCount > 1 || dragging) {
        left = 0;
        return false;
    }
    // Returns true once per countdown, since the next call stops at the zero test above.
    if (left <= 0) {
        left = 0;
        return true;
    }
    return false;
}

void ColorPartHandler::StartHint()
{
    ShowsHint = true;
    HintLeft = kHintSeconds;
}

void ColorPartHandler::StopHint()
{
    if (!ShowsHint) return;
    ShowsHint = false;
    HintLeft = 0;
    if (MyRenderer) MyRenderer->SetColor(ink::Material::kMainColor, ink::Color(0, 0, 0, 0));
}

void ColorPartHandler::Update()
{
    if (ScreenManager::IsTutorial) return;
    ink::Runtime& rt = runtime();
    if (ShowsHint) {
        HintLeft -= rt.time().deltaTime;
        if (HintLeft <= 0) {
            StopHint();
        } else {
            // Two soft beats of gold over the uncoloured part: not the palette's red or grey.
            const float t = kHintSeconds - HintLeft;
            const float beat = std::abs(std::sin(3.14159265f * t / (kHintSeconds / 2)));
            MyRenderer->SetColor(ink::Material::kMainColor, ink::Color(0.98f, 0.76f, 0.2f, 0.9f * beat));
        }
    }
    if (AdvanceCountdown(CheckForDualFinger, rt.time().deltaTime, ink::Input::Of(rt).touchCount(),
                         SpriteDragManager::IsDragging))
        IfLegalColor(true);
}

void ColorPartHandler::IfLegalColor(bool islegalMove)
{
    if (!islegalMove) return;
    // What the part showed to the rating and the save before, for the undo step.
    const PartPaint before{ShowsHighlight || ShowsHint ? ink::Color(0, 0, 0, 0)
                                                       : MyRenderer->GetColor(ink::Material::kMainColor),
                           AppliedMajorShade, MyColorSyntax};
    MyRenderer->SetColor(ink::Material::kMainColor, GameManager::CurrColor);
    ShowsHighlight = false;
    ShowsHint = false;
    HintLeft = 0;
    AppliedMajorShade = GameManager::CurrMajorShade;
    MyColorSyntax = GameManager::CurrColorSyntax;
    if (GameManager::instance) GameManager::instance->RecordColourStep(*this, before);
    // The touch asked for completion before the colour landed: ask again now, so the done button
    // opens as soon as the last part is coloured.
    if (!ScreenManager::IsFreestyle && GameManager::instance) GameManager::instance->OnColorApplied();
}

}  // namespace game
