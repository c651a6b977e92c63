// The scripted tutorial: one clientele job walked through lesson by lesson. Each lesson shows its
// dialogue, lifts the one control the player must use above the dark overlay (and the input gate
// under the tutorial layer), and points at it with a bobbing marker and the guiding hand. The
// normal game's code notices the control being used and calls the next lesson.
//
// The steps are numbered 0 to 17; `TutorialStep` is the step that ran last. A lesson runs only
// right after the step before it, so a call that arrives out of turn (a second press, a load the
// player did not make) changes nothing.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/ScreenAnchor.h"
#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/ColorMapper.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

using ID = ScreenManager::ScreenID;

namespace {

// The tutorial's design: the pre-coloured rose, design 3 of the flowers.
constexpr CategoryID kTutorialCategory = CategoryID::Flowers;
constexpr int kTutorialDesign = 3;

// A marker bobs this far (canvas units) towards its control and starts again, once a second.
constexpr float kBob = 30;
constexpr float kBobSeconds = 1.0f;

// The family buttons of the three colouring lessons and the design parts (counted from 1) they
// colour.
constexpr int kFirstFamily = 1, kSecondFamily = 4, kThirdFamily = 6;
constexpr int kFirstPart = 6, kSecondPart = 13, kThirdPart = 19;

constexpr ink::Color kGreyedOut{0.5f, 0.5f, 0.5f, 1};

void Show(const ink::Ref<ink::SceneObject>& o, bool on)
{
    if (o) o->SetActive(on);
}

ink::Vec2 CentreOf(const ink::SceneObject& control)
{
    auto* rect = control.GetComponent<ink::UIRect>();
    if (!rect) throw ink::EmptyReference(control.name() + " has no interface rectangle to point at");
    const auto c = rect->WorldCorners();
    return (c[0] + c[2]) * 0.5f;
}

// The markers that bob sideways point at the palette's family buttons from the right.
bool BobsLeftwards(const ScreenManager& sm, const ink::SceneObject& marker)
{
    return &marker == sm.Marker6.get() || &marker == sm.Marker10.get() || &marker == sm.Marker11.get();
}

}  // namespace

// ---- Steps 0 to 2: the welcome, the two modes, the client list ----

void ScreenManager::StartTutorial()
{
    CompletedLessons.clear();
    lifted_.clear();
    TutorialStep = 0;
    HasCompletedLesson2 = false;
    Counter2 = 0;
    HideBanner();
    // The next button's arrow as authored, before a rating greys it.
    if (NextTattooIndicator) nextIndicatorColour_ = NextTattooIndicator->color;
    TutorialScreen->SetActive(true);
    Show(TutorialOverlay, true);
    Show(TutorialInputGate, true);
    Show(LoginScreen, false);
    if (TutorialWelcomeButton)
        BobMarkerAt(*Marker13, *TutorialWelcomeButton);
    else
        BobMarker(*Marker13, {0, 0});
    WelcomeToTutorialDialogue->SetActive(true);
}

void ScreenManager::TutorialWelcomeRead()
{
    if (!IsTutorial || TutorialStep != 0) return;
    TutorialStep = 1;
    ClickSound();
    ShowModesTutorial();
    HideMarker(Marker13);
    CurrentScreen = ID::TutorialScreen;
    WelcomeToTutorialDialogue->SetActive(false);
}

void ScreenManager::ShowModesTutorial()
{
    TitleScreenExplainTutorial->SetActive(true);
    LiftControl(ClientButton->transform());
    BobMarkerAt(*Marker15, *ClientButton);
}

void ScreenManager::OnClienteleSelectTutorialComplete()
{
    if (!IsTutorial || TutorialStep != 1) return;
    TutorialStep = 2;
    TitleScreenExplainTutorial->SetActive(false);
    HideMarker(Marker15);
    SelectClientTutorial();
}

void ScreenManager::SelectClientTutorial()
{
    SelectClientDialogue->SetActive(true);
    PutBack(ClientButton->transform());
    LiftControl(*Client1Transform);
    BobMarkerAt(*Marker1, Client1Transform->gameObject());
}

// ---- Steps 3 to 8: the client's request, the design, the placement, the colour request ----

void ScreenManager::TutorialLesson1Complete()
{
    if (!IsTutorial) return;
    CompletedLessons.push_back(1);
    if (TutorialStep != 2) return;
    // The tile refuses a client it cannot open: the lesson waits for a press that opens one.
    if (CurrentScreen != ID::TattooSelectionScreen) return;
    TutorialStep = 3;
    PutBack(*Client1Transform);
    SelectClientDialogue->SetActive(false);
    HideMarker(Marker1);
    LiftControl(*DescriptionDialogue);
    StartRoutine("TriggerMarker2AfterDelay", TriggerMarker2AfterDelay(0));
}

ink::Routine ScreenManager::TriggerMarker2AfterDelay(int n)
{
    if (n > 0)
        co_await ink::WaitSeconds(static_cast<float>(n));
    else
        co_await ink::NextFrame();
    // The request dialogue has opened by now: the marker goes to its confirm control.
    BobMarkerAt(*Marker2, *OkButton);
}

void ScreenManager::TutorialLesson2Complete()
{
    if (!IsTutorial) return;
    if (HasCompletedLesson2) {
        TutorialLesson6Complete();
        return;
    }
    CompletedLessons.push_back(2);
    if (TutorialStep != 3) return;
    TutorialStep = 4;
    StopRoutine("TriggerMarker2AfterDelay");
    HideMarker(Marker2);
    PutBack(*DescriptionDialogue);
    DragPinchExplainTutorial->SetActive(true);
    Show(TutorialOverlay, false);
    HasCompletedLesson2 = true;
    if (ink::Transform* design = GM->CurrentTattoo.get()) {
        ink::SceneObject& d = design->gameObject();
        if (auto* box = d.GetComponent<ink::BoxCollider>()) box->SetEnabled(false);
        if (auto* drag = d.GetComponent<SpriteDragManager>()) drag->SetEnabled(false);
        if (auto* pinch = d.GetComponent<PinchHandler>()) pinch->SetEnabled(false);
    }
    SetButtonInteractable(*ClientProfileButton, false);
    // The category list comes above the input gate; only the rose's category takes a press.
    LiftControl(*CategoryOption);
    OnlyTutorialCategoryChoosable();
    for (const ink::Ref<CategoryHandler>& handler : GM->CategoryHandlers)
        if (handler && handler->SelectedCategory == kTutorialCategory)
            BobMarkerAt(*Marker3, handler->gameObject());
}

void ScreenManager::TutorialLesson3Complete()
{
    CompletedLessons.push_back(3);
    if (!IsTutorial || TutorialStep != 4) return;
    TutorialStep = 5;
    PutBack(*CategoryOption);
    HideMarker(Marker3);
    LiftControl(*TattooOption);
    OnlyTutorialDesignChoosable();
    // The template buttons are in grid order: button j shows design j.
    BobMarkerAt(*Marker4, TattooOption->gameObject().GetChild(kTutorialDesign));
}

void ScreenManager::TutorialLesson4Complete()
{
    CompletedLessons.push_back(4);
    if (!IsTutorial || TutorialStep != 5) return;
    TutorialStep = 6;
    PutBack(*TattooOption);
    HideMarker(Marker4);
    NoDesignChoosable();
    LiftControl(DoneButton->transform());
    BobMarkerAt(*Marker5, *DoneButton);
}

void ScreenManager::TutorialLesson5Complete()
{
    if (!IsTutorial) return;
    CompletedLessons.push_back(5);
    if (Counter2 < 1 || TutorialStep != 6) return;
    TutorialStep = 7;
    PutBack(DoneButton->transform());
    HideMarker(Marker5);
    HideMarker(Marker3);
    DragPinchExplainTutorial->SetActive(false);
    LiftControl(*DescriptionDialogue);
    UseCorrectColors->SetActive(true);
    StartRoutine("TriggerMarker2AfterDelay", TriggerMarker2AfterDelay(0));
    FamilyButtonsOnly(kFirstFamily);
}

void ScreenManager::TutorialLesson6Complete()
{
    if (!IsTutorial) return;
    CompletedLessons.push_back(6);
    if (TutorialStep != 7) return;
    TutorialStep = 8;
    StopRoutine("TriggerMarker2AfterDelay");
    PutBack(*DescriptionDialogue);
    HideMarker(Marker2);
    UseCorrectColors->SetActive(false);
    SetButtonInteractable(*ClientProfileButton, false);
    SelectFirstColorDialogue->SetActive(true);
    LiftControl(ColorPallete->transform());
    PaletteSlides(false);
    BobMarkerAt(*Marker6, GM->CMapper->MajorShades.at(kFirstFamily)->gameObject());
    SetButtonInteractable(*DoneButton2, false);
    if (SaveButton) SetButtonInteractable(*SaveButton, false);
}

// ---- Steps 9 to 14: three parts in three colours ----

void ScreenManager::TutorialLesson7Complete()
{
    CompletedLessons.push_back(7);
    if (!IsTutorial || TutorialStep != 8) return;
    TutorialStep = 9;
    Show(TutorialOverlay, false);
    HideMarker(Marker6);
    SelectFirstColorDialogue->SetActive(false);
    FamilyButtonsOnly(-1);
    CurrentScreen = ID::ColoringScreen;
    GM->EnableSpecificPart(kFirstPart);
    BobMarkerAtPart(*Marker7, kFirstPart);
}

void ScreenManager::TutorialLesson8Complete()
{
    CompletedLessons.push_back(8);
    if (!IsTutorial || TutorialStep != 9) return;
    TutorialStep = 10;
    HideMarker(Marker7);
    GM->EnableSpecificPart(0);
    FamilyButtonsOnly(kSecondFamily);
    BobMarkerAt(*Marker10, GM->CMapper->MajorShades.at(kSecondFamily)->gameObject());
}

void ScreenManager::TutorialLesson9Complete()
{
    CompletedLessons.push_back(9);
    if (!IsTutorial || TutorialStep != 10) return;
    TutorialStep = 11;
    HideMarker(Marker10);
    FamilyButtonsOnly(-1);
    GM->EnableSpecificPart(kSecondPart);
    BobMarkerAtPart(*Marker8, kSecondPart);
}

void ScreenManager::TutorialLesson10Complete()
{
    CompletedLessons.push_back(10);
    if (!IsTutorial || TutorialStep != 11) return;
    TutorialStep = 12;
    HideMarker(Marker8);
    GM->EnableSpecificPart(0);
    FamilyButtonsOnly(kThirdFamily);
    BobMarkerAt(*Marker11, GM->CMapper->MajorShades.at(kThirdFamily)->gameObject());
}

void ScreenManager::TutorialLesson11Complete()
{
    CompletedLessons.push_back(11);
    if (!IsTutorial || TutorialStep != 12) return;
    TutorialStep = 13;
    HideMarker(Marker11);
    FamilyButtonsOnly(-1);
    GM->EnableSpecificPart(kThirdPart);
    BobMarkerAtPart(*Marker9, kThirdPart);
}

void ScreenManager::TutorialLesson12Complete()
{
    CompletedLessons.push_back(12);
    if (!IsTutorial || TutorialStep != 13) return;
    TutorialStep = 14;
    HideMarker(Marker9);
    PutBack(ColorPallete->transform());
    PaletteSlides(true);
    SetButtonInteractable(*DoneButton2, true);
    FamilyButtonsOnly(-1);
    // The colouring is finished: the player is told so and sent to the done button.
    Show(CompletedTattooingDialogue, true);
    LiftControl(DoneButton2->transform());
    BobMarkerAt(*Marker12, *DoneButton2);
}

// ---- Steps 15 to 17: the preview, the rating, the way on ----

void ScreenManager::TutorialLesson13Complete()
{
    if (!IsTutorial) return;
    CompletedLessons.push_back(13);
    // The done press runs this after the game's own handler: only a preview that opened goes on.
    if (TutorialStep != 14 || CurrentScreen != ID::PreviewScreen) return;
    TutorialStep = 15;
    HideMarker(Marker12);
    PutBack(DoneButton2->transform());
    if (ReworkButton) ReworkButton->interactable = false;
    Show(CompletedTattooingDialogue, false);
    PreviewTattooDialogue->SetActive(true);
    if (CompleteButton) {
        LiftControl(CompleteButton->transform());
        BobMarkerAt(*Marker16, *CompleteButton);
    }
}

void ScreenManager::TutorialLesson14Complete()
{
    if (!IsTutorial) return;
    CompletedLessons.push_back(14);
    if (TutorialStep != 15 || CurrentScreen != ID::EndGameScreen) return;
    TutorialStep = 16;
    if (CompleteButton) PutBack(CompleteButton->transform());
    PreviewTattooDialogue->SetActive(false);
    HideMarker(Marker16);
    // The two other ways on are greyed out: the face each button shows (its target image).
    for (ink::SceneObject* button : {ClientListButton.get(), ResetTattooButton.get()}) {
        if (!button) continue;
        SetButtonInteractable(*button, false);
        auto* b = button->GetComponent<ink::Button>();
        ink::Image* face =
            b && b->targetGraphic ? b->targetGraphic.get() : button->GetComponent<ink::Image>();
        if (face) face->color = kGreyedOut;
    }
    StartRoutine("TriggerMarker14AfterDelay", TriggerMarker14AfterDelay());
    Prefs().SetString(PrefKeys::Tutorial, PrefKeys::TutorialComplete);
}

ink::Routine ScreenManager::TriggerMarker14AfterDelay()
{
    co_await ink::WaitSeconds(3);
    TutorialStep = 17;
    if (NextTattooButton) {
        // The way out of the tutorial is always open, whatever the rating made of the next button.
        SetButtonInteractable(*NextTattooButton, true);
        if (NextTattooIndicator) NextTattooIndicator->color = nextIndicatorColour_;
        LiftControl(NextTattooButton->transform());
        BobMarkerAt(*Marker14, *NextTattooButton);
    }
    TutorialComplete();
}

void ScreenManager::TutorialComplete()
{
    PostTutorial->SetActive(true);
}

// ---- Helpers ----

void ScreenManager::RegisterTutorialQueries()
{
    ink::Ref<ScreenManager> self = this;
    runtime().queries().Register("tutorial", *this, [self](const std::string&) -> std::optional<std::string> {
        if (!self || self->TutorialStep < 0) return std::nullopt;
        return std::to_string(self->TutorialStep);
    });
    runtime().queries().Register("marker", *this, [self](const std::string&) -> std::optional<std::string> {
        if (!self) return std::nullopt;
        for (const ink::Ref<ink::SceneObject>* m :
             {&self->Marker1, &self->Marker2, &self->Marker3, &self->Marker4, &self->Marker5, &self->Marker6,
              &self->Marker7, &self->Marker8, &self->Marker9, &self->Marker10, &self->Marker11,
              &self->Marker12, &self->Marker13, &self->Marker14, &self->Marker15, &self->Marker16})
            if (*m && (*m)->activeInHierarchy()) return (*m)->name();
        return std::nullopt;
    });
}

void ScreenManager::LiftControl(ink::Transform& control)
{
    ink::SceneObject& obj = control.gameObject();
    const bool alreadyLifted = std::any_of(
        lifted_.begin(), lifted_.end(), [&](const LiftedControl& l) { return l.control.get() == &control; });
    if (!alreadyLifted) {
        ink::SceneObject* parent = obj.parent();
        if (!parent) throw ink::EmptyReference(obj.name() + " has no parent to return to");
        lifted_.push_back({&control, &parent->transform(), obj.GetSiblingIndex()});
        OldParent = &parent->transform();
    }
    // Where it stands, keeping to the edge it keeps to on this screen.
    ink::ReparentInLayout(runtime(), obj, &TutorialLayer->gameObject());
}

void ScreenManager::PutBack(ink::Transform& control)
{
    for (auto it = lifted_.begin(); it != lifted_.end(); ++it) {
        if (it->control.get() != &control) continue;
        ink::SceneObject& obj = control.gameObject();
        if (it->parent) {
            ink::ReparentInLayout(runtime(), obj, &it->parent->gameObject());
            obj.SetSiblingIndex(std::min(it->siblingIndex, it->parent->gameObject().childCount() - 1));
        }
        lifted_.erase(it);
        return;
    }
}

void ScreenManager::BobMarker(ink::SceneObject& marker, ink::Vec2 target)
{
    // The hand's rings sit at the marker's origin. Each bob ends on the target, the way a finger
    // comes down on a control, so that even a design part smaller than one bob is pressed.
    const bool leftwards = BobsLeftwards(*this, marker);
    const ink::Vec2 towards = leftwards ? ink::Vec2{-1, 0} : ink::Vec2{0, -1};
    const ink::Vec2 rest = target - towards * kBob;
    auto& tweens = runtime().tweens();
    tweens.KillAll(marker);
    ink::SceneObject* parent = marker.parent();
    const ink::Vec2 parentAt =
        parent ? ink::Vec2{parent->transform().position().x, parent->transform().position().y}
               : ink::Vec2{0, 0};
    marker.transform().SetLocalPosition({rest - parentAt, 0});
    marker.SetActive(true);
    const ink::Vec3 from = marker.transform().localPosition();
    tweens.Move(marker, from + ink::Vec3{towards * kBob, 0}, kBobSeconds)
        .SetLocal()
        .SetEase(ink::Ease::Linear)
        .SetLoops(-1, ink::LoopType::Restart);
}

void ScreenManager::BobMarkerAt(ink::SceneObject& marker, ink::SceneObject& control)
{
    BobMarker(marker, CentreOf(control));
}

void ScreenManager::BobMarkerAtPart(ink::SceneObject& marker, int partNumber)
{
    ink::SceneObject& part = *GM->CurrentTattooParts.at(partNumber - 1);
    auto* collider = part.GetComponent<ink::PolygonCollider>();
    if (!collider) throw ink::EmptyReference(part.name() + " has no collider to point at");
    // The point of the part farthest from its edge (on a grid over its bounds): the hand presses
    // there, however the design lies.
    const ink::Rect b = collider->bounds();
    constexpr int kGrid = 24;
    std::vector<ink::Vec2> inside, outside;
    for (int i = 0; i <= kGrid; ++i)
        for (int j = 0; j <= kGrid; ++j) {
            const ink::Vec2 p{b.x + b.w * i / kGrid, b.y + b.h * j / kGrid};
            (collider->OverlapPoint(p) ? inside : outside).push_back(p);
        }
    if (inside.empty()) throw std::runtime_error(part.name() + " has no inside to point at");
    ink::Vec2 best = inside.front();
    float bestClearance = -1;
    for (const ink::Vec2& p : inside) {
        float c = std::min({p.x - b.x, b.x + b.w - p.x, p.y - b.y, b.y + b.h - p.y});
        for (const ink::Vec2& q : outside) c = std::min(c, (p - q).Length());
        if (c > bestClearance) {
            bestClearance = c;
            best = p;
        }
    }
    ink::Camera& camera = *ink::Camera::Main(scene());
    BobMarker(marker, runtime().ScreenToCanvas(camera.WorldToScreen(best)));
}

void ScreenManager::HideMarker(const ink::Ref<ink::SceneObject>& marker)
{
    if (marker) marker->SetActive(false);
}

void ScreenManager::FamilyButtonsOnly(int k)
{
    const auto& families = GM->CMapper->MajorShades;
    for (int i = 0; i < static_cast<int>(families.size()); ++i)
        if (families[i]) SetButtonInteractable(families[i]->gameObject(), i == k);
}

void ScreenManager::PaletteSlides(bool on)
{
    // The palette's handle slides the panel away: not while a lesson points at its buttons.
    auto* slide = ColorPallete->GetComponentInChildren<ColorPalleteSwipeHandler>(true);
    if (!slide) return;
    SetButtonInteractable(slide->gameObject(), on);
    if (slide->SwipebackIndicator) SetButtonInteractable(*slide->SwipebackIndicator, on);
}

void ScreenManager::OnlyTutorialCategoryChoosable()
{
    for (const ink::Ref<CategoryHandler>& handler : GM->CategoryHandlers)
        if (handler)
            SetButtonInteractable(handler->gameObject(), handler->SelectedCategory == kTutorialCategory);
}

void ScreenManager::OnlyTutorialDesignChoosable()
{
    for (const ink::Ref<CategoryHandler>& handler : GM->CategoryHandlers)
        if (handler) SetButtonInteractable(handler->gameObject(), false);
    ink::SceneObject& designs = TattooOption->gameObject();
    for (int j = 0; j < designs.childCount(); ++j)
        SetButtonInteractable(designs.GetChild(j), j == kTutorialDesign);
}

void ScreenManager::NoDesignChoosable()
{
    ink::SceneObject& designs = TattooOption->gameObject();
    for (int j = 0; j < designs.childCount(); ++j) SetButtonInteractable(designs.GetChild(j), false);
}

}  // namespace game
