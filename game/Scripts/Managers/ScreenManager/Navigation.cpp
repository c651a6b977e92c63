// Scene start, the per-frame work, the back key, swipes, the modal dialogues and the two generic
// transitions (the black screen into the client list, the wipe back to the title).
#include <chrono>
#include <cmath>
#include <random>

#include "engine/platform/Clock.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Outline.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AdsManager.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GalleryManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Mappers/BodyPartMapper.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

using ID = ScreenManager::ScreenID;

// Static, so the value outlives the controller and its scene: after a reload it still names the
// last scene's screen until Start sets it again.
ID ScreenManager::CurrentScreen = ID::TitleScreen;
float ScreenManager::ZoomMultiplier = 0;
bool ScreenManager::IsFreestyle = false;
bool ScreenManager::IsTutorial = false;
ink::Ref<ScreenManager> ScreenManager::current_;
int ScreenManager::keptScreenShots_ = 0;
// Ok is the starting point, so a store that is healthy from the start gives ReportStoreStatus no
// change to tell.
ink::StoreStatus::Kind ScreenManager::storeKindSeen_ = ink::StoreStatus::Kind::Ok;
// Empty means nothing has been logged yet, which is a third state beside signed in and signed out.
std::optional<bool> ScreenManager::signedInLogged_;

ScreenManager::ScreenManager() = default;
ScreenManager::ScreenManager(const ScreenManager& other) = default;
ScreenManager::~ScreenManager() = default;

// A value outside the table gives "Unknown" instead of reading past its ends: -1 and kScreenCount
// both do.
const char* ScreenManager::ScreenName(ScreenID id)
{
    const int i = static_cast<int>(id);
    return i >= 0 && i < kScreenCount ? kScreenNames[std::size_t(i)] : "Unknown";
}

// The inverse of ScreenName over the same table. The match is exact, capitals included, and a name
// the table lacks gives nullopt instead of a default screen.
std::optional<ScreenManager::ScreenID> ScreenManager::ScreenFromName(const std::string& name)
{
    for (int i = 0; i < kScreenCount; ++i)
        if (name == kScreenNames[std::size_t(i)]) return static_cast<ScreenID>(i);
    return std::nullopt;
}

// Points to the controller whose Awake ran last, so after a scene reload it is the new scene's
// one.
ScreenManager* ScreenManager::Current()
{
    return current_.get();
}

void ScreenManager::Awake()
{
    current_ = this;
    // Input scripts ask for the current screen by its name.
    runtime().queries().Register("screen", *this, [](const std::string&) -> std::optional<std::string> {
        return std::string(ScreenName(CurrentScreen));
    });
    RegisterPlacementValues();
    RegisterEndOfTattooValues();
    RegisterTutorialQueries();
    // The count is static, so it runs on across scene reloads. KeepScreenShot leaves pictures made
    // for sharing out of it.
    runtime().queries().Register("screenshots", *this, [](const std::string&) -> std::optional<std::string> {
        return std::to_string(keptScreenShots_);
    });
    RegisterOnlineValues();
}

// Decides between the title and the tutorial, then follows at most the intents that the last scene
// left in the store. The shared state is set before those intents are followed, because opening a
// list has to start from the title's state and not from whatever screen came before the reload.
void ScreenManager::Start()
{
    auto& prefs = Prefs();
    // On the first load the logged sign-in state is forgotten, so the refresh further down writes
    // it to the log once. After a reload it is kept, and an unchanged state is not logged again.
    if (scene().loadCount() == 1) signedInLogged_.reset();
    // Whatever screen the last scene left in the shared state, this one opens its own.
    if (prefs.GetString(PrefKeys::Tutorial) == PrefKeys::TutorialComplete) {
        CurrentScreen = ID::TitleScreen;
        IsTutorial = false;
        OnHandTouchClick();
        if (prefs.GetString(PrefKeys::LoadClient) == "True") {
            prefs.DeleteKey(PrefKeys::LoadClient);
            OnClienteleModeSelect(false);
        }
        // LoadFreestyleList stores this key just before it asks for a reload. It is deleted before
        // the list opens, so the intent serves one load and the next start stays on the title.
        if (prefs.GetString(PrefKeys::LoadFreestyle) == "True") {
            prefs.DeleteKey(PrefKeys::LoadFreestyle);
            OnFreeStyle(false);
        }
        TriggerAllTitleAnims();
        if (prefs.GetInt(PrefKeys::NewFSUnlocks) == 1 && FSNewUnlocksIndicator)
            FSNewUnlocksIndicator->SetActive(true);
    } else {
        // Until it has been completed, every start is the tutorial's, from its first step: its
        // progress is never stored. Intents a tutorial cannot follow are dropped.
        for (const char* intent : {PrefKeys::LoadClient, PrefKeys::LoadFreestyle, PrefKeys::TattooReset,
                                   PrefKeys::GetNextLevel, PrefKeys::TattooFSReset})
            prefs.DeleteKey(intent);
        CurrentScreen = ID::TutorialScreen;
        IsTutorial = true;
        OnHandTouchClick();
        StartTutorial();
    }

    RefreshGameServicesIcons();

    // The stored number goes through three stages. The first start finds no 1 or 2 and stores 1;
    // the next start outside the tutorial finds 1, shows the rating prompt and the indicator and
    // stores 2; from then on 2 keeps both away. During the tutorial a 1 is simply stored again, so
    // the prompt waits for a start after it.
    const int indicator = prefs.GetInt(PrefKeys::ClientIndicator);
    if (indicator == 1 && !IsTutorial) {
        if (RateMyApp) RateMyApp->SetActive(true);
        if (ClientIndicator) {
            ClientIndicator->SetActive(true);
            const ink::Vec3 at = ClientIndicator->transform().localPosition();
            // The indicator moves 20 units from its own local position and back, one second each
            // way, and the loop count of -1 keeps it going without end.
            runtime()
                .tweens()
                .Move(*ClientIndicator, at + ink::Vec3{0, -20, 0}, 1.0f)
                .SetLocal()
                .SetEase(ink::Ease::Linear)
                .SetLoops(-1, ink::LoopType::PingPong);
        }
        prefs.SetInt(PrefKeys::ClientIndicator, 2);
    } else if (indicator != 2) {
        prefs.SetInt(PrefKeys::ClientIndicator, 1);
    }
    // A new run has told the player nothing yet; a reload is not a new start of the game.
    if (scene().loadCount() == 1) storeKindSeen_ = ink::StoreStatus::Kind::Ok;
    // Has to follow the reset above: a kind still remembered as seen would count as already told,
    // and the player would hear nothing of it in this run.
    ReportStoreStatus();
    // The stored identity comes once the screen is open: the guest flow asks which screen it is.
    if (GM->FBManager) GM->FBManager->RestoreIdentity();
}

void ScreenManager::RefreshGameServicesIcons()
{
    const bool signedIn = SignedInToGameServices();
    // An empty optional is unequal to both true and false, so the first call logs whatever the
    // state is; later calls log only a change.
    if (signedInLogged_ != signedIn) {
        ink::Log::Info(signedIn ? "Authenticated" : "Failed");
        signedInLogged_ = signedIn;
    }
    // The same two buttons serve both purposes: they show the achievements icon once signed in and
    // the login icon until then. Without an icon the button keeps the picture it has.
    const auto& icon = signedIn ? AchIcon : GPGLoginIcon;
    for (ink::VectorImage* button : {GPGICon1.get(), GPGICon2.get()})
        if (button && icon) button->document = icon;
}

void ScreenManager::Update()
{
    if (CurrentScreen == ID::TitleScreen) TitleAnimation();
    // While the rating prompt is visible the back key is not passed on, so it cannot act on the
    // screen beneath the prompt.
    const bool ratePromptShown = RateMyApp && RateMyApp->activeInHierarchy();
    if (ink::Input::Of(runtime()).backKeyDown() && !IsTutorial && !ratePromptShown) OnBackButton();
    // No page turns behind a transition's panels either.
    if ((CurrentScreen == ID::ClienteleScreen || CurrentScreen == ID::FreestyleCategoryScreen) &&
        !IsTutorial && !ScreensCovered())
        SwipeHandler();
    RefreshColouringAids();
    // Asked every frame so that a store that stops or resumes saving during play is noticed; it
    // speaks only when the kind has changed.
    ReportStoreStatus();
}

// Sends the back key to whatever is on top. Dialogues opened through SaveScreen are themselves the
// current screen, so the switch closes them first. Overlays that do not change CurrentScreen, such
// as the video offer, the closer look and the reset confirmation, must be checked by their own
// objects before the screen below is acted on.
void ScreenManager::OnBackButton()
{
    if (GM->confirmDialog && GM->confirmDialog->activeInHierarchy()) {
        GM->CloseWatchVideo();  // the hearts' offer of a video closes first
        return;
    }
    // The title is still the current screen while the panels close over it. Without this check the
    // switch below would open the exit dialogue in the middle of the transition instead of calling
    // off the way in.
    if (CurrentScreen == ID::TitleScreen && IsRoutineRunning("DoBlackScreenTransistion")) {
        EndClienteleEntryCovered();
        return;
    }
    switch (CurrentScreen) {
        case ID::TitleScreen:
        case ID::LoginScreen:
            OnExitGameDialog();
            break;
        case ID::TutorialScreen:
            break;
        case ID::ClienteleScreen:
            OnBackToTitleScreen();
            break;
        case ID::TattooSelectionScreen:
        case ID::ColoringScreen:
            OnPause();
            break;
        case ID::PreviewScreen:
            OnReworkTattoo();
            break;
        case ID::EndGameScreen:
            if (OtherPlayersCloser && OtherPlayersCloser->activeSelf())
                CloseOtherPlayers();  // the closer look closes first
            else
                OnClientListClick();
            break;
        case ID::ExitScreen:
            OnHideExitGameDialog();
            break;
        case ID::PauseScreen:
            OnResume();
            break;
        case ID::ResetScreen:
            OnResetCancel();
            break;
        case ID::SettingsScreen:
            if (ResetProgressDialog && ResetProgressDialog->activeSelf())
                OnResetProgressCancel();  // the confirmation closes first
            else
                CloseSettingsMenu();
            break;
        // This one ends a running freestyle transition by itself, so no check like the one for the
        // black screen is needed above.
        case ID::FreestyleCategoryScreen:
            OnBackToTitleScreenFromFS();
            break;
        // Leaves through the counted return, so the back key can bring up an interstitial just as
        // the button does.
        case ID::FreestyleTattooScreen:
            OnFSCategoryClick();
            break;
        case ID::FreestyleColorScreen:
            OnFSPause();
            break;
        case ID::PauseFSScreen:
            OnFSResume();
            break;
        case ID::ResetFSScreen:
            OnFSResetCancel();
            break;
        case ID::DoneButtonFail1:
            CloseValidPositionDialogue();
            break;
        case ID::DoneButtonFail2:
            OnCompleteColorDialogueClose();
            break;
        // The back key leaves the offline message standing; CloseOfflineMsg takes it down.
        case ID::OfflineMsg:
            break;
        case ID::GalleryScreen:
            if (Gallery) Gallery->OnCloseGallery();
            break;
        case ID::GalleryWorkScreen:
            if (Gallery) Gallery->OnCloseWork();
            break;
    }
}

void ScreenManager::SwipeHandler()
{
    ink::Input& input = ink::Input::Of(runtime());
    // Follows the first touch alone. The press is remembered when the touch begins and the
    // direction is worked out when it ends, so nothing turns while the finger is still moving.
    if (input.touchCount() == 0) return;
    const ink::Touch& touch = input.GetTouch(0);
    if (touch.phase == ink::TouchPhase::Began) firstPressPos = touch.position;
    if (touch.phase != ink::TouchPhase::Ended) return;
    secondPressPos = touch.position;
    const ink::Vec2 d = secondPressPos - firstPressPos;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // Reduced to length 1 so that the test below depends on the angle alone. From (300, 200) to
    // (100, 250) the difference is (-200, 50), about 206 long, giving (-0.97, 0.24): level and
    // leftward. A touch that never moved would divide by zero; it becomes {0, 0} and matches
    // neither direction.
    currentSwipe = length > 0.00001f ? d / length : ink::Vec2{0, 0};
    // Screen pixels have y down; a swipe within 30 degrees of horizontal turns the page.
    const bool level = currentSwipe.y > -0.5f && currentSwipe.y < 0.5f;
    // A finger moving left brings in the page on the right. In the client list the arrow must be
    // showing, which stops the swipe at the last page; in freestyle the GameManager is asked
    // directly.
    if (currentSwipe.x < 0 && level) {
        if (CurrentScreen == ID::ClienteleScreen && RightTap && RightTap->activeSelf()) OnRightTap();
        if (CurrentScreen == ID::FreestyleCategoryScreen) GM->OnFSRightTap();
    }
    if (currentSwipe.x > 0 && level) {
        if (CurrentScreen == ID::ClienteleScreen && LeftTap && LeftTap->activeSelf()) OnLeftTap();
        if (CurrentScreen == ID::FreestyleCategoryScreen) GM->OnFSLeftTap();
    }
}

// ---- Modal dialogues ----

void ScreenManager::SaveScreen(ScreenID dialogue)
{
    // A dialogue already open is not stored twice. A second entry would record the dialogue as the
    // screen beneath itself, and closing it would lead back to it.
    for (const OpenDialogue& open : PreviousScreen)
        if (open.dialogue == dialogue) return;
    // Dialogues form a stack, each entry holding the screen it covered. Pausing while colouring
    // stores {PauseScreen, ColoringScreen}; settings opened over that add {SettingsScreen,
    // PauseScreen}.
    PreviousScreen.push_back({dialogue, CurrentScreen});
    CurrentScreen = dialogue;
}

void ScreenManager::RestoreScreen(ScreenID dialogue)
{
    // Searched from the newest entry down. The index is unsigned, so it is tested before it is
    // lowered, and an empty stack skips the loop. A dialogue that is not in the stack changes
    // nothing.
    for (std::size_t i = PreviousScreen.size(); i-- > 0;) {
        if (PreviousScreen[i].dialogue != dialogue) continue;
        // Dialogues may close out of order. If the pause beneath the settings goes first, the
        // settings stay current and their entry takes over ColoringScreen, so closing them later
        // leads to the colouring and not to a pause that is gone.
        if (i + 1 == PreviousScreen.size())
            CurrentScreen = PreviousScreen[i].under;
        else
            PreviousScreen[i + 1].under = PreviousScreen[i].under;
        PreviousScreen.erase(PreviousScreen.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

void ScreenManager::OnPause()
{
    SaveScreen(ID::PauseScreen);
    PauseGameDialog->SetActive(true);
}

void ScreenManager::PauseForBackground()
{
    // Acts on the two colouring screens only. With a dialogue already open CurrentScreen names
    // that dialogue, so going to the background does not put a pause on top of it.
    if (CurrentScreen == ID::ColoringScreen)
        OnPause();
    else if (CurrentScreen == ID::FreestyleColorScreen)
        OnFSPause();
}

void ScreenManager::OnResume()
{
    RestoreScreen(ID::PauseScreen);
    PauseGameDialog->SetActive(false);
}

void ScreenManager::OnFSPause()
{
    SaveScreen(ID::PauseFSScreen);
    PauseFSGameDialog->SetActive(true);
}

void ScreenManager::OnFSResume()
{
    RestoreScreen(ID::PauseFSScreen);
    PauseFSGameDialog->SetActive(false);
}

void ScreenManager::OpenSettingsMenu()
{
    SaveScreen(ID::SettingsScreen);
    ClickSound();
    // Must be read before the next line hides the bar, because CloseSettingsMenu relies on it to
    // decide whether the bar returns.
    genericUIWasShown_ = GenericUIScreen && GenericUIScreen->activeSelf();
    if (GenericUIScreen) GenericUIScreen->SetActive(false);
    SettingsMenu->SetActive(true);
}

void ScreenManager::CloseSettingsMenu()
{
    RefreshGameServicesIcons();
    RestoreScreen(ID::SettingsScreen);
    ClickSound();
    // The list screens' bar comes back where it was (the title has none).
    if (GenericUIScreen && genericUIWasShown_) GenericUIScreen->SetActive(true);
    SettingsMenu->SetActive(false);
    // Swipes are not followed while the settings are the current screen, so the positions held
    // here date from before the menu opened and are dropped.
    firstPressPos = secondPressPos = {0, 0};
}

void ScreenManager::OnResetProgress()
{
    ClickSound();
    // No SaveScreen here: the confirmation belongs to the settings screen, and OnBackButton
    // recognises it by its object being active.
    if (ResetProgressDialog) ResetProgressDialog->SetActive(true);
}

void ScreenManager::OnResetProgressCancel()
{
    ClickSound();
    if (ResetProgressDialog) ResetProgressDialog->SetActive(false);
}

void ScreenManager::OnResetProgressConfirm()
{
    ClickSound();
    GM->ResetGame();
    // The colour chosen last lives outside the store: it goes back to a first start's too.
    GameManager::CurrColor = {0, 0, 0, 1};
    // Static like the colour, so the reload by itself would carry it into the new game.
    GameManager::CurrMajorShade = MajorShades::Black;
    GameManager::CurrColorSyntax.clear();
    // The fresh scene finds an empty store: the tutorial starts, as on the first start.
    scene().RequestReload();
}

void ScreenManager::OnExitGameDialog()
{
    ClickSound();
    // Stored before the advertisement is considered. A back press during the notice then reaches
    // OnHideExitGameDialog, which restores the screen, and the callback below sees from
    // CurrentScreen that the dialogue is no longer wanted.
    SaveScreen(ID::ExitScreen);
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->interstitialAdReady()) {
        ExitGameDialog->SetActive(true);
        return;
    }
    // The dialogue opens behind the interstitial, on whichever controller is current by then, unless
    // the back key closed it while the notice was up.
    ads->ShowInterstitialWithNotice(1.0f, [] {
        // Looked up again instead of capturing this controller, which may have gone with its scene
        // by the time the interstitial ends.
        GameManager* gm = GameManager::instance.get();
        if (gm && gm->SM && gm->SM->ExitGameDialog && CurrentScreen == ID::ExitScreen)
            gm->SM->ExitGameDialog->SetActive(true);
    });
}

void ScreenManager::OnHideExitGameDialog()
{
    RestoreScreen(ID::ExitScreen);
    ClickSound();
    ExitGameDialog->SetActive(false);
}

void ScreenManager::OnExitGame()
{
    LogEvent(GameEvents::GameExit);
    runtime().Quit();
}

void ScreenManager::ShowOfflineMsg()
{
    // The message takes its place in the stack, so closing it returns to the screen that asked,
    // and asking again while it is up adds nothing.
    SaveScreen(ID::OfflineMsg);
    OfflineMsg->SetActive(true);
}

void ScreenManager::CloseOfflineMsg()
{
    RestoreScreen(ID::OfflineMsg);
    OfflineMsg->SetActive(false);
}

// ---- Transitions ----

void ScreenManager::CallScreenTransistion(bool ShowTransistion)
{
    // A second press finds the flag set and starts no second transition. OnBackToTitleScreen and
    // EndClienteleEntryCovered release it; clearing HasCalledBackScreen in turn allows the way
    // back once more.
    if (ClienteleScreenCalled) return;
    ClienteleScreenCalled = true;
    HasCalledBackScreen = false;
    ClickSound();
    StartRoutine("DoBlackScreenTransistion", DoBlackScreenTransistion(ShowTransistion));
}

ScreenManager::ScreenCover::ScreenCover(ScreenManager& sm)
    : cover_(sm.TransitionCover), holds_(sm.coverHolds_.count)
{
    // Holders are counted so that overlapping transitions can share one cover: with two running
    // the count is 2, and the first to finish leaves 1 and the cover up. Held as a local of a
    // coroutine, a hold ends when the routine finishes or its frame is destroyed, so no path has
    // to release it by hand.
    ++*holds_;
    if (cover_) cover_->SetActive(true);
}

ScreenManager::ScreenCover::~ScreenCover()
{
    // The count is lowered first, so it stays right even where the scene has no cover object.
    if (--*holds_ == 0 && cover_) cover_->SetActive(false);
}

void ScreenManager::ClearTransitionPanels()
{
    // Clears the three panels used on the way into a list; the one at index 3 is the wipe of the
    // way back and is left alone.
    for (int i = 0; i < 3 && i < static_cast<int>(ScreenTransistions.size()); ++i)
        if (ScreenTransistions[i]) ScreenTransistions[i]->fillAmount = 0;
}

void ScreenManager::EndClienteleEntryCovered()
{
    // Stopped before the panels are cleared, or the routine's next step would fill one again.
    // CurrentScreen needs no change, since this is called while it is still the title.
    StopRoutine("DoBlackScreenTransistion");
    ClearTransitionPanels();
    ClienteleScreenCalled = false;  // the clientele button works again
}

ink::Routine ScreenManager::DoBlackScreenTransistion(bool ShowTransistion)
{
    const bool animate = ShowTransistion && !IsTutorial;
    // What lies under the panels is not what the player sees: nothing under them takes a press.
    const ScreenCover covered(*this);
    if (animate) {
        // Each panel fills in ten steps, one frame apart.
        for (int i = 0; i < 3; ++i) {
            ink::Ref<ink::Image> panel = ScreenTransistions.at(i);
            panel->fillAmount = 0;
            for (int step = 1; step <= 10; ++step) {
                panel->fillAmount = step * 0.1f;
                // A tenth of the last frame's time has passed by the next frame, so the pace
                // follows the frame rate: the thirty steps of the three panels take about half a
                // second at 60 frames a second and about one second at 30.
                co_await ink::WaitSeconds(0.1f * runtime().time().deltaTime);
            }
        }
    }
    // The screens are exchanged while all three panels are full, so the player does not see it
    // happen. Without the animation this runs straight away, as nothing before it waits.
    TriggerClienteleModeSelect();
    if (animate) {
        // The panels open in the opposite order to their closing, the last one first.
        for (int i = 2; i >= 0; --i) {
            ink::Ref<ink::Image> panel = ScreenTransistions.at(i);
            for (int step = 10; step > 0; --step) {
                panel->fillAmount = step * 0.1f;
                co_await ink::WaitSeconds(0.1f * runtime().time().deltaTime);
            }
            // The loop ends at a tenth, so the last sliver has to be removed here.
            panel->fillAmount = 0;
        }
    }
}

void ScreenManager::OnBackToTitleScreen()
{
    // Guards the frame in which the routine waits: the list is still the current screen then, and
    // another back press would start the way back a second time. CallScreenTransistion clears the
    // flag.
    if (HasCalledBackScreen) return;
    HideBanner();
    HasCalledBackScreen = true;
    ClienteleScreenCalled = false;
    StartRoutine("BackTransistion_Title", BackTransistion_Title());
}

ink::Routine ScreenManager::BackTransistion_Title()
{
    // For its frame the list goes while the title is not back yet.
    const ScreenCover covered(*this);
    if (GenericUIScreen) GenericUIScreen->SetActive(false);
    ink::Image& wipe = *ScreenTransistions.at(3);
    std::bernoulli_distribution coin(0.5);
    wipe.fillMethod = coin(r) ? ink::Image::FillMethod::Horizontal : ink::Image::FillMethod::Vertical;
    wipe.fillOrigin = coin(r) ? 1 : 0;
    co_await ink::NextFrame();
    // Changed together with the objects below and not before the wait, so the back key and the
    // swipes keep to the list until the title is really there.
    CurrentScreen = ID::TitleScreen;
    Leaderboard->SetActive(true);
    TitleScreen->SetActive(true);
    for (auto& layer : GameplayScreen)
        if (layer) layer->SetActive(false);
    LevelSelectScreen->SetActive(false);
}

int ScreenManager::GetSDKLevel() const
{
    ink::Platform* platform = runtime().services().platform;
    if (!platform) return 0;
    // Android names the nested class with a '$'. A result of 0 means the level is unknown, either
    // because there is no platform or because the field could not be read, so callers must not
    // take it for a very old device.
    return platform->ReadStaticInt("android.os.Build$VERSION", "SDK_INT").value_or(0);
}

// ---- Small services ----

void ScreenManager::ClickSound()
{
    // Like the helpers below, it does nothing where its manager is absent, so callers need no
    // check of their own.
    if (GM && GM->SoundM) GM->SoundM->PlayButtonClick();
}

void ScreenManager::HideBanner()
{
    if (AdsManager::instance) AdsManager::instance->HideBanner();
}

void ScreenManager::ShowBanner()
{
    if (AdsManager::instance) AdsManager::instance->ShowBanner();
}

void ScreenManager::LogEvent(GameEvents gameEvent)
{
    if (GM && GM->AM) GM->AM->LogEvent(gameEvent);
}

bool ScreenManager::SignedInToGameServices() const
{
    ink::GameServices* services = runtime().services().gameServices;
    // A runtime without game services counts as signed out, so the icons fall back to the login
    // picture instead of failing.
    return services && services->IsSignedIn();
}

}  // namespace game
