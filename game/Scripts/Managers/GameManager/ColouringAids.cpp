// Undo and redo of the colours put on the open design, and the parts still left to colour. None of
// it changes what a colouring stores or how it rates: an undo puts back exactly what the part
// carried before, and the hints only show on the parts.
#include <cmath>
#include <limits>

#include "engine/core/Camera.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"

namespace game {

using ID = ScreenManager::ScreenID;

bool GameManager::ColouringAidsOffered() const
{
    return !ScreenManager::IsTutorial && (ScreenManager::CurrentScreen == ID::ColoringScreen ||
                                          ScreenManager::CurrentScreen == ID::FreestyleColorScreen);
}

PartPaint GameManager::PaintOf(int index) const
{
    const ColorPartHandler& handler = *CurrentTattooPartColorHandler.at(index);
    return {PartColor(index), handler.AppliedMajorShade, handler.MyColorSyntax};
}

void GameManager::PutPaint(int index, const PartPaint& paint)
{
    ColorPartHandler& handler = *CurrentTattooPartColorHandler.at(index);
    handler.StopHint();
    SetPartColor(index, paint.colour);
    handler.AppliedMajorShade = paint.family;
    handler.MyColorSyntax = paint.name;
    handler.CheckForDualFinger = 0;  // a colour still waiting to land would undo the undo
}

void GameManager::RecordColourStep(const ColorPartHandler& part, const PartPaint& before)
{
    if (!ColouringAidsOffered()) return;
    for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i)
        if (CurrentTattooPartColorHandler[i].get() == &part) {
            History.Record(i, before, PaintOf(i));
            return;
        }
}

namespace {

// After a step was taken back or put on again: completion and the done button follow, as after a
// colour; a design that is no longer complete stops the done button's pulse.
void AfterHistoryStep(GameManager& gm)
{
    gm.OnColorApplied();
    if (gm.IsColorComplete || !gm.SM || !gm.SM->DoneButton2) return;
    gm.runtime().tweens().Kill("donebutton");
    gm.SM->DoneButton2->transform().SetLocalScale({1, 1, 1});
}

}  // namespace

bool GameManager::UndoColour()
{
    if (!ColouringAidsOffered()) return false;
    std::optional<ColourStep> step = History.Undo();
    if (!step) return false;
    PutPaint(step->part, step->before);
    if (SoundM) SoundM->PlayButtonClick();
    AfterHistoryStep(*this);
    return true;
}

bool GameManager::RedoColour()
{
    if (!ColouringAidsOffered()) return false;
    std::optional<ColourStep> step = History.Redo();
    if (!step) return false;
    PutPaint(step->part, step->after);
    if (SoundM) SoundM->PlayButtonClick();
    AfterHistoryStep(*this);
    return true;
}

int GameManager::PartsLeft() const
{
    int left = 0;
    for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i) {
        const ColorPartHandler* handler = CurrentTattooPartColorHandler[i].get();
        if (!handler || !CurrentTattooPartsRenderer.at(i)) continue;
        if (!ScreenManager::IsFreestyle && !handler->IsColorable) continue;
        if (ColorsEqual(PartColor(i), transColor)) ++left;
    }
    return left;
}

std::string GameManager::PartsLeftText(int left)
{
    if (left <= 0) return "No parts left";
    return std::to_string(left) + (left == 1 ? " part left" : " parts left");
}

void GameManager::StopPartsLeftHints()
{
    for (auto& handler : CurrentTattooPartColorHandler)
        if (handler) handler->StopHint();
}

void GameManager::ShowPartsLeft()
{
    if (!ColouringAidsOffered()) return;
    if (SoundM) SoundM->PlayButtonClick();
    const ink::Camera* camera = ink::Camera::Main(scene());
    const ink::Vec2 middle = camera ? camera->ScreenToWorld(runtime().screenSize() * 0.5f) : ink::Vec2{0, 0};
    int nearest = -1;
    float best = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i) {
        ColorPartHandler* handler = CurrentTattooPartColorHandler[i].get();
        if (!handler || !CurrentTattooPartsRenderer.at(i)) continue;
        if (!ScreenManager::IsFreestyle && !handler->IsColorable) continue;
        if (!ColorsEqual(PartColor(i), transColor)) continue;
        handler->StartHint();
        const ink::Vec2 d = CurrentTattooPartsRenderer[i]->bounds().Center() - middle;
        if (d.x * d.x + d.y * d.y < best) {
            best = d.x * d.x + d.y * d.y;
            nearest = i;
        }
    }
    // Zoomed in, the nearest part left comes to the middle of the view, as far as a drag of the body
    // part could take it.
    if (nearest < 0 || ScreenManager::IsFreestyle || !(ScreenManager::ZoomMultiplier > 0) || !SM ||
        !SM->BPM || !SM->BPM->CurrentPart)
        return;
    ink::Transform& body = *SM->BPM->CurrentPart;
    auto* drag = body.gameObject().GetComponent<SpriteDragManager>();
    if (!drag || !drag->MySpriteRenderer) return;
    const ink::Vec2 shift = middle - CurrentTattooPartsRenderer[nearest]->bounds().Center();
    const ink::Rect b = drag->MySpriteRenderer->bounds();
    const ink::Vec2 reach{b.w * 0.25f, b.h * 0.25f};
    const ink::Vec2 nudge{SpriteDragManager::kRangeNudge, SpriteDragManager::kRangeNudge};
    ink::Vec2 offset = body.position().xy() + shift - drag->initialCenter.xy() + nudge;
    offset.x = std::clamp(offset.x, -reach.x, reach.x);
    offset.y = std::clamp(offset.y, -reach.y, reach.y);
    const ink::Vec2 to = offset + drag->initialCenter.xy() - nudge;
    runtime().tweens().Kill("partsleftview");
    runtime().tweens().Move(body, {to.x, to.y, body.position().z}, 0.4f).SetId("partsleftview");
}

}  // namespace game
