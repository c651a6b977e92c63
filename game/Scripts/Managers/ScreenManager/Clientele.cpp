// The client list's pages, the choice of a client, what the client says (the design request and
// the colour request in the speech panel), and the way back to the list.
#include <algorithm>

#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/ClientInfoManager.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/InkMachineManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

using ID = ScreenManager::ScreenID;

namespace {

constexpr ink::Color kCurrentDot{1, 0.39f, 0, 1};
constexpr float kPageSlide = 1300;  // canvas units the list travels off screen
// The list comes to rest at local x 9, not 0, so a slide that ends anywhere else would leave the
// page out of line.
constexpr float kListRestX = 9;

}  // namespace

// ---- Pages ----

void ScreenManager::OnRightTap()
{
    ClickSound();
    // The index changes before the calls below because they all read the new page. It isn't
    // clamped here; the arrows that CheckForTapButtonChanges hides at either end are what keep it
    // in range.
    ++CurrentClientScreenID;
    CheckForTapButtonChanges();
    StartRoutine("DoClientTransistion", DoClientTransistion(1));
    ButtonTransistion(CurrentClientScreenID - 1, CurrentClientScreenID);
}

void ScreenManager::OnLeftTap()
{
    ClickSound();
    --CurrentClientScreenID;
    CheckForTapButtonChanges();
    StartRoutine("DoClientTransistion", DoClientTransistion(-1));
    // The index has already gone down, so the page just left is one above it.
    ButtonTransistion(CurrentClientScreenID + 1, CurrentClientScreenID);
}

void ScreenManager::CheckForTapButtonChanges()
{
    LeftTap->SetActive(!IsAtFirstClientScreen());
    // With no pages at all, the last-page test compares 0 with 1 and fails, so the count check is
    // what keeps the right arrow hidden.
    RightTap->SetActive(!IsAtLastClientScreen() && ScreenNumber > 0);
}

bool ScreenManager::IsAtFirstClientScreen() const
{
    return CurrentClientScreenID == 0;
}

bool ScreenManager::IsAtLastClientScreen() const
{
    // The index counts from zero and ScreenNumber is a count: with 3 pages, the last is index 2.
    return ScreenNumber == CurrentClientScreenID + 1;
}

// Slides the old page out, swaps the contents, then slides the new page in. For direction 1 the
// list leaves to x -1300, is placed at 1300 and comes back to 9; for -1 the sides are swapped. The
// list's y is read once at the start and kept throughout.
ink::Routine ScreenManager::DoClientTransistion(int direction)
{
    ink::Ref<ink::SceneObject> list = ClientListObject;
    auto& tweens = runtime().tweens();
    const float y = list->transform().localPosition().y;
    tweens.Move(*list, {direction * -kPageSlide, y, 0}, 0.25f).SetLocal();
    // The wait is as long as the slide, so the clients are swapped only when the list is off
    // screen. Change both durations together.
    co_await ink::WaitSeconds(0.25f);
    GM->LoadClients(CurrentClientScreenID);
    list->transform().SetLocalPosition({direction * kPageSlide, y, 0});
    tweens.Move(*list, {kListRestX, y, 0}, 0.25f).SetLocal();
}

// Marks the dot of the current page. Every other dot returns to normal size, but only the dot at
// prev gets its white back, so callers must pass the page really left. An index outside the dots
// matches nothing.
void ScreenManager::ButtonTransistion(int prev, int next)
{
    for (int d = 0; d < static_cast<int>(ClientPageNotification.size()); ++d) {
        ink::Image& dot = *ClientPageNotification[d];
        if (d != next) dot.transform().SetLocalScale({1, 1, 1});
        if (d == prev) dot.color = ink::Color::White();
        if (d == next) {
            dot.transform().SetLocalScale({1.4f, 1.4f, 1});
            dot.color = kCurrentDot;
        }
    }
}

// ---- Choosing a client ----

void ScreenManager::OnLevelSelect(int MyClientID, int CurrentCategory, int TemplateIndex,
                                  bool ShowTransistion, int LevelSelected, bool IsReferenceMode,
                                  int MyTattooIndex)
{
    // A client who is not in the catalogue cannot be served: the list stays open.
    if (FindLevelIndex(MyClientID) < 0) {
        ink::Log::Error("client " + std::to_string(MyClientID) + " is not in the catalogue; nothing opens");
        return;
    }
    // Only the first accepted call opens the client and logs the start. A repeated call, such as a
    // second tap, falls through to the two hiding steps below.
    if (!CalledLevelSelect) {
        LogEvent(GameEvents::LevelStart);
        if (GM->AchM) GM->AchM->ReportAchievement(GPGSIds::achievement_first_tattoo);
        if (GenericUIScreen) GenericUIScreen->SetActive(false);
        CalledLevelSelect = true;
        ClickSound();
        GM->IsReferenceGame = IsReferenceMode;
        HideBanner();
        if (LevelSelected == GM->CurrentLevelUsed) LogEvent(GameEvents::LevelReplay);
        TriggerLevelEnterExit(LevelSelected, true);
        DoBlackScreenTransistion_LevelSelect(MyClientID, CurrentCategory, TemplateIndex, false, LevelSelected,
                                             MyTattooIndex);
    }
    if (GenericUIScreen) GenericUIScreen->SetActive(false);
    HideBanner();
}

void ScreenManager::TriggerLevelEnterExit(int level, bool enter)
{
    // A level may have no event of its own; then nothing is logged.
    const std::optional<GameEvents> event = enter ? LevelEnterEvent(level) : LevelExitEvent(level);
    if (event) LogEvent(*event);
}

// Builds the design selection screen for one client. The client must be in the catalogue, which
// OnLevelSelect checks first, because the index found here is used without another test.
void ScreenManager::DoBlackScreenTransistion_LevelSelect(int MyClientID, int CurrentCategory,
                                                         int TemplateIndex, bool /*ShowTransistion*/,
                                                         int LevelSelected, int MyTattooIndex)
{
    GameManager& gm = *GM;
    CurrentScreen = ID::TattooSelectionScreen;
    LevelSelectScreen->SetActive(false);
    const int idx = FindLevelIndex(MyClientID);
    const LevelManager& client = gm.Levels.at(idx);
    // The design grid opens by itself once its slide-in control is in the scene.
    if (!IsTutorial) IsGridVew = true;
    NameText->text = client.Name;
    ProfessionText->text = client.Profession;
    if (IsTutorial) {
        for (ink::SceneObject* o : {InkMachineTouch ? &InkMachineTouch->gameObject() : nullptr,
                                    PauseButton.get(), PauseButton1.get()})
            if (o) SetButtonInteractable(*o, false);
    }
    ShowArtwork(*ClientPhotoPostLevelSelect, client.PhotoArt);
    // The body part is loaded first because the category start needs the transform it returns.
    ink::Transform& holder = BodyPartMapper->LoadBodyPart(client.CurrentBodyPart);
    gm.TriggerCategoryStart(holder, MyClientID, CurrentCategory, TemplateIndex, LevelSelected, MyTattooIndex);
    if (gm.DBManager) gm.DBManager->ReadTattoo(ClientCode(MyClientID).value_or(""));
    CategorySelectScreen->SetActive(true);
    DescriptionObject->SetActive(true);
    // IndexID is the client's position in Levels, not the client's ID. The colour request later
    // passes it back to CharacterDialogue, while SelectedClient keeps the ID.
    IndexID = idx;
    gm.SelectedClient = MyClientID;
    CharacterDialogue(idx, 0);
    if (GenericUIScreen) GenericUIScreen->SetActive(false);
    HideBanner();
}

// Returns the position of the first level with this ID, or -1 if there is none. With IDs 4, 7 and
// 9, asking for 7 gives 1.
int ScreenManager::FindLevelIndex(int MyClientID) const
{
    const auto& levels = GM->Levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (static_cast<int>(levels[i].MyID) == MyClientID) return static_cast<int>(i);
    return -1;
}

// ---- What the client says ----

void ScreenManager::CharacterDialogue(int CurrentIndex, int descIndex)
{
    // A call made while the flag is set is dropped without a word, which is why OnTattooSelection
    // clears it before asking for the colour request.
    if (IsWriting) return;
    IsWriting = true;
    const LevelManager& client = GM->Levels.at(CurrentIndex);
    std::string text;
    // Index 0 is the design request, which only sets the text. Any other index is the colour
    // request, which also fills the swatches and opens the reading panel.
    if (descIndex == 0) {
        text = client.TattooStatement;
    } else {
        text = client.ColorStatement;
        ColorBoxHolder->SetActive(true);
        const std::size_t asked = client.MyShade.size();
        // Each shade asked for is looked up in the colour table by its major shade. The search
        // doesn't stop at a match, so the last matching row decides the colour; a shade without a
        // row leaves its box's colour as it was.
        for (std::size_t i = 0; i < asked && i < ColorBoxes.size(); ++i)
            for (const ColorManager& row : GM->Colors)
                if (row.MajorShade == client.MyShade[i]) {
                    ColorBoxes[i]->color = row.MajorShadeColor;
                    if (i < ChatDialogueColorBoxes.size()) {
                        ChatDialogueColorBoxes[i]->color = row.MajorShadeColor;
                        ChatDialogueColorBoxes[i]->gameObject().SetActive(true);
                    }
                }
        if (ChatDialogueColorGrid) {
            ink::GridLayout& grid = *ChatDialogueColorGrid;
            // Fewer swatches get taller cells: 2 give 20, 3 give 15 and 4 give 13. Any other
            // number, including 1, gets 11.
            grid.cellSize.y = asked == 4 ? 13.0f : asked == 3 ? 15.0f : asked == 2 ? 20.0f : 11.0f;
            grid.SetEnabled(true);
            grid.SetDirty();
        }
        // Boxes past the number asked for are hidden: with 2 shades and 4 boxes, boxes 2 and 3 go.
        for (std::size_t i = asked; i < ColorBoxes.size(); ++i) ColorBoxes[i]->gameObject().SetActive(false);
        for (std::size_t i = asked; i < ChatDialogueColorBoxes.size(); ++i)
            ChatDialogueColorBoxes[i]->gameObject().SetActive(false);
        // A reference game hides this whole row, but the swatches in the chat dialogue stay.
        if (GM->IsReferenceGame)
            for (auto& box : ColorBoxes) box->gameObject().SetActive(false);
        OnReadRequestDialogue();
    }
    ClientTattooText->text = text;
    IsWriting = false;
}

// Puts the panel into its reading state. DoReadDialogueChanges reverses these switches, so an
// object added to one belongs in the other too.
void ScreenManager::OnReadRequestDialogue()
{
    IsReading = true;
    TattooDescriptionObject->transform().SetPosition(PreOkButtonPosition->position());
    ClientPhotoButton->interactable = false;
    OkButton->SetActive(true);
    HideBanner();
    ChatBubbleHolder->SetActive(false);
    NameBackdrop->SetActive(true);
    DescriptionDialogueDisabler->SetActive(true);
    DialogAvailableIcon->SetActive(false);
    ClientTattooTextObject->SetActive(true);
}

void ScreenManager::OnReadDialogue()
{
    ClickSound();
    // Only the first reply shows the grids; later ones leave them as they are.
    if (!IfReadFirstTime) {
        IfReadFirstTime = true;
        Grids->SetActive(true);
    }
    DoReadDialogueChanges();
    IsReading = false;
}

void ScreenManager::DoReadDialogueChanges()
{
    TattooDescriptionObject->transform().SetPosition(PostOkButtonPosition->position());
    if (IsTutorial)
        HideBanner();
    else
        ShowBanner();
    if (GM->IsReferenceGame) ChatBubbleHolder->SetActive(true);
    ClientPhotoButton->interactable = true;
    OkButton->SetActive(false);
    DescriptionDialogueDisabler->SetActive(false);
    DialogAvailableIcon->SetActive(true);
    NameBackdrop->SetActive(false);
    // The bubble hidden for reading returns on the selection screen or in a reference game;
    // otherwise it stays hidden.
    if (CurrentScreen == ID::TattooSelectionScreen) ChatBubbleHolder->SetActive(true);
    ClientTattooTextObject->SetActive(false);
    StartRoutine("ShowFill", ShowFill());
}

ink::Routine ScreenManager::ShowFill()
{
    // At most three swatches are animated; a fourth keeps the fill it has.
    const std::size_t n = std::min<std::size_t>(3, ChatDialogueColorBoxes.size());
    for (std::size_t i = 0; i < n; ++i) ChatDialogueColorBoxes[i]->fillAmount = 0;
    // The emptied swatches get a frame of their own before the fills begin.
    co_await ink::NextFrame();
    for (std::size_t i = 0; i < n; ++i) StartRoutine("IndividualFill", IndividualFill(static_cast<int>(i)));
}

ink::Routine ScreenManager::IndividualFill(int i)
{
    ink::Ref<ink::Image> swatch = ChatDialogueColorBoxes.at(i);
    // Fifty steps of 0.02 fill the swatch, so step 25 stands at 0.5 and step 50 at 1. The swatch
    // is tested before each step because it may be gone after a wait.
    for (int step = 1; step <= 50 && swatch; ++step) {
        swatch->fillAmount = std::min(1.0f, step * 0.02f);
        co_await ink::WaitSeconds(0.01f);
    }
}

// Accepts the placement until the placement check and its controls are built.
void ScreenManager::ConfirmPlacement()
{
    GameManager& gm = *GM;
    IsWriting = false;
    gm.CheckColorableParts();
    CurrentScreen = ID::ColoringScreen;
    CategorySelectScreen->SetActive(false);
    if (PauseButton1) PauseButton1->SetActive(true);
    gm.OnTattooSelectionComplete();
    if (gm.IsReferenceGame && gm.ReferenceButton) gm.ReferenceButton->SetActive(true);
    CharacterDialogue(IndexID, 1);
    ColorPallete->SetActive(true);
    DoneButton2->SetActive(true);
}

// ---- Back to the list ----

void ScreenManager::OnClientListClick()
{
    auto& prefs = Prefs();
    int count = prefs.GetInt(PrefKeys::IntCount);
    // Every third return to a list offers an interstitial; the count starts again either way. The
    // ad comes a second after the reload, from the ad manager, which outlives the scene.
    if (count == 2) {
        if (AdsManager* ads = AdsManager::instance.get(); ads && ads->interstitialAdReady())
            ads->ShowInterstitialWithNotice(1.0f);
        count = 0;
    } else {
        ++count;
    }
    {
        ink::PreferenceStore::Batch batch(prefs);  // the return counted and its intent, together
        prefs.SetInt(PrefKeys::IntCount, count);
        prefs.SetString(PrefKeys::LoadClient, "True");
    }
    scene().RequestReload();
}

}  // namespace game
