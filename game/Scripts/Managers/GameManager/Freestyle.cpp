// The freestyle mode: the two category pages of five, the designs of a category with their
// locks, and setting a design up for free colouring with its size and rotation sliders.
#include <algorithm>
#include <cctype>

#include "engine/ui/ScreenAnchor.h"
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

// Runs the free colouring mode from the category pages through a category's designs to the one
// being coloured. LoadFreeStyleCategory fills a page, LoadFreeStyleTattoo fills the design grid,
// and OnFreeStyleTattooSelected moves the picked design under the zoom root. CurrentTattoo and the
// part lists are shared with the client mode and always need to be set together, which is why
// GatherFreeStyleParts follows each change of CurrentTattoo. The size and rotation sliders then
// act on CurrentTattoo, and KeepDesignOnSheet shrinks it when it would pass the sheet's edge.
constexpr ink::Color kLockedTint{0.5f, 0.5f, 0.5f, 1};
constexpr ink::Color kShownPageDot{1, 0.39f, 0, 1};
// How far a page slides out, and where the page grid rests.
constexpr float kPageSlide = 1300;
constexpr float kPageRestX = 9;
constexpr float kPageSlideSeconds = 0.25f;

std::string UpperCase(std::string s)
{
    // Goes through unsigned char because std::toupper is undefined for negative char values.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// For objects the scene may lack: an empty reference is passed over.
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

// Fills the slots of page listID and sets each one locked or open by the star total. Every slot
// needs a record in TattooManager and an entry in StarsToUnlock, as at() throws past the end of
// either.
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
        // Position in the whole list: with five to a page, slot 2 of page 1 is category 1 * 5 + 2
        // = 7.
        const int n = listID * kFSCategoriesPerPage + i;
        CategoryHandler& slot = *FreeStyleCategories.at(i);
        // The type is written with its namespace because inside this class the plain name means
        // the member list.
        const game::TattooManager& record = TattooManager.at(n);
        slot.SelectedCategory = record.MyCategoryID;
        slot.CategoryName->text = UpperCase(record.CategoryName);
        // The art list may be shorter than the category list. A slot beyond its end gets no
        // document, so the art of the page shown before does not stay.
        if (slot.CategorySelection)
            slot.CategorySelection->document =
                n < static_cast<int>(FreeStyleCategoryArt.size()) ? FreeStyleCategoryArt[n] : nullptr;

        const int needed = SM->StarsToUnlock.at(n);
        // Reaching the number is enough: with 10 needed, 9 stars keep the category locked and 10
        // open it.
        if (totalStars < needed) {
            // Still pressable: the press explains how to open it.
            slot.LockedBG->color = kLockedTint;
            slot.IsLocked = true;
            // Contrary to its name, UnlockedArea is visible while the category is locked and
            // hidden once it is open.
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

// Goes back to the first page. The arrow hides itself at once, so a second press on it during the
// slide fails the activeSelf test and starts nothing.
void GameManager::OnFSLeftTap()
{
    if (!FSLeftTap || !FSLeftTap->activeSelf()) return;
    FSRightTap->SetActive(true);
    FSLeftTap->SetActive(false);
    MarkPageDot(*FSCategoryScreenDots.at(0), true);
    MarkPageDot(*FSCategoryScreenDots.at(1), false);
    StartRoutine("LoadFSCategories", LoadFSCategories(0, -1));
}

// The mirror of OnFSLeftTap, leading to page 1 with the slide in the other direction.
void GameManager::OnFSRightTap()
{
    if (!FSRightTap || !FSRightTap->activeSelf()) return;
    FSLeftTap->SetActive(true);
    FSRightTap->SetActive(false);
    MarkPageDot(*FSCategoryScreenDots.at(0), false);
    MarkPageDot(*FSCategoryScreenDots.at(1), true);
    StartRoutine("LoadFSCategories", LoadFSCategories(1, 1));
}

// Slides the grid out, changes its content while it is away and slides it in from the opposite
// side. With direction 1 it leaves to x = -1300, is set to +1300 and comes to rest at 9; direction
// -1 swaps the signs.
ink::Routine GameManager::LoadFSCategories(int index, int direction)
{
    auto& tweens = runtime().tweens();
    ink::Ref<ink::SceneObject> grid = FreeStyleCategoryGrid;
    if (SM) SetShown(SM->NewIndicatorFSHolder, false);
    const float y = grid->transform().localPosition().y;
    tweens.Move(*grid, {-kPageSlide * direction, y, 0}, kPageSlideSeconds).SetLocal();
    // Waits as long as the tween runs, so the slots are not refilled while the old page is still
    // in view.
    co_await ink::WaitSeconds(kPageSlideSeconds);

    LoadFreeStyleCategory(index);
    // The wait and the tween may not end in the same frame. A tween still running would pull the
    // grid away from the position set next.
    tweens.KillAll(*grid);
    grid->transform().SetLocalPosition({kPageSlide * direction, y, 0});
    tweens.Move(*grid, {kPageRestX, y, 0}, kPageSlideSeconds).SetLocal();
    co_await ink::WaitSeconds(kPageSlideSeconds);

    if (SM) SetShown(SM->NewIndicatorFSHolder, true);
}

// Accepts 0 to 9, the two pages of five. Other values, such as no category, store nothing.
void GameManager::SetCategoryVisited(int CurrentCategory)
{
    if (CurrentCategory < 0 || CurrentCategory > 9) return;
    Prefs().SetInt(PrefKeys::FSCategoryVisited(CurrentCategory), 1);
}

// Prepares CurrentTattoo for colouring, so that must point to the design first. The history is
// cleared because its steps belong to the design worked on before.
void GameManager::GatherFreeStyleParts()
{
    History.Clear();
    ink::SceneObject& design = CurrentTattoo->gameObject();
    for (int i = 0; i < design.childCount(); ++i) design.GetChild(i).SetActive(true);
    GatherTattooParts(design);
}

// Leaves the category pages and fills the design grid of one category, with a lock on each design
// not yet opened.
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
    // Looks the position up because a category's ID need not equal its place in the list. With no
    // match it stays 0.
    for (std::size_t i = 0; i < TattooManager.size(); ++i)
        if (static_cast<int>(TattooManager[i].MyCategoryID) == SelectedCategory) position = i;
    // Uses the position found in TattooManager, so the mapper's list has to be in the same order.
    const auto& templates = TMapper->TattooPrefabs.at(position).TattooPrefabs;
    const std::optional<std::string> code =
        CategoryCode(static_cast<int>(TattooManager[position].MyCategoryID));

    ink::Transform& grid = *FreeStyleTemplateTattooGridObject;
    for (int k = 0; k < static_cast<int>(templates.size()); ++k) {
        // Slot k of the grid belongs to template k: its child 0 holds the design and its child 1
        // is the lock. The grid needs at least as many slots as there are templates.
        ink::SceneObject& slot = grid.GetChild(k).gameObject();
        ink::SceneObject& holder = slot.GetChild(0);
        // A category opened before in this scene leaves its designs behind.
        for (auto* old : std::vector<ink::SceneObject*>(holder.children())) scene().Destroy(*old);

        ink::SceneObject& design = scene().Instantiate(*templates.at(k), &holder, false);
        design.SetActive(true);
        // Each design becomes the current one in turn, because gathering the parts and
        // OnLoadTattoo work on the shared members. After the loop these still describe the last
        // design, until OnFreeStyleTattooSelected sets the picked one.
        CurrentTattoo = &design.transform();
        GatherFreeStyleParts();
        // In the grid a design is there to be tapped, not dragged. Dragging is turned on once it
        // is selected.
        if (auto* drag = design.GetComponent<SpriteDragManager>()) drag->SetEnabled(false);

        SelectedTattooIndex = k;
        const bool unlocked = UnlockManager->IsUnlocked(TattooKey(code, k));
        ink::SceneObject& lock = slot.GetChild(1);
        lock.SetActive(!unlocked);
        // A locked design loses its tap area, so touches cannot pick it.
        if (auto* tapArea = design.GetComponent<ink::BoxCollider>()) {
            tapArea->SetEnabled(unlocked);
            tapArea->isTrigger = true;
        }
        // Comes last in the loop, since the part lists and SelectedTattooIndex must already be
        // those of this design.
        OnLoadTattoo();
    }
}

// Takes a design out of the grid and sets it up for colouring on the sheet. The same instance is
// moved, not a new copy made.
void GameManager::OnFreeStyleTattooSelected(ink::Transform& SelectedTattoo, int indexselected)
{
    ShowBannerAd();
    FreeStyleTattoosGrid->SetActive(false);
    FSBackgroundMask->SetActive(true);
    SM->FreestyleBackdrop->SetActive(true);
    SetShown(SM->GenericUIScreen, false);

    SelectedTattooIndex = indexselected;
    ScreenManager::CurrentScreen = ScreenManager::ScreenID::FreestyleColorScreen;

    // The zoom now acts on the freestyle root, which also becomes the design's parent below.
    BodyPart = SM->FSTransform;
    if (auto* zoom = BodyPart->gameObject().GetComponent<PinchHandler>()) zoom->SetEnabled(true);

    CurrentTattoo = &SelectedTattoo;
    ink::SceneObject& design = SelectedTattoo.gameObject();
    if (auto* tapArea = design.GetComponent<ink::BoxCollider>()) tapArea->SetEnabled(true);
    if (auto* drag = design.GetComponent<SpriteDragManager>()) {
        drag->SetEnabled(true);
        drag->GM = this;
    }
    // The part lists still hold the last design filled into the grid, so they are rebuilt for this
    // one before OnColorApplied runs.
    GatherFreeStyleParts();
    OnColorApplied();

    // In the reference button's place, keeping to the edge it keeps to on screens of other shapes.
    if (const auto* edge = ReferenceButton->GetComponent<ink::ScreenAnchor>())
        ink::AnchorTo(*SM->SaveButton, edge->follow, edge->grow);
    SM->SaveButton->transform().SetLocalPosition(ReferenceButton->transform().localPosition());
    // Laid out after both the anchor and the position are set, so the button's new place takes
    // effect in full.
    runtime().LayOutInterface();
    SM->DoneButton2->SetActive(true);

    // Moved before its scale and position are set: those are local values and have to count from
    // the new parent.
    design.SetParent(&BodyPart->gameObject(), false);
    if (auto* tapArea = design.GetComponent<ink::BoxCollider>()) tapArea->SetEnabled(false);
    SetShown(SM->DoneButton, false);
    SetShown(SM->DarkOverlay, false);
    SelectedTattoo.SetLocalScale({1, 1, 1});
    SelectedTattoo.SetLocalPosition({0, 0, 0});

    FreeStyleTemplateTattooGridObject->gameObject().SetActive(false);
    SM->ColorPallete->SetActive(true);
    // Runs at the end because it needs the sheet active and the design at its final parent, size
    // and place.
    KeepDesignOnSheet();
}

// The slider's value is shifted by half: 0 gives scale 0.5 and 0.5 gives scale 1.
// KeepDesignOnSheet may then reduce the size and move the slider back.
void GameManager::ResizeHandler()
{
    const float v = ResizeSlider->value() + 0.5f;
    CurrentTattoo->SetLocalScale({v, v, v});
    KeepDesignOnSheet();
}

// A slider value of 0.25 turns the design by 90 degrees. Turning changes the box around the
// drawing, so the fit is checked again although the size is the same.
void GameManager::RotationHandler()
{
    CurrentTattoo->SetLocalRotation(RotationSlider->value() * 360.0f);
    KeepDesignOnSheet();
}

// Measures the drawing against the sheet and scales the design down by the tightest side. It never
// enlarges to fill the room, and it does nothing while the sheet is hidden or the design draws
// nothing.
void GameManager::KeepDesignOnSheet()
{
    if (!CurrentTattoo || !FSBackgroundMask || !FSBackgroundMask->activeInHierarchy()) return;
    const ink::Renderer* sheetArt = FSBackgroundMask->GetComponent<ink::Renderer>();
    if (!sheetArt) return;
    // Measured as the sheet is seen unzoomed: the zoom (the design's parent) magnifies the view of
    // the sheet, not the design on it. It is put back as it was afterwards.
    ink::Transform* zoom = CurrentTattoo->parent();
    // Takes the zoom off for as long as the object lives. The destructor puts it back on every way
    // out, including the early returns below.
    struct Unzoomed
    {
        ink::Transform* t;
        ink::Vec3 position{}, scale{1, 1, 1};
        float turn = 0;
        explicit Unzoomed(ink::Transform* z) : t(z)
        {
            if (!t) return;
            position = t->localPosition(), scale = t->localScale(), turn = t->localRotation();
            // Only x and y are zeroed; the depth stays, so the drawing order is not touched.
            t->SetLocalPosition({0, 0, position.z});
            t->SetLocalScale({1, 1, 1});
            t->SetLocalRotation(0);
        }
        ~Unzoomed()
        {
            if (!t) return;
            t->SetLocalPosition(position);
            t->SetLocalScale(scale);
            t->SetLocalRotation(turn);
        }
    } unzoomed(zoom && zoom != &FSBackgroundMask->transform() ? zoom : nullptr);
    // The design's drawing, every part and outline, as it stands (turned and sized).
    ink::Rect drawn{};
    bool any = false;
    for (const ink::Renderer* r : CurrentTattoo->gameObject().GetComponentsInChildren<ink::Renderer>()) {
        const ink::Rect b = r->bounds();
        // Skips renderers with no extent, whose position would otherwise stretch the box. A flat
        // line, with one side above zero, still counts.
        if (b.w <= 0 && b.h <= 0) continue;
        if (!any) {
            drawn = b;
            any = true;
            continue;
        }
        // The far edges are worked out before drawn.x and drawn.y move, because they are derived
        // from the old corner and size.
        const float x1 = std::max(drawn.x + drawn.w, b.x + b.w), y1 = std::max(drawn.y + drawn.h, b.y + b.h);
        drawn.x = std::min(drawn.x, b.x);
        drawn.y = std::min(drawn.y, b.y);
        drawn.w = x1 - drawn.x;
        drawn.h = y1 - drawn.y;
    }
    if (!any) return;
    // The design grows about its own place: each side may reach the sheet's edge, less a margin
    // for the sheet's rounded corners.
    constexpr float kMargin = 0.2f;  // world units
    const ink::Rect sheet = sheetArt->bounds();
    const ink::Vec2 at = CurrentTattoo->position().xy();
    float fits = 1;
    // Lowers fits to room / reach for one side. With 3.8 units of room and a reach of 4.75 the
    // factor is 0.8. A reach near zero is skipped to avoid dividing by it, and a centre beyond the
    // margin counts as no room.
    auto limit = [&](float room, float reach) {
        if (reach > 1e-4f) fits = std::min(fits, std::max(room, 0.0f) / reach);
    };
    // Left, right, bottom and top in turn, each measured from the design's own position, since
    // that point stays put when it is scaled.
    limit(at.x - (sheet.x + kMargin), at.x - drawn.x);
    limit(sheet.x + sheet.w - kMargin - at.x, drawn.x + drawn.w - at.x);
    limit(at.y - (sheet.y + kMargin), at.y - drawn.y);
    limit(sheet.y + sheet.h - kMargin - at.y, drawn.y + drawn.h - at.y);
    if (fits >= 1) return;
    // Smaller, down to the slider's least size; the slider shows the size the design has.
    const float scale = std::max(CurrentTattoo->localScale().x * fits, 0.5f);
    CurrentTattoo->SetLocalScale({scale, scale, scale});
    // Set without notifying, because this is a correction and must not come back as a new slider
    // move.
    if (ResizeSlider) ResizeSlider->SetValueWithoutNotify(scale - 0.5f);
}

// Each value is computed when it is asked for, and is absent while it has no meaning: no page
// outside free styling, no design or count without a current design.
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
        // Parts without a renderer are left out, and a part still in transColor counts as
        // uncoloured.
        for (int i = 0; i < static_cast<int>(CurrentTattooPartsRenderer.size()); ++i)
            if (CurrentTattooPartsRenderer[i] && !ColorsEqual(PartColor(i), transColor)) ++coloured;
        return std::to_string(coloured);
    });
}

}  // namespace game
