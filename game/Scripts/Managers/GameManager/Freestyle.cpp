// The freestyle mode: the two category pages of five, the designs of a category with their
// locks, and setting a design up for free colouring with its size and rotation sliders.
#include <algorithm>
#include <cctype>

#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/AdsManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Managers/UnlocksManager.h"
#include "game/Scripts/Mappers/TattooMapper.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

namespace {

constexpr ink::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};
constexpr ink::Color kShownPageDot{1, 0.39f, 0, 1};
// How far a page slides out, and where the page grid rests.
constexpr float kPageSlide = 1300;
constexpr float kPageRestX = 9;
constexpr float kPageSlideSeconds = 0.25f;

std::string UpperCase(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

void SetShown(const ink::Ref<ink::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

void ShowBannerAd()
{
    if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

void HideBannerAd()
{
    if (AdsManager::instance) AdsManager::instance->HideBanner();
}

// Page dot d shows the page when it is orange and larger.
void MarkPageDot(ink::Image& dot, bool shown)
{
    dot.color = shown ? kShownPageDot : ink::Color::White();
    dot.transform().SetLocalScale(shown ? ink::Vec3{1.4f, 1.4f, 1} : ink::Vec3{1, 1, 1});
}

}  // namespace

void GameManager::LoadFreeStyleCategory(int listID)
{
    HideBannerAd();
    if (SM) SetShown(SM->NewIndicatorFSHolder, false);

    // A damaged negative total opens what needs no stars, as a total of 0 does.
    const int totalStars = std::max(0, Prefs().GetInt(PrefKeys::TotalStars));
    IsFreeStyling = true;
    SetShown(NewIndicatorHolders, true);
    freeStylePage_ = listID;

    for (int i = 0; i < kFSCategoriesPerPage; ++i) {
        const int n = listID * kFSCategoriesPerPage + i;
        CategoryHandler& slot = *FreeStyleCategories.at(i);
        const game::TattooManager& record = TattooManager.at(n);
        slot.SelectedCategory = record.MyCategoryID;
        slot.CategoryName->text = UpperCase(record.CategoryName);
        if (slot.CategorySelection)
            slot.CategorySelection->document =
                n < static_cast<int>(FreeStyleCategoryArt.size()) ? FreeStyleCategoryArt[n] : nullptr;

        const int needed = SM->StarsToUnlock.at(n);
        if (totalStars < needed) {
            // Still pressable: the press explains how to open it.
            slot.LockedBG->color = kLockedTint;
            slot.IsLocked = true;
            slot.UnlockedArea->SetActive(true);
            slot.CategoryUnlockText->text = std::to_string(needed);
            slot.NewIndicator->SetActive(false);
        } else {
            slot.LockedBG->color = ink::Color::White();
            slot.IsLocked = false;
            slot.CategoryButton->interactable = true;
            slot.UnlockedArea->SetActive(false);
            slot.NewIndicator->SetActive(Prefs().GetInt(PrefKeys::FSCategoryVisited(n)) == 0);
        }
    }
}

void GameManager::OnFSLeftTap()
{
    if (!FSLeftTap || !FSLeftTap->activeSelf()) return;
    FSRightTap->SetActive(true);
    FSLeftTap->SetActive(false);
    MarkPageDot(*FSCategoryScreenDots.at(0), true);
    MarkPageDot(*FSCategoryScreenDots.at(1), false);
    StartRoutine("LoadFSCategories", LoadFSCategories(0, -1));
}

void GameManager::OnFSRightTap()
{
    if (!FSRightTap || !FSRightTap->activeSelf()) return;
    FSLeftTap->SetActive(true);
    FSRightTap->SetActive(false);
    MarkPageDot(*FSCategoryScreenDots.at(0), false);
    MarkPageDot(*FSCategoryScreenDots.at(1), true);
    StartRoutine("LoadFSCategories", LoadFSCategories(1, 1));
}

ink::Routine GameManager::LoadFSCategories(int index, int direction)
{
    auto& tweens = runtime().tweens();
    ink::Ref<ink::SceneObject> grid = FreeStyleCategoryGrid;
    if (SM) SetShown(SM->NewIndicatorFSHolder, false);
    const float y = grid->transform().localPosition().y;
    tweens.Move(*grid, {-kPageSlide * direction, y, 0}, kPageSlideSeconds).SetLocal();
    co_await ink::WaitSeconds(kPageSlideSeconds);

    LoadFreeStyleCategory(index);
    tweens.KillAll(*grid);
    grid->transform().SetLocalPosition({kPageSlide * direction, y, 0});
    tweens.Move(*grid, {kPageRestX, y, 0}, kPageSlideSeconds).SetLocal();
    co_await ink::WaitSeconds(kPageSlideSeconds);

    if (SM) SetShown(SM->NewIndicatorFSHolder, true);
}

void GameManager::SetCategoryVisited(int CurrentCategory)
{
    if (CurrentCategory < 0 || CurrentCategory > 9) return;
    Prefs().SetInt(PrefKeys::FSCategoryVisited(CurrentCategory), 1);
}

void GameManager::GatherFreeStyleParts()
{
    History.Clear();
    ink::SceneObject& design = CurrentTattoo->gameObject();
    for (int i = 0; i < design.childCount(); ++i) design.GetChild(i).SetActive(true);
    GatherTattooParts(design);
}

void GameManager::LoadFreeStyleTattoo(int SelectedCategoryRef)
{
    ShowBannerAd();
    SetShown(SM->NewIndicatorFSHolder, false);
    SetShown(FSLeftTap, false);
    SetShown(FSRightTap, false);
    for (auto& dot : FSCategoryScreenDots)
        if (dot) dot->gameObject().SetActive(false);
    SetShown(NewIndicatorHolders, false);

    ScreenManager::CurrentScreen = ScreenManager::ScreenID::FreestyleTattooScreen;
    SelectedCategory = SelectedCategoryRef;
    SetCategoryVisited(SelectedCategoryRef);
    for (auto& slot : FreeStyleCategories)
        if (slot && slot->NewIndicator) slot->NewIndicator->SetActive(false);

    FreeStyleTattoosGrid->SetActive(true);
    SM->FSCategoryGrid->SetActive(false);

    std::size_t position = 0;
    for (std::size_t i = 0; i < TattooManager.size(); ++i)
        if (static_cast<int>(TattooManager[i].MyCategoryID) == SelectedCategory) position = i;
    const auto& templates = TMapper->TattooPrefabs.at(position).TattooPrefabs;
    const std::optional<std::string> code =
        CategoryCode(static_cast<int>(TattooManager[position].MyCategoryID));

    ink::Transform& grid = *FreeStyleTemplateTattooGridObject;
    for (int k = 0; k < static_cast<int>(templates.size()); ++k) {
        ink::SceneObject& slot = grid.GetChild(k).gameObject();
        ink::SceneObject& holder = slot.GetChild(0);
        // A category opened before in this scene leaves its designs behind.
        for (auto* old : std::vector<ink::SceneObject*>(holder.children())) scene().Destroy(*old);

        ink::SceneObject& design = scene().Instantiate(*templates.at(k), &holder, false);
        design.SetActive(true);
        CurrentTattoo = &design.transform();
        GatherFreeStyleParts();
        if (auto* drag = design.GetComponent<SpriteDragManager>()) drag->SetEnabled(false);

        SelectedTattooIndex = k;
        const bool unlocked = UnlockManager->IsUnlocked(TattooKey(code, k));
        ink::SceneObject& lock = slot.GetChild(1);
        lock.SetActive(!unlocked);
        if (auto* tapArea = design.GetComponent<ink::BoxCollider>()) {
            tapArea->SetEnabled(unlocked);
            tapArea->isTrigger = true;
        }
        OnLoadTattoo();
    }
}

void GameManager::OnFreeStyleTattooSelected(ink::Transform& SelectedTattoo, int indexselected)
{
    ShowBannerAd();
    FreeStyleTattoosGrid->SetActive(false);
    FSBackgroundMask->SetActive(true);
    SM->FreestyleBackdrop->SetActive(true);
    SetShown(SM->GenericUIScreen, false);

    SelectedTattooIndex = indexselected;
    ScreenManager::CurrentScreen = ScreenManager::ScreenID::FreestyleColorScreen;

    BodyPart = SM->FSTransform;
    if (auto* zoom = BodyPart->gameObject().GetComponent<PinchHandler>()) zoom->SetEnabled(true);

    CurrentTattoo = &SelectedTattoo;
    ink::SceneObject& design = SelectedTattoo.gameObject();
    if (auto* tapArea = design.GetComponent<ink::BoxCollider>()) tapArea->SetEnabled(true);
    if (auto* drag = design.GetComponent<SpriteDragManager>()) {
        drag->SetEnabled(true);
        drag->GM = this;
    }
    GatherFreeStyleParts();
    OnColorApplied();

    SM->SaveButton->transform().SetLocalPosition(ReferenceButton->transform().localPosition());
    SM->DoneButton2->SetActive(true);

    design.SetParent(&BodyPart->gameObject(), false);
    if (auto* tapArea = design.GetComponent<ink::BoxCollider>()) tapArea->SetEnabled(false);
    SetShown(SM->DoneButton, false);
    SetShown(SM->DarkOverlay, false);
    SelectedTattoo.SetLocalScale({1, 1, 1});
    SelectedTattoo.SetLocalPosition({0, 0, 0});

    FreeStyleTemplateTattooGridObject->gameObject().SetActive(false);
    SM->ColorPallete->SetActive(true);
}

void GameManager::ResizeHandler()
{
    const float v = ResizeSlider->value() + 0.5f;
    CurrentTattoo->SetLocalScale({v, v, v});
}

void GameManager::RotationHandler()
{
    CurrentTattoo->SetLocalRotation(RotationSlider->value() * 360.0f);
}

void GameManager::RegisterFreestyleValues()
{
    // For input scripts: the category page shown, and the design being made with the number of
    // its parts that carry a colour.
    auto& values = runtime().queries();
    values.Register("fspage", *this, [this](const std::string&) -> std::optional<std::string> {
        if (!IsFreeStyling) return std::nullopt;
        return std::to_string(freeStylePage_);
    });
    values.Register("design", *this, [this](const std::string&) -> std::optional<std::string> {
        if (!CurrentTattoo) return std::nullopt;
        return ReturnResetTattooString();
    });
    values.Register("coloured", *this, [this](const std::string&) -> std::optional<std::string> {
        if (!CurrentTattoo) return std::nullopt;
        int coloured = 0;
        for (int i = 0; i < static_cast<int>(CurrentTattooPartsRenderer.size()); ++i)
            if (CurrentTattooPartsRenderer[i] && !ColorsEqual(PartColor(i), transColor)) ++coloured;
        return std::to_string(coloured);
    });
}

}  // namespace game
