/*
 * Turns the position of the ink machine's tip into a highlight and into colouring. Each frame on
 * the two colouring screens, and again on each shot, the same search picks one part under the tip,
 * so the part that shows grey and the part that is shot are chosen by one rule. ShowsHighlight on
 * each part's handler records which grey is only a highlight, and both highlight methods rely on
 * it to restore parts. The gauge fill runs apart from this as a routine.
 */
#include "game/Scripts/Managers/InkMachineManager.h"

#include <algorithm>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

InkMachineManager::InkMachineManager() = default;
InkMachineManager::InkMachineManager(const InkMachineManager& other) = default;
InkMachineManager::~InkMachineManager() = default;

void InkMachineManager::Start()
{
    InkColor();
}

void InkMachineManager::Update()
{
    using ID = ScreenManager::ScreenID;
    // On other screens nothing is greyed or cleared here; a grey left over stays until
    // TurnOffHighlight runs.
    const ID screen = ScreenManager::CurrentScreen;
    if (screen == ID::ColoringScreen || screen == ID::FreestyleColorScreen) HighlightArea();
}

void InkMachineManager::OnPointerDown(const ink::PointerEvent&)
{
    // The colouring mode is tested only on this path; OnInkClick shoots without it.
    if (GameManager::CurrentColoringMode == GameManager::ColorMode::InkMachine) ShootRayCast();
}

void InkMachineManager::InkColor()
{
    if (!gameObject().activeInHierarchy()) return;
    // Each colour change starts its own fill; one still running keeps adding its steps.
    StartRoutine(FillInkMachine());
}

ink::Routine InkMachineManager::FillInkMachine()
{
    ink::Ref<ink::Image> gauge = InkFill;
    gauge->color = {0, 0, 0, 0};
    gauge->fillAmount = 0;
    gauge->color = GameManager::CurrColor;
    int counter = 0;
    // 100 / 4 gives 25 steps, and 25 * 0.04 fills the gauge to 1. The cap absorbs rounding and the
    // extra steps of an overlapping fill.
    do {
        gauge->fillAmount = std::min(gauge->fillAmount + kFillStep, 1.0f);
        counter += 4;
        co_await ink::WaitSeconds(kFillWait);
    } while (counter < 100);
}

ink::SceneObject* InkMachineManager::PartUnderTip()
{
    hit = ink::PhysicsWorld::Of(runtime()).RaycastAll(InkPointer->position().xy(), ZeroPos);
    minimumMul = 0;
    ink::SceneObject* chosen = nullptr;
    for (int i = 0; i < static_cast<int>(hit.size()); ++i) {
        ink::SceneObject& obj = hit[i].collider->gameObject();
        if (!obj.CompareTag("Tattoo")) continue;
        auto* renderer = obj.GetComponent<ink::Renderer>();
        if (!renderer)
            throw ink::EmptyReference("part '" + obj.name() + "' under the ink machine has no renderer");
        const ink::Rect b = renderer->bounds();
        // With areas 6, 2 and 2 the second hit is chosen. The test for no choice yet lets the
        // first part in, since no area is below the starting 0.
        const float area = b.w * b.h;
        // The smallest part wins, so a small part drawn over a larger one can be reached; of equal
        // areas the earlier hit wins.
        if (!chosen || area < minimumMul) {
            minIndex = i;
            minimumMul = area;
            chosen = &obj;
        }
    }
    return chosen;
}

void InkMachineManager::HighlightArea()
{
    IsTattooArea = false;
    ink::SceneObject* chosen = PartUnderTip();
    IsTattooArea = chosen != nullptr;

    GameManager& gm = *GM;
    int chosenPart = -1;
    for (int i = 0; i < gm.CurrentTattooTotalParts; ++i) {
        ColorPartHandler& handler = *gm.CurrentTattooPartColorHandler.at(i);
        const bool underTip = &handler.gameObject() == chosen;
        if (underTip) chosenPart = i;
        // The part under the tip keeps its grey rather than flicker off and on within the frame.
        if (!handler.ShowsHighlight || underTip) continue;
        gm.CurrentTattooPartsRenderer.at(i)->SetColor(ink::Material::kMainColor, TransColor);
        handler.ShowsHighlight = false;
    }
    // A tagged object outside the current design's part list leaves IsTattooArea true but greys
    // nothing.
    if (!IsTattooArea || chosenPart < 0) return;
    ColorPartHandler& handler = *gm.CurrentTattooPartColorHandler[chosenPart];
    ink::Renderer& renderer = *gm.CurrentTattooPartsRenderer.at(chosenPart);
    // A part that is already coloured is never greyed.
    if (handler.ShowsHighlight || !ColorsEqual(renderer.GetColor(ink::Material::kMainColor), TransColor))
        return;
    renderer.SetColor("_Color", HighlightColor);
    handler.ShowsHighlight = true;
}

void InkMachineManager::TurnOffHighlight()
{
    // SaveColouring calls this before it reads the part colours, so a failed lookup in at() ends
    // the walk here instead of stopping the save.
    try {
        GameManager& gm = *GM;
        for (int i = 0; i < gm.CurrentTattooTotalParts; ++i) {
            ColorPartHandler& handler = *gm.CurrentTattooPartColorHandler.at(i);
            if (!handler.ShowsHighlight) continue;
            gm.CurrentTattooPartsRenderer.at(i)->SetColor(ink::Material::kMainColor, TransColor);
            handler.ShowsHighlight = false;
        }
    } catch (const std::exception&) {
        // A part list that changed under the walk: the highlight goes with the old parts.
    }
}

void InkMachineManager::ShootRayCast()
{
    ink::SceneObject* chosen = PartUnderTip();
    if (!chosen) return;
    auto* handler = chosen->GetComponent<ColorPartHandler>();
    if (!handler) throw ink::EmptyReference("part '" + chosen->name() + "' has no ColorPartHandler");
    // The result of ApplyColor is not looked at: the sound and OnColorApplied follow whenever it
    // returns.
    handler->ApplyColor();
    GameManager& gm = *GM;
    if (gm.SoundM) gm.SoundM->PlayColorTattooNotification();
    gm.OnColorApplied();
}

}  // namespace game
