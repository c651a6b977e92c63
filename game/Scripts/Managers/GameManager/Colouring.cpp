// The current colour, the colourable parts, the completion check and the colour conversions.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/GameRules.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

// Keeps the chosen colour and decides when the open design counts as finished. A one-step physics
// routine marks which parts can be coloured, then OnColorApplied counts the coloured ones and
// switches the done button's cover and pulse to match. Part colours are read through PartColor and
// written through SetPartColor, so that paint shown only as a highlight or hint is not counted as
// a real colour.
void GameManager::OnColorSelect(const ink::Color& ColorSelect, int index)
{
    if (SoundM) SoundM->PlayColorSelect();
    CurrColor = ColorSelect;
    CurrColorSyntax = ColorName(CurrMajorShade, index);
    InkManager->InkColor();
}

void GameManager::CheckColorableParts()
{
    StartRoutine("CheckingForColorableParts", CheckingForColorableParts());
}

ink::Routine GameManager::CheckingForColorableParts()
{
    ink::Ref<ink::PolygonCollider> area = InAreaCollider;
    area->gameObject().SetActive(true);
    // The area was only just switched on, so a physics step has to pass before IsTouching can
    // report its overlaps.
    co_await ink::NextPhysicsStep();
    for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i)
        CurrentTattooPartColorHandler[i]->IsColorable = area->IsTouching(*CurrentTattooPartsCollider[i]);
    area->gameObject().SetActive(false);
    OnColorApplied();
}

void GameManager::OnColorApplied()
{
    if (!CheckForColorComplete()) {
        IsColorComplete = false;
        DoneButtonDisabler2->SetActive(true);
        return;
    }
    IsColorComplete = true;
    DoneButtonDisabler2->SetActive(false);

    auto& tweens = runtime().tweens();
    // Stopped before the scale is set back, or a tween still running under this id could overwrite
    // it.
    tweens.Kill("refbutton");
    if (ReferenceButton) ReferenceButton->transform().SetLocalScale({1, 1, 1});

    if (ScreenManager::IsTutorial) return;
    if (SM && SM->DoneButton2) {
        // Another colour on a finished design comes through here again; killing the old pulse
        // first keeps just one endless loop under the id.
        tweens.Kill("donebutton");
        tweens.Scale(*SM->DoneButton2, {1.1f, 1.1f, 1}, 0.5f)
            .SetLocal(true)
            .SetLoops(-1, ink::LoopType::PingPong)
            .SetId("donebutton");
    }
}

bool GameManager::CheckForColorComplete() const
{
    if (ScreenManager::IsFreestyle) return true;
    int colourable = 0, coloured = 0;
    for (int i = 0; i < static_cast<int>(CurrentTattooPartColorHandler.size()); ++i) {
        if (!CurrentTattooPartColorHandler[i]->IsColorable) continue;
        ++colourable;
        // With five parts, four of them colourable and three of those painted, the counts handed
        // on are 4 and 3.
        if (!ColorsEqual(PartColor(i), transColor)) ++coloured;
    }
    return IsColoringComplete(colourable, coloured);
}

Color32 GameManager::HexToColor(const std::string& hex)
{
    return HexToColor32(hex);
}

std::string GameManager::ColorToHex(Color32 color)
{
    return game::ColorToHex(color);
}

MajorShades GameManager::FindColorMajorShade(const std::string& MP) const
{
    // A name that matches no family falls back to the current one.
    return MajorShadeFromName(MP).value_or(CurrMajorShade);
}

ink::Color GameManager::PartColor(int index) const
{
    // The ink machine's grey is only shown on the part: it counts as uncoloured everywhere.
    const ColorPartHandler* handler = index < static_cast<int>(CurrentTattooPartColorHandler.size())
                                          ? CurrentTattooPartColorHandler[index].get()
                                          : nullptr;
    if (handler && (handler->ShowsHighlight || handler->ShowsHint)) return transColor;
    return CurrentTattooPartsRenderer.at(index)->GetColor(ink::Material::kMainColor);
}

void GameManager::SetPartColor(int index, const ink::Color& c)
{
    CurrentTattooPartsRenderer.at(index)->SetColor(ink::Material::kMainColor, c);
    if (index < static_cast<int>(CurrentTattooPartColorHandler.size()))
        if (ColorPartHandler* handler = CurrentTattooPartColorHandler[index].get()) {
            // While either flag is set PartColor answers transColor, so the new colour would still
            // count as uncoloured.
            handler->ShowsHighlight = false;
            handler->ShowsHint = false;
            handler->HintLeft = 0;
        }
}

}  // namespace game
