/*
 * Colours a part after a short delay, so that a touch which turns into a pinch or a drag does not
 * paint it. ApplyColor starts the countdown, Update runs it down, and IfLegalColor paints. In the
 * tutorial the colour is applied at once and Update does nothing.
 */
#include "game/Scripts/Handlers/ColorPartHandler.h"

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

void ColorPartHandler::Update()
{
    if (ScreenManager::IsTutorial) return;
    ink::Runtime& rt = runtime();
    if (AdvanceCountdown(CheckForDualFinger, rt.time().deltaTime, rt.input().touchCount(),
                         SpriteDragManager::IsDragging))
        IfLegalColor(true);
}

void ColorPartHandler::IfLegalColor(bool islegalMove)
{
    if (!islegalMove) return;
    // Colour, shade and syntax are read now, not when ApplyColor was called, so a choice changed
    // during the delay is the one used.
    MyRenderer->SetColor(ink::Material::kMainColor, GameManager::CurrColor);
    ShowsHighlight = false;
    AppliedMajorShade = GameManager::CurrMajorShade;
    MyColorSyntax = GameManager::CurrColorSyntax;
}

}  // namespace game
