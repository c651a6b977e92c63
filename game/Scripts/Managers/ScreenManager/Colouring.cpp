// The design selection and colouring screens' controls: the placement check behind the done
// button, the design grid's hide/show control, the two colouring modes, the zoom slider and the
// done button that opens the preview.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AdsManager.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"

namespace game {

using ID = ScreenManager::ScreenID;

namespace {

constexpr float kGridSlide = 2000;  // canvas units the design grid travels to hide

// How far a move towards a target goes this frame (the share of the remaining way).
float StepFraction(float deltaTime)
{
    return std::clamp(30.0f * deltaTime, 0.0f, 1.0f);
}

// v to the nearest 1/per, as stored values print ("0.5", "2"; never "-0").
std::string Rounded(float v, float per)
{
    return ink::StoredValueText(std::round(v * per) / per + 0.0f);
}

}  // namespace

bool ScreenManager::PlacementIsValid(int exteriorParts, int insideParts, float designScale)
{
    // A design with fewer than two exterior parts says nothing about where its outline lies.
    if (exteriorParts < 2) return false;
    // A larger design may stick out further: 0.8 at half size, 0.7 at full size, 0.5 at double.
    const float threshold = 0.8f - 0.2f * (designScale - 0.5f);
    return static_cast<float>(insideParts) / static_cast<float>(exteriorParts) > threshold;
}

// ---- What input scripts can ask ----

void ScreenManager::RegisterPlacementValues()
{
    auto& values = runtime().queries();
    using Answer = std::optional<std::string>;
    // The verdict of the last placement check.
    values.Register("placement", *this, [this](const std::string&) -> Answer {
        return std::string(IsValidPosition ? "valid" : "not valid");
    });
    // On the colouring screens: whether undo and redo can be pressed ("on", "off"), the parts-left
    // control's words, and whether the done button is open or blocked.
    for (const char* name : {"undo", "redo"})
        values.Register(name, *this,
                        [this, undo = std::string(name) == "undo"](const std::string&) -> Answer {
                            const ink::Ref<ink::Button>& button = undo ? UndoButton : RedoButton;
                            if (!button || !button->gameObject().activeInHierarchy()) return std::nullopt;
                            return std::string(button->interactable ? "on" : "off");
                        });
    values.Register("parts-left", *this, [this](const std::string&) -> Answer {
        if (!PartsLeftButton || !PartsLeftButton->activeInHierarchy() || !PartsLeftText) return std::nullopt;
        return PartsLeftText->text;
    });
    values.Register("done", *this, [this](const std::string&) -> Answer {
        if (!GM || !DoneButton2 || !DoneButton2->activeInHierarchy()) return std::nullopt;
        return std::string(GM->IsColorComplete ? "open" : "blocked");
    });
    // The design's local position, turn (degrees) and scale, as the save stores them ("design",
    // the save key, and "coloured" come from the game manager).
    values.Register("placed", *this, [this](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !gm->CurrentTattoo) return std::nullopt;
        const ink::Transform& t = *gm->CurrentTattoo;
        std::string out;
        for (float v : {t.localPosition().x, t.localPosition().y, t.localRotation(), t.localScale().x})
            out += (out.empty() ? "" : " ") + ink::StoredValueText(v);
        return out;
    });
    values.Register("client", *this, [this](const std::string&) -> Answer {
        if (!NameText || NameText->text.empty()) return std::nullopt;
        return NameText->text;
    });

    // What the gestures did, rounded so that a script reads them as a player would: the design's
    // scale and turn (degrees, -180..180] on the placement screen, and on the colouring screens
    // the zoom slider, the body part's zoom scale, how far it has been dragged from its home and
    // how far a drag may take it at this zoom (world units).
    values.Register("design-scale", *this, [this](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !gm->CurrentTattoo) return std::nullopt;
        return Rounded(gm->CurrentTattoo->localScale().x, 100);
    });
    values.Register("design-turn", *this, [this](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !gm->CurrentTattoo) return std::nullopt;
        float a = std::fmod(gm->CurrentTattoo->localRotation(), 360.0f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        return Rounded(a, 1);
    });
    values.Register("zoom", *this, [this](const std::string&) -> Answer {
        if (!ZoomSlider) return std::nullopt;
        return Rounded(ZoomSlider->value(), 100);
    });
    values.Register("body-scale", *this, [this](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !gm->BodyPart) return std::nullopt;
        return Rounded(gm->BodyPart->localScale().x, 100);
    });
    // Where the body part's home lies now (its place when colouring began, moved by the zoom).
    auto home = [this](const GameManager& gm) {
        const ink::Transform* parent = BPM->CurrentPart->parent();
        const ink::Vec2 local = gm.bodyPartInitialLoc.xy();
        return parent ? parent->TransformPoint(local) : local;
    };
    values.Register("body-offset", *this, [this, home](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !BPM || !BPM->CurrentPart) return std::nullopt;
        const ink::Vec2 d = BPM->CurrentPart->position().xy() - home(*gm);
        return Rounded(d.x, 100) + " " + Rounded(d.y, 100);
    });
    // The offsets from home a drag may reach at this zoom, "XMIN..XMAX YMIN..YMAX": a quarter of
    // the body part's size either side of its first centre.
    values.Register("body-reach", *this, [this, home](const std::string&) -> Answer {
        GameManager* gm = GM.get();
        if (!gm || !BPM || !BPM->CurrentPart) return std::nullopt;
        auto* drag = BPM->CurrentPart->gameObject().GetComponent<SpriteDragManager>();
        if (!drag || !drag->MySpriteRenderer) return std::nullopt;
        const ink::Rect b = drag->MySpriteRenderer->bounds();
        const ink::Vec2 r{b.w * 0.25f, b.h * 0.25f};
        const ink::Vec2 at = home(*gm) - drag->initialCenter.xy() +
                             ink::Vec2{SpriteDragManager::kRangeNudge, SpriteDragManager::kRangeNudge};
        return Rounded(-r.x - at.x, 100) + ".." + Rounded(r.x - at.x, 100) + " " + Rounded(-r.y - at.y, 100) +
               ".." + Rounded(r.y - at.y, 100);
    });
}

// ---- Placement check ----

void ScreenManager::ResetChecker()
{
    ++ResetCheckerCalls;
    StopRoutine("RSChecker");
    StartRoutine("RSChecker", RSChecker());
}

void ScreenManager::CancelResetChecker()
{
    ++CancelResetCheckerCalls;
    StopRoutine("RSChecker");
}

ink::Routine ScreenManager::RSChecker()
{
    GameManager& gm = *GM;
    ink::Ref<ink::PolygonCollider> area = gm.InAreaCollider;
    area->gameObject().SetActive(true);

    // Every exterior part counts, the last one too.
    const int childs = std::min(gm.ExteriorPartsCount, static_cast<int>(gm.CurrentTattooExterior.size()));
    for (int i = 0; i < childs; ++i) {
        if (!gm.CurrentTattooExterior[i]) break;
        gm.CurrentTattooExterior[i]->SetActive(true);
    }
    co_await ink::NextPhysicsStep();  // contacts of the parts just shown

    int inside = 0;
    for (int i = 0; i < childs && i < static_cast<int>(gm.CurrentTattooExteriorCollider.size()); ++i) {
        const ink::PolygonCollider* part = gm.CurrentTattooExteriorCollider[i].get();
        if (part && area && area->IsTouching(*part)) ++inside;
    }
    InsideExteriorParts = inside;
    const float scale = gm.CurrentTattoo ? gm.CurrentTattoo->localScale().x : 1.0f;
    auto& tweens = runtime().tweens();
    if (PlacementIsValid(childs, inside, scale)) {
        IsValidPosition = true;
        DoneButtonDisabler->SetActive(false);
        tweens.Kill("resetbutton");
        tweens.Scale(*DoneButton, {1, 1, 1}, 0.25f);
    } else {
        IsValidPosition = false;
        DoneButtonDisabler->SetActive(true);
        tweens.Kill("resetbutton");
        tweens.Scale(*DoneButton, {1.2f, 1.2f, 1}, 0.5f)
            .SetLocal()
            .SetLoops(-1, ink::LoopType::PingPong)
            .SetId("resetbutton");
        if (IsTutorial) {
            DoneButtonDisabler->SetActive(false);
            IsValidPosition = true;
        }
    }
    if (area) area->gameObject().SetActive(false);
}

// ---- Accepting the placement ----

void ScreenManager::OnTattooSelection()
{
    if (!IsValidPosition || AcceptOneInput) {
        CurrentScreen = ID::DoneButtonFail1;
        IsNotValidPosition->SetActive(true);
        return;
    }
    GameManager& gm = *GM;
    IsWriting = false;
    AcceptOneInput = true;
    CancelResetChecker();
    runtime().tweens().Kill("resetbutton");
    gm.CheckColorableParts();
    CurrentScreen = ID::ColoringScreen;
    IsGridVew = true;
    ToggleSelectionGrid(true);
    ToggleGridButton->SetActive(false);
    DarkOverlay->SetActive(false);
    if (PauseButton) PauseButton->SetActive(true);
    if (PauseButton1) PauseButton1->SetActive(true);
    // From here on the design stays where it was accepted.
    ink::SceneObject& design = gm.CurrentTattoo->gameObject();
    if (auto* box = design.GetComponent<ink::BoxCollider>()) scene().Destroy(*box);
    if (auto* drag = design.GetComponent<SpriteDragManager>()) scene().Destroy(*drag);
    if (IsTutorial && ++Counter2 >= 1) TutorialLesson5Complete();
    DoneButton->SetActive(false);
    Grids->SetActive(false);
    // Other players' colourings were for choosing the design; the palette takes their place (the
    // end dialogue shows them again, in its own panel).
    if (OtherPlayersOnDesign) OtherPlayersOnDesign->SetActive(false);
    gm.OnTattooSelectionComplete();
    if (gm.IsReferenceGame && gm.ReferenceButton) gm.ReferenceButton->SetActive(true);
    TriggerColorDialogue();
    ColorPallete->SetActive(true);
    // The colouring screen's done button sits beside the palette and comes with it.
    DoneButton2->SetActive(true);
}

void ScreenManager::ConfirmPlacement()
{
    OnTattooSelection();
}

void ScreenManager::CloseValidPositionDialogue()
{
    CurrentScreen = ID::TattooSelectionScreen;
    IsNotValidPosition->SetActive(false);
}

// ---- The design grid ----

void ScreenManager::ToggleSelectionGrid(bool IsVisible)
{
    ToggleGridButton->SetActive(true);
    ink::Transform& label = HelperText->transform();
    if (IsVisible) {
        HelperText->text = "HIDE";
        label.SetLocalRotation(0);
        label.SetLocalPosition({0, -65, 0});
        StartRoutine("OnOpenGrid", OnOpenGrid());
    } else {
        HelperText->text = "SHOW";
        label.SetLocalRotation(180);
        label.SetLocalPosition({-9, 65, 0});
        StartRoutine("OnCloseGrid", OnCloseGrid());
    }
}

void ScreenManager::CallToggleSelect()
{
    IsGridVew = !IsGridVew;
    ToggleSelectionGrid(IsGridVew);
}

ink::Routine ScreenManager::OnOpenGrid()
{
    auto& tweens = runtime().tweens();
    tweens.Move(*ToggleGridButton, OpenLocation->localPosition(), 0.5f).SetLocal();
    tweens.Rotate(*ToggleGridButton, 0, 0.5f);
    if (CurrentScreen == ID::TattooSelectionScreen)
        tweens.Move(*TattooSelectGrid, {0, 0, 0}, 0.5f).SetLocal();
    DarkOverlay->SetActive(true);
    co_await ink::NextFrame();
}

ink::Routine ScreenManager::OnCloseGrid()
{
    auto& tweens = runtime().tweens();
    tweens.Move(*ToggleGridButton, CloseLocation->localPosition(), 0.5f).SetLocal();
    tweens.Rotate(*ToggleGridButton, 180, 0.5f);
    if (CurrentScreen == ID::TattooSelectionScreen) {
        const ink::Vec3 at = TattooSelectGrid->transform().localPosition();
        tweens.Move(*TattooSelectGrid, {at.x - kGridSlide, at.y, at.z}, 0.5f).SetLocal();
    }
    DarkOverlay->SetActive(false);
    co_await ink::NextFrame();
}

// ---- Colouring modes ----

void ScreenManager::OnHandTouchClick()
{
    GameManager::CurrentColoringMode = GameManager::ColorMode::HandTouch;
    if (GM->InkManager) GM->InkManager->TurnOffHighlight();
    InkMachineTouch->color = ink::Color::White();
    HandTouch->color = currentColorModeIndicatorColor;
    InkMachine->SetActive(false);
    InkMachineRotationButton->SetActive(false);
}

void ScreenManager::OnInkMachineClick()
{
    LogEvent(GameEvents::InkSelect);
    GameManager::CurrentColoringMode = GameManager::ColorMode::InkMachine;
    InkMachineTouch->color = currentColorModeIndicatorColor;
    HandTouch->color = ink::Color::White();
    InkMachine->SetActive(true);
    if (GM->InkManager) GM->InkManager->InkColor();
    InkMachineRotationButton->SetActive(true);
}

void ScreenManager::OnInkMachineRotation()
{
    LogEvent(GameEvents::InkRotate);
    // The machine and its mode button turn together between their two angles.
    float machineAngle = -45, buttonAngle = 0;
    if (IsFacingDown) {
        IsFacingDown = false;
        machineAngle = -135;
        buttonAngle = -90;
    } else {
        IsFacingDown = true;
    }
    auto& tweens = runtime().tweens();
    if (InkMachineTouch) tweens.Rotate(InkMachineTouch->gameObject(), buttonAngle, kInkMachineTurnSeconds);
    tweens.Rotate(*InkMachine, machineAngle, kInkMachineTurnSeconds);
}

void ScreenManager::TriggerColorDialogue()
{
    CharacterDialogue(IndexID, 1);
}

// ---- Done on the colouring screen ----

void ScreenManager::OnUndo()
{
    GM->UndoColour();
}

void ScreenManager::OnRedo()
{
    GM->RedoColour();
}

void ScreenManager::OnPartsLeft()
{
    GM->ShowPartsLeft();
}

void ScreenManager::RefreshColouringAids()
{
    GameManager* gm = GM.get();
    if (!gm) return;
    const bool offered = gm->ColouringAidsOffered();
    auto show = [](ink::SceneObject* o, bool on) {
        if (o && o->activeSelf() != on) o->SetActive(on);
    };
    show(UndoButton ? &UndoButton->gameObject() : nullptr, !IsTutorial);
    show(RedoButton ? &RedoButton->gameObject() : nullptr, !IsTutorial);
    show(PartsLeftButton.get(), offered);
    if (!offered) return;
    if (UndoButton) UndoButton->interactable = gm->History.CanUndo();
    if (RedoButton) RedoButton->interactable = gm->History.CanRedo();
    if (PartsLeftText) {
        const std::string text = GameManager::PartsLeftText(gm->PartsLeft());
        if (PartsLeftText->text != text) PartsLeftText->text = text;
    }
}

void ScreenManager::OnPreview()
{
    GameManager& gm = *GM;
    gm.StopPartsLeftHints();
    if (!gm.IsColorComplete) {
        CurrentScreen = ID::DoneButtonFail2;
        CompleteColorDialogue->SetActive(true);
        return;
    }
    if (IsTutorial)
        HideBanner();
    else
        ShowBanner();
    if (gm.IsReferenceGame && gm.AchM) gm.AchM->ReportAchievement(GPGSIds::achievement_mind_reader);
    gm.CurrentTattoo->gameObject().SetActive(true);
    if (gm.ReferenceTattoo) gm.ReferenceTattoo->gameObject().SetActive(false);
    if (gm.InkManager) gm.InkManager->TurnOffHighlight();
    CurrentScreen = ID::PreviewScreen;
    if (gm.SoundM) gm.SoundM->PlayCompletedTattooNotification();
    if (ZoomSlider) ZoomSlider->SetValueWithoutNotify(0);
    ZoomHandler();
    if (!IsFreestyle) {
        if (BodyPartMapper && BodyPartMapper->CurrentPart)
            BodyPartMapper->CurrentPart->SetLocalPosition(gm.bodyPartInitialLoc);
        StopRoutine("AnimateFinishHandTool");
        StartRoutine("AnimateFinishHandTool", AnimateFinishHandTool());
    }
    if (DescriptionDialogue) DescriptionDialogue->gameObject().SetActive(false);
    ToggleGridButton->SetActive(false);
    PreviewScreen->SetActive(true);
    ColorPallete->SetActive(false);
    DoneButton2->SetActive(false);
    DarkOverlay->SetActive(false);
    InkMachine->SetActive(false);
    StarsHolder->gameObject().SetActive(true);
}

void ScreenManager::OnCompleteColorDialogueClose()
{
    CurrentScreen = ID::ColoringScreen;
    CompleteColorDialogue->SetActive(false);
}

// ---- Zoom ----

void ScreenManager::ZoomHandler()
{
    PinchHandler::IsPinching = true;  // the pinch handler clears it once no finger is down
    const float v = ZoomSlider ? ZoomSlider->value() : 0;
    const float step = StepFraction(runtime().time().deltaTime);
    GameManager& gm = *GM;
    if (v < previousslidervalue && BPM && BPM->CurrentPart) {
        // Zooming out brings the body part back towards the middle.
        ink::Transform& part = *BPM->CurrentPart;
        const ink::Vec3 at = part.localPosition();
        part.SetLocalPosition(at + (gm.bodyPartInitialLoc - at) * step);
    }
    previousslidervalue = v;
    ZoomMultiplier = v;
    if (!gm.BodyPart) return;
    ink::Transform& body = *gm.BodyPart;
    if (v == 0) {
        body.SetLocalScale({1, 1, 1});
    } else {
        const ink::Vec3 s = body.localScale();
        const ink::Vec3 target{v + 1, v + 1, 1};
        body.SetLocalScale(s + (target - s) * step);
    }
}

}  // namespace game
