// The screen side of the freestyle mode: the way into the category pages (and back into a
// category after a reset), the way back to the list and to the title, the reset dialogue, and
// the screenshot mode that leaves only the design on the screen.
#include <cstdio>
#include <memory>
#include <optional>

#include "engine/core/Image.h"
#include "engine/platform/Platform.h"
#include "game/Scripts/Ads/AdsManager.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/Identifiers.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

using ID = ScreenManager::ScreenID;

namespace {

// How long the screenshot mode waits for the drawn frame before it gives up.
constexpr float kScreenShotWait = 1.0f;

void SetShown(const ink::Ref<ink::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

}  // namespace

std::string ScreenShotToastText(const std::string& path)
{
    // A path has no spaces to wrap at: it is broken after a '/' into lines that fit the toast,
    // and one too long for two lines keeps its end, where the file's name is.
    constexpr std::size_t kLineChars = 32;
    constexpr std::size_t kPathLines = 2;
    std::vector<std::string> lines;
    std::string line;
    std::size_t from = 0;
    while (from < path.size()) {
        std::size_t slash = path.find('/', from);
        const std::size_t end = slash == std::string::npos ? path.size() : slash + 1;
        const std::string segment = path.substr(from, end - from);
        if (!line.empty() && line.size() + segment.size() > kLineChars) {
            lines.push_back(line);
            line.clear();
        }
        line += segment;
        from = end;
    }
    if (!line.empty()) lines.push_back(line);
    if (lines.size() > kPathLines) {
        lines.erase(lines.begin(), lines.end() - kPathLines);
        lines.front() = ".../" + lines.front();
    }
    std::string text = "Screenshot saved to";
    for (const std::string& l : lines) text += "\n" + l;
    return text;
}

ink::Routine ScreenManager::FreeStyleTransistion(bool ShowTransistion)
{
    // Nothing under the panels takes a press while they come and go.
    const ScreenCover covered(*this);
    if (ShowTransistion) {
        // The three panels cover the screen one after another, a tenth at a time.
        for (int i = 0; i < 3; ++i) {
            ink::Ref<ink::Image> panel = ScreenTransistions.at(i);
            panel->fillAmount = 0;
            for (int step = 1; step <= 10; ++step) {
                panel->fillAmount = step * 0.1f;
                co_await ink::WaitSeconds(0.01f);
            }
        }
    }

    Leaderboard->SetActive(false);
    LevelSelectScreen->SetActive(false);
    FSStartPoint->SetActive(true);
    RefreshGameServicesIcons();
    GenericUIScreen->SetActive(true);
    for (auto& layer : GameplayScreen)
        if (layer) layer->SetActive(true);
    TitleScreen->SetActive(false);
    FreeStyleCScreen->SetActive(true);
    FSCategoryGrid->SetActive(true);

    GameManager& gm = *GM;
    if (gm.FSRightTap && gm.FSRightTap->activeSelf()) {
        SetShown(gm.FSLeftTap, false);
        gm.LoadFreeStyleCategory(0);
    } else {
        gm.LoadFreeStyleCategory(1);
    }

    if (ShowTransistion) {
        for (int i = 2; i >= 0; --i) {
            ink::Ref<ink::Image> panel = ScreenTransistions.at(i);
            for (int step = 10; step > 0; --step) {
                panel->fillAmount = step * 0.1f;
                co_await ink::WaitSeconds(0.01f);
            }
            panel->fillAmount = 0;
        }
        co_await ink::WaitSeconds(0.1f);
    }

    ReopenResetCategory();
}

void ScreenManager::ReopenResetCategory()
{
    auto& prefs = Prefs();
    const std::string saveKey = prefs.GetString(PrefKeys::TattooFSReset);
    if (saveKey.empty()) return;
    // Read once: whatever follows, the intent never comes back.
    prefs.DeleteKey(PrefKeys::TattooFSReset);
    tattooreset = SplitAtSpaces(saveKey);
    GameManager& gm = *GM;
    const int category = tattooreset.size() >= 2 ? gm.FindCategory(tattooreset[1]) : kCategoryNone;
    if (category < 0 || category >= kCategoryNone) {
        ink::Log::Error("freestyle reset intent \"" + ink::LogExcerpt(saveKey) +
                        "\" names no category; the categories open");
        tattooreset.clear();
        return;
    }
    auto find = [&gm, category]() -> CategoryHandler* {
        CategoryHandler* found = nullptr;
        for (auto& slot : gm.FreeStyleCategories)
            if (slot && static_cast<int>(slot->SelectedCategory) == category) found = slot.get();
        return found;
    };
    gm.LoadFreeStyleCategory(0);
    CategoryHandler* slot = find();
    if (!slot) {
        gm.LoadFreeStyleCategory(1);
        slot = find();
    }
    if (!slot) slot = gm.FreeStyleCategories.at(0).get();
    slot->SendCategory_FS();
    HideBanner();
}

void ScreenManager::OnFSCategoryClick()
{
    auto& prefs = Prefs();
    const int count = prefs.GetInt(PrefKeys::IntCount);
    if (count != 2) {
        ink::PreferenceStore::Batch batch(prefs);  // the return counted and its intent, together
        prefs.SetInt(PrefKeys::IntCount, count + 1);
        LoadFreestyleList();
        return;
    }
    // Every third return to a list offers an interstitial; here the list reopens after it.
    prefs.SetInt(PrefKeys::IntCount, 0);
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->interstitialAdReady()) {
        LoadFreestyleList();
        return;
    }
    ads->ShowInterstitialWithNotice(1.0f, [] {
        GameManager* gm = GameManager::instance.get();
        if (gm && gm->SM) gm->SM->LoadFreestyleList();
    });
}

void ScreenManager::LoadFreestyleList()
{
    Prefs().SetString(PrefKeys::LoadFreestyle, "True");
    scene().RequestReload();
}

void ScreenManager::OnReplaySameFSTattoo()
{
    if (GM && GM->SoundM) GM->SoundM->PlayResetSound();
    CurrentScreen = ID::ResetFSScreen;
    ResetFSDialogue->SetActive(true);
}

void ScreenManager::OnFSReset()
{
    ClickSound();
    const std::string s = GM->ReturnResetTattooString();
    // The reset and its intent (with the return to the list) are one change: a kill never leaves
    // an intent to reopen a design whose colouring was not reset, or a reset nobody reopens.
    ink::PreferenceStore::Batch batch(Prefs());
    Prefs().SetString(PrefKeys::TattooFSReset, s);
    GM->ResetTattoo(s);
    OnFSCategoryClick();
}

void ScreenManager::OnFSResetCancel()
{
    CurrentScreen = ID::PauseFSScreen;
    ClickSound();
    ResetFSDialogue->SetActive(false);
}

void ScreenManager::OnBackToTitleScreenFromFS()
{
    // Back while the panels still cover the title: the way in ends here, uncovered.
    if (IsRoutineRunning("FreeStyleTransistion")) {
        StopRoutine("FreeStyleTransistion");
        ClearTransitionPanels();
    }
    CurrentScreen = ID::TitleScreen;
    HideBanner();
    for (ink::SceneObject* o :
         {FSStartPoint.get(), FreeStyleCScreen.get(), ColorPallete.get(), GenericUIScreen.get()})
        if (o) o->SetActive(false);
    for (auto& layer : GameplayScreen)
        if (layer) layer->SetActive(false);
    TitleScreen->SetActive(true);
    Leaderboard->SetActive(true);
    CategorySelectScreen->SetActive(false);
    DescriptionObject->SetActive(false);
}

// ---- Screenshot mode ----

std::vector<ink::Ref<ink::SceneObject>> ScreenManager::ScreenShotControls() const
{
    std::vector<ink::Ref<ink::SceneObject>> controls = {
        StarsHolder ? &StarsHolder->gameObject() : nullptr,
        ReworkButton ? &ReworkButton->gameObject() : nullptr,
        CompleteButton,
        PauseButton,
        PauseButton1,
        // Everything else that can stand around a design on the colouring and preview screens.
        ColorPallete,
        DoneButton2,
        FreestyleBackdrop,
        FreeStyleCScreen,
        GenericUIScreen,
        ZoomSlider ? &ZoomSlider->gameObject() : nullptr,
        InkMachine,
        InkMachineRotationButton,
        ToggleGridButton,
        DescriptionDialogue ? &DescriptionDialogue->gameObject() : nullptr,
        GM && GM->ReferenceButton ? GM->ReferenceButton : nullptr,
        PreviewBanner,
        // The build's version is the studio's business, not the picture's.
        GM && GM->GameVersion ? &GM->GameVersion->gameObject() : nullptr,
    };
    return controls;
}

void ScreenManager::SetScreenShotControls(bool shown)
{
    if (!shown && !inScreenShotMode_) {
        // Only what shows now goes, and only that comes back.
        hiddenForScreenShot_.clear();
        for (auto& control : ScreenShotControls())
            if (control && control->activeSelf()) {
                hiddenForScreenShot_.push_back(control);
                control->SetActive(false);
            }
        inScreenShotMode_ = true;
    } else if (shown && inScreenShotMode_) {
        for (auto& control : hiddenForScreenShot_)
            if (control) control->SetActive(true);
        hiddenForScreenShot_.clear();
        inScreenShotMode_ = false;
    }
    SetShown(TitleWhileShare, !shown);
    if (HandFinishTool) HandFinishTool->gameObject().SetActive(false);
}

void ScreenManager::TriggerScreenShotMode(bool Toggle)
{
    SetScreenShotControls(Toggle);
}

void ScreenManager::TriggerScreenShotMode_FS(bool Toggle)
{
    SetScreenShotControls(Toggle);
    if (Toggle)
        ShowBanner();
    else
        HideBanner();
}

void ScreenManager::TakeScreenShot()
{
    if (inScreenShotMode_) return;
    ClickSound();
    StartRoutine("CaptureScreenShot", CaptureScreenShot());
}

void ScreenManager::OnFacebookShare()
{
    GM->FacebookShare();
}

ink::Routine ScreenManager::ShareScreenShot()
{
    return CaptureScreenShot(true);
}

ink::Routine ScreenManager::CaptureScreenShot(bool share)
{
    const bool freestyle = IsFreestyle;
    if (freestyle)
        TriggerScreenShotMode_FS(false);
    else
        TriggerScreenShotMode(false);

    // The frame drawn after this step is the one without the controls.
    auto picture = std::make_shared<std::optional<ink::PixelData>>();
    runtime().RequestFrameCapture([picture](const ink::PixelData& frame) { *picture = frame; });
    const float asked = runtime().time().unscaledTime;
    auto arrived = [this, picture, asked] {
        return picture->has_value() || runtime().time().unscaledTime - asked > kScreenShotWait;
    };
    co_await ink::WaitUntil(arrived);

    std::optional<std::string> where;
    if (picture->has_value()) where = KeepScreenShot(**picture, share);

    if (freestyle)
        TriggerScreenShotMode_FS(true);
    else
        TriggerScreenShotMode(true);
    if (share) {
        // Handed on once the file is written (the platform waits for its own write).
        ink::Platform* platform = runtime().services().platform;
        const bool shared = where && platform && platform->ShareFile(*where, "image/png");
        GM->ShowToastMessage(shared ? kSharingText : kShareFailedText);
        co_return;
    }
    GM->ShowToastMessage(where ? ScreenShotToastText(*where) : "The screenshot could not be saved.");
}

std::optional<std::string> ScreenManager::KeepScreenShot(const ink::PixelData& picture, bool forSharing)
{
    ink::Platform* platform = runtime().services().platform;
    if (!platform) {
        ink::Log::Error("screenshot not kept: no platform to keep it");
        return std::nullopt;
    }
    // Named by the local time, so that a folder of screenshots sorts by when they were taken.
    const ink::CalendarTime t = Now().ToLocal();
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    std::optional<std::string> where = platform->SaveScreenshot(
        picture, std::string(forSharing ? "inkparlour-share-" : "inkparlour-") + stamp);
    if (where && !forSharing) ++keptScreenShots_;
    return where;
}

}  // namespace game
