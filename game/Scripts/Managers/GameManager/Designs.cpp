// The client list, the category and design grids, and putting a design on the body part.
#include <algorithm>
#include <cctype>

#include "game/Content/FixedContent.h"
#include "game/Scenes/PinchHandler.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/Mappers/TattooMapper.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

namespace {

// Fills the client tiles, builds the category and design buttons, and places the chosen design on
// a body part. Control runs down a chain: TriggerCategoryStart passes to LoadCategories, which
// calls LoadTattoos, which calls OnTattooSelect, so opening a client already puts a design on the
// skin. Each step leans on members the one before has set, above all CurrentTattooParent and the
// handler lists. OnTattooSelectionComplete then works on the parts gathered for that design.
// LoadViewTattoo stands apart: it shows another player's coloured design in its own slot and
// leaves the current design alone.
void DestroyChildren(ink::Transform& holder)
{
    auto& obj = holder.gameObject();
    // Walks a copy of the child list, so destroying a child cannot disturb the sequence being
    // iterated.
    for (auto* child : std::vector<ink::SceneObject*>(obj.children())) obj.scene().Destroy(*child);
}

std::string UpperCase(std::string s)
{
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

// Goes one level up from the design holder, so CurrentTattooParent must be set first, as
// LoadCategories does. The callers expect the outline collider on the object returned and the
// inner area's collider on its child 1.
ink::SceneObject& GameManager::BodyPartObject() const
{
    ink::SceneObject* parent = CurrentTattooParent->gameObject().parent();
    if (!parent) throw ink::EmptyReference("design holder has no body-part object above it");
    return *parent;
}

void GameManager::TriggerGameplayStart()
{
    LoadClients(0);
}

// Fills one screen of six tiles from Levels and the stored progress. Reading the level from the
// preferences each time also replaces whatever TriggerCategoryStart put in CurrentLevelUsed.
void GameManager::LoadClients(int ClientScreenID)
{
    auto& prefs = Prefs();
    // The ladder runs from 1 to the last client; a stored level outside it (damaged, or from a
    // build with more clients) is brought back in and stored, so no client is locked for good.
    const int stored = prefs.GetInt(PrefKeys::CurrentLevel);
    // With 30 levels a stored 0 becomes 1 and a stored 45 becomes 30. The inner max keeps the
    // upper bound at 1 when Levels is empty, since std::clamp needs its low bound not to exceed
    // its high one.
    CurrentLevelUsed = std::clamp(stored, 1, std::max(1, static_cast<int>(Levels.size())));
    if (CurrentLevelUsed != stored) prefs.SetInt(PrefKeys::CurrentLevel, CurrentLevelUsed);
    ClientScreenIndex = ClientScreenID;
    for (int t = 0; t < 6; ++t) {
        ClientInfoManager& tile = *ClientTemplates.at(t);
        // Level index from screen and tile: screen 2, tile 3 gives 2 * 6 + 3 = 15.
        const int L = ClientScreenID * 6 + t;
        // A last screen that is only partly filled, or an index outside the list, ends here: the
        // tile is made unpressable and its portrait cleared, so nothing of a client shown there
        // earlier remains.
        if (L < 0 || L >= static_cast<int>(Levels.size())) {
            tile.TileButton->interactable = false;
            tile.ClientPhoto->color = transColor;
            tile.ClientName->text = "Coming Soon";
            if (tile.ClientPortrait) tile.ClientPortrait->document = nullptr;
            tile.Lock->SetActive(true);
            for (auto& star : tile.Stars) star->gameObject().SetActive(false);
            continue;
        }
        const LevelManager& level = Levels[L];
        tile.MyClientID = level.MyID;
        // A level without a valid photo leaves the sprite the tile already has, while the portrait
        // below is replaced even by an empty one.
        if (level.Photo.valid()) tile.ClientPhoto->sprite = level.Photo;
        if (tile.ClientPortrait) tile.ClientPortrait->document = level.PhotoArt;
        tile.ClientName->text = level.Name;
        tile.MyCategoryID = level.PreferredCategory;
        tile.MyTattooIndex = level.PreferredTattooIndex;
        tile.MyLevel = level.LevelNumber;
        tile.IsReferenceMode = level.HasReferenceTattoo;

        const int s = prefs.GetInt(PrefKeys::LevelStars(L));
        // The first s stars are drawn as earned: with s = 2 and three stars, stars 0 and 1 are
        // earned and star 2 is faded.
        for (int j = 0; j < static_cast<int>(tile.Stars.size()); ++j)
            tile.Stars[j]->sprite = j < s ? StarEarned : FadeOutStar;
        if (s == 0) {
            for (auto& star : tile.Stars) star->gameObject().SetActive(false);
            tile.Lock->SetActive(true);
        }
        // L counts from 0 and the level from 1, so level 1 opens just tile 0 and level 4 opens
        // tiles 0 to 3.
        const bool unlocked = L < CurrentLevelUsed;
        tile.TileButton->interactable = unlocked;
        tile.Lock->SetActive(!unlocked);
        for (auto& star : tile.Stars) star->gameObject().SetActive(unlocked);
        tile.ClientPhoto->color = ink::Color::White();
    }
}

// Records the client and the level being played before the grids are built. CurrentLevelUsed now
// holds the selected level and no longer the stored progress, until LoadClients reads that again.
void GameManager::TriggerCategoryStart(ink::Transform& TattooParent, int MyClientID, int CurrentCategory,
                                       int TemplateIndex, int LevelSelected, int MyTattooIndex)
{
    CurrentClientID = MyClientID;
    CurrentLevelUsed = LevelSelected;
    LoadCategories(TattooParent, MyClientID, CurrentCategory, MyTattooIndex);
}

// Rebuilds the category buttons for a body part and goes on to its designs. TattooParent is kept
// by address in CurrentTattooParent, so it has to outlive the selection.
void GameManager::LoadCategories(ink::Transform& TattooParent, int MyClientID, int CurrentCategory,
                                 int MyTattooIndex)
{
    if (SoundM) SoundM->PlayButtonClick();
    SelectedClient = MyClientID;
    // A stored reset entry takes precedence over the category the caller asked for.
    if (SM && !SM->TattooResetIndex.empty()) CurrentCategory = FindCategory(SM->TattooResetIndex.at(0));
    CurrentTattooParent = &TattooParent;
    IsFreeStyling = false;
    // Sized to the records up front, so that entry i here, record i in TattooManager and child i
    // of the grid belong together.
    CategoryHandlers.assign(TattooManager.size(), {});

    int shown = CurrentCategory;
    // No category means free styling, which still needs a list to show, so the first one stands
    // in. IsFreeStyling later keeps OnTattooSelect and OnTattooSelectionComplete from touching the
    // body part's outline.
    if (CurrentCategory == kCategoryNone) {
        IsFreeStyling = true;
        shown = 0;
    }
    // Clears the design left from an earlier visit before LoadTattoos puts a new one in the same
    // holder.
    DestroyChildren(TattooParent);

    for (std::size_t i = 0; i < TattooManager.size(); ++i) {
        ink::SceneObject& button = CategoryeGridObject->GetChild(static_cast<int>(i)).gameObject();
        auto* handler = button.GetComponent<CategoryHandler>();
        // Stops with the button's number instead of storing a null handler, which LoadTattoos
        // would dereference in its loop.
        if (!handler)
            throw ink::EmptyReference("category button " + std::to_string(i) + " has no CategoryHandler");
        CategoryHandlers[i] = handler;
        button.transform().SetLocalScale({1, 1, 1});
        button.transform().SetLocalPosition({0, 0, 0});
        handler->SelectedCategory = TattooManager[i].MyCategoryID;
        handler->CategoryName->text = UpperCase(TattooManager[i].CategoryName);
        handler->CategoryName->color = ink::Color::Black();
    }
    // The buttons were put back at the grid's origin: the grid lays them out again.
    if (auto* grid = CategoryeGridObject->gameObject().GetComponent<ink::GridLayout>()) grid->LayoutNow();
    LoadTattoos(shown, CurrentCategory == kCategoryNone, MyTattooIndex);
}

// Marks the category, fills its design buttons and ends by selecting the design at MyTattooIndex.
// CategoryHandlers must already be filled, because the category is found by walking that list.
void GameManager::LoadTattoos(int CurrentCategory, bool IsFreeStyle, int MyTattooIndex)
{
    if (ScreenManager::IsTutorial && AdsManager::instance) AdsManager::instance->HideBanner();
    if (SoundM) SoundM->PlayButtonClick();
    // In the tutorial the second load completes lesson 3. The first is the one made on opening the
    // client, the next comes from a further category choice.
    if (ScreenManager::IsTutorial) {
        ++Counter;
        if (Counter >= 2) SM->TutorialLesson3Complete();
    }

    std::size_t position = 0;
    for (std::size_t i = 0; i < CategoryHandlers.size(); ++i) {
        CategoryHandler& handler = *CategoryHandlers[i];
        handler.CategoryName->color = ink::Color::Black();
        // Finds the record through the buttons, which share its index. If no button carries the
        // category, position stays 0 and the first record is used.
        if (static_cast<int>(handler.SelectedCategory) == CurrentCategory) position = i;
    }
    CurrentTattooManager = TattooManager.at(position);
    const std::size_t n = CurrentTattooManager.CategoryTattoos.size();

    TattooTemplateHandlers.assign(n, {});
    for (std::size_t j = 0; j < n; ++j) {
        ink::SceneObject& button = TattooTemplateGridObject->GetChild(static_cast<int>(j)).gameObject();
        auto* handler = button.GetComponent<TattooTemplateHandler>();
        if (!handler)
            throw ink::EmptyReference("template button " + std::to_string(j) +
                                      " has no TattooTemplateHandler");
        TattooTemplateHandlers[j] = handler;
        handler->SelectedCategory = CurrentTattooManager.MyCategoryID;
        ShowArtwork(*handler->TemplateTattoo, CurrentTattooManager.CategoryTattoos[j]);
        // The placement tables hold four entries for each category in one flat run: category index
        // 2, design 3 reads entry 2 * 4 + 3 = 11. A category with more than four designs would run
        // into the next one's entries.
        const std::size_t k = static_cast<std::size_t>(GetIndex(CurrentCategory)) * 4 + j;
        ink::Transform& picture = handler->TemplateTattoo->transform();
        picture.SetLocalPosition({TemplateVectors.at(k), 0});
        ink::Vec2 scale = TemplateScales.at(k);
        // Compares the squared length, so a scale shorter than 0.00001 counts as not set and gets
        // 4 by 4. Without this the picture would shrink to nothing.
        if (scale.x * scale.x + scale.y * scale.y < 1e-10f) scale = {4, 4};
        picture.SetLocalScale({scale, 0});
    }
    if (n > 0) SetButtonInteractable(TattooTemplateHandlers.back()->gameObject(), true);
    if (TattooTemplateGrid) TattooTemplateGrid->SetEnabled(true);

    // The at() call throws if MyTattooIndex is not below the number of designs, so an empty
    // category cannot pass this point.
    OnTattooSelect(nullptr, static_cast<int>(TattooTemplateHandlers.at(MyTattooIndex)->SelectedCategory),
                   MyTattooIndex, false);
}

// Replaces the design in the holder with a new instance of the chosen template, then rebuilds the
// part lists that colouring depends on. The order matters: the instance must exist before its
// parts are gathered, and the parts before the exterior ones are picked out.
void GameManager::OnTattooSelect(ink::SceneObject* CurrentTemp, int CurrentCategory, int TattooIndex,
                                 bool IsFreeStyle)
{
    if (SoundM) SoundM->PlayButtonClick();
    // The flag is static and shared by all pinch handlers, so a pinch left over from the old
    // design is ended here.
    PinchHandler::IsPinching = false;
    if (ScreenManager::IsTutorial) {
        ++Counter1;
        if (Counter1 >= 3) SM->TutorialLesson4Complete();
    }

    ink::Transform& holder = *CurrentTattooParent;
    DestroyChildren(holder);
    // The outline collider is off while the design is being placed. OnTattooSelectionComplete
    // turns it on again.
    if (!IsFreeStyling) {
        if (auto* outline = BodyPartObject().GetComponent<ink::PolygonCollider>()) outline->SetEnabled(false);
    }

    ink::SceneObject* prefab = TMapper->ReturnPrefab(static_cast<CategoryID>(CurrentCategory), TattooIndex);
    if (!prefab)
        throw ink::EmptyReference("no design template for category " + std::to_string(CurrentCategory));
    ink::SceneObject& design = scene().Instantiate(*prefab, &holder.gameObject(), false);
    design.SetActive(true);
    CurrentTattoo = &design.transform();
    // A template may come without a PinchHandler; one is added then, so the new design can be
    // relied on to have it.
    auto& pinch = design.GetComponent<PinchHandler>() ? *design.GetComponent<PinchHandler>()
                                                      : design.AddComponent<PinchHandler>();
    pinch.GM = this;
    if (auto* drag = design.GetComponent<SpriteDragManager>()) drag->GM = this;

    SelectedCategory = CurrentCategory;
    SelectedTattooIndex = TattooIndex;

    GatherTattooParts(design);
    const int total = CurrentTattooTotalParts;
    // Both exterior lists are as long as the part list but filled from the front. With five parts
    // of which 1 and 4 are exterior, slots 0 and 1 are filled, ExteriorPartsCount is 2 and the
    // rest stays empty, so loops must stop at the count and not at the size.
    CurrentTattooExterior.assign(total, {});
    CurrentTattooExteriorCollider.assign(total, {});
    ExteriorPartsCount = 0;
    InAreaCollider = BodyPartObject().GetChild(1).GetComponent<ink::PolygonCollider>();
    for (int i = 0; i < total; ++i) {
        const ColorPartHandler* handler = CurrentTattooPartColorHandler[i].get();
        if (handler && handler->IsExterior) {
            CurrentTattooExterior[ExteriorPartsCount] = CurrentTattooParts[i];
            CurrentTattooExteriorCollider[ExteriorPartsCount] = CurrentTattooPartsCollider[i];
            ++ExteriorPartsCount;
        }
    }

    if (ScreenManager::IsTutorial) Prefs().SetString(PrefKeys::TutorialRose, TutorialRoseColours());
    OnLoadTattoo();
    // Index 0 matches no part, so every part's collider starts switched off in the tutorial.
    if (ScreenManager::IsTutorial) EnableSpecificPart(0);
}

// Builds four parallel lists from the direct children of the design: index i means the same child
// in each. A component the child lacks leaves an empty entry. The freestyle mode fills the same
// lists through here, so they describe one design at a time.
void GameManager::GatherTattooParts(ink::SceneObject& design)
{
    const int total = design.childCount();
    CurrentTattooTotalParts = total;
    CurrentTattooParts.assign(total, {});
    CurrentTattooPartsCollider.assign(total, {});
    CurrentTattooPartsRenderer.assign(total, {});
    CurrentTattooPartColorHandler.assign(total, {});
    for (int i = 0; i < total; ++i) {
        ink::SceneObject& part = design.GetChild(i);
        CurrentTattooParts[i] = &part;
        CurrentTattooPartsCollider[i] = part.GetComponent<ink::PolygonCollider>();
        CurrentTattooPartsRenderer[i] = part.GetComponent<ink::Renderer>();
        CurrentTattooPartColorHandler[i] = part.GetComponent<ColorPartHandler>();
    }
}

// Fixes the design in place: its own pinching stops, the body part's outline returns, and zooming
// passes to the body part's root. It needs a design from OnTattooSelect, and does nothing in free
// styling.
void GameManager::OnTattooSelectionComplete()
{
    if (IsFreeStyling) return;
    if (AdsManager::instance) AdsManager::instance->HideBanner();
    if (ResizeSlider) ResizeSlider->gameObject().SetActive(false);
    if (RotationSlider) RotationSlider->gameObject().SetActive(false);

    if (auto* outline = BodyPartObject().GetComponent<ink::PolygonCollider>()) outline->SetEnabled(true);
    if (auto* pinch = CurrentTattoo->gameObject().GetComponent<PinchHandler>()) pinch->SetEnabled(false);

    // The zoom works on this body part's root, which sits on the middle of its skin.
    ink::SceneObject* root = BodyPartObject().parent();
    if (root) BodyPart = &root->transform();
    // The tutorial keeps the zoom as it is and leaves all parts off instead of enabling the root's
    // zoom.
    if (ScreenManager::IsTutorial) {
        EnableSpecificPart(0);
    } else if (root) {
        if (auto* zoom = root->GetComponent<PinchHandler>()) zoom->SetEnabled(true);
    }

    if (SM && SM->BodyPartMapper && SM->BodyPartMapper->CurrentPart)
        bodyPartInitialLoc = SM->BodyPartMapper->CurrentPart->localPosition();
    if (SM && SM->ChatBubbleHolder) SM->ChatBubbleHolder->SetActive(false);

    for (auto& part : CurrentTattooParts) part->SetActive(true);

    if (!IsReferenceGame) {
        if (ReferenceButton) ReferenceButton->SetActive(false);
        return;
    }
    PrepareReferenceTattoo();
}

// Counts parts from 1: index 3 enables part 2 of the list and tags it "Tattoo", while the others
// get "ColorCode" and a disabled collider. Index 0 enables none. Every part needs a collider.
void GameManager::EnableSpecificPart(int index)
{
    for (int i = 0; i < static_cast<int>(CurrentTattooParts.size()); ++i) {
        const bool on = i + 1 == index;
        CurrentTattooParts[i]->SetTag(on ? "Tattoo" : "ColorCode");
        CurrentTattooPartsCollider[i]->SetEnabled(on);
    }
}

// Switches all part colliders together. IsOn remembers the last switch, so repeating the same
// signal changes nothing and the loop runs only on a change.
void GameManager::TransformingTattoo(bool Signal, bool /*IsZooming*/)
{
    if (IsOn && !Signal) {
        IsOn = false;
        for (auto& c : CurrentTattooPartsCollider) c->SetEnabled(false);
    } else if (Signal && !IsOn) {
        IsOn = true;
        for (auto& c : CurrentTattooPartsCollider) c->SetEnabled(true);
    }
}

// Shows another player's design in slot index. TattooID is a category code and a design separated
// by a space, and color lists one hex colour per part.
void GameManager::LoadViewTattoo(int index, const std::string& fbid, const std::string& TattooID,
                                 const std::string& color)
{
    // Everything is checked before the slot changes: the text comes from another player.
    const auto key = SplitAtSpaces(TattooID);
    const int category = key.size() == 2 ? FindCategory(key[0]) : kCategoryNone;
    std::string digits = key.size() == 2 ? key[1] : "";
    // Drops the leading letters T, so "T2" becomes "2". Text made up of nothing but T is erased
    // whole and then fails the length test below.
    digits.erase(0, digits.find_first_not_of('T'));
    if (category == kCategoryNone || digits.size() != 1 || digits[0] < '0' || digits[0] > '3')
        throw std::invalid_argument("no design \"" + TattooID + "\"");
    const int designIndex = digits[0] - '0';
    ink::Transform& slot = *OtherPlayersTattoo.at(index);
    ink::Image& picture = *OtherPlayersDP.at(index);
    ink::SceneObject* prefab = TMapper->ReturnPrefab(static_cast<CategoryID>(category), designIndex);
    if (!prefab) throw ink::EmptyReference("no design template for " + TattooID);
    const auto colours = SplitAtSpaces(color);
    const int parts = prefab->childCount();
    // The list must split into one entry more than there are parts: five parts need six entries.
    // The last entry is not read by the loop below.
    if (static_cast<int>(colours.size()) != parts + 1)
        throw std::invalid_argument("the colour list of " + TattooID + " has " +
                                    std::to_string(colours.size() - 1) + " entries for " +
                                    std::to_string(parts) + " parts");

    slot.gameObject().SetActive(true);
    ink::SceneObject& design = scene().Instantiate(*prefab, &slot.gameObject(), false);
    design.SetActive(true);
    design.transform().SetLocalPosition({0, 0, 0});

    if (ink::SceneObject* frame =
            picture.gameObject().parent() ? picture.gameObject().parent()->parent() : nullptr)
        frame->SetActive(true);
    // Each slot has its own routine name. Stopping the earlier download first keeps a late picture
    // of the previous player from landing in this slot.
    StopRoutine(PlayerPictureRoutine(index));
    StartRoutine(PlayerPictureRoutine(index), DownloadPlayersDP(OtherPlayersDP.at(index), fbid));

    design.SetLayer(kPostBackgroundUILayer);
    for (int k = 0; k < parts; ++k) {
        ink::SceneObject& part = design.GetChild(k);
        part.SetLayer(kPostBackgroundUILayer);
        part.SetActive(true);
        auto& renderer = *part.GetComponent<ink::Renderer>();
        // The text "000000" marks a part left uncoloured, so it is drawn in transColor and not in
        // black.
        renderer.SetColor(ink::Material::kMainColor,
                          colours[k] == "000000" ? transColor : ToColor(HexToColor(colours[k])));
    }
}

}  // namespace game
