// Start-up, the per-frame hand-touch hit test, the toast, the loading notice and the probe.
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/ColorPartHandler.h"
#include "game/Scripts/Handlers/NoticePlaceHandler.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Managers/SpriteDragManager.h"
#include "game/Scripts/Managers/UnlocksManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

// Sets up the game scene, turns a hand-touch press into a coloured part, and shows the toast and
// the loading notice. Awake publishes the shared instance and readies the stored state; Start then
// adds starter designs and launches the connectivity probe, which records its result in the screen
// manager's offline flag. Update hands a qualifying press to HandTouchHitTest, which picks one
// part, has its handler apply the colour and, outside freestyle, rechecks completion. The toast's
// tweens outlast the call that starts them, so they hold references and test them before use.
void GameManager::Awake()
{
    instance = this;
    r.seed(RandomSeed());
    auto& prefs = Prefs();
    // Written only when the stored version differs, so an ordinary launch leaves the preference
    // alone.
    if (prefs.GetString(PrefKeys::Version) != Version) prefs.SetString(PrefKeys::Version, Version);
    LoginMode = prefs.GetString(PrefKeys::LoginMode);
    AM->LogEvent(GameEvents::LaunchGame);
    // For input scripts: the toast's text while it shows, and the hearts.
    runtime().queries().Register("toast", *this, [this](const std::string&) -> std::optional<std::string> {
        if (!toastObject->activeSelf()) return std::nullopt;
        return toastLabel->text;
    });
    RegisterHeartValues();
    RegisterFreestyleValues();
    GetHeartSystemReady();
    DisplayEconomy();
    runtime().lifecycle().Listen(
        *this, {.background = [this] { OnAppBackground(); }, .foreground = [this] { OnAppForeground(); }});
}

void GameManager::Start()
{
    // Every start stores the starter designs that are missing, so freestyle always has something
    // to colour (a fresh player, or a store that lost keys).
    if (UnlockManager) UnlockManager->StarterTattoos();
    if (GameVersion) GameVersion->text = Version;
    // The callback is empty because this run is wanted for its effect on the screen manager: the
    // offline flag and, on failure, the stopped leader load.
    StartRoutine("checkInternetConnection", checkInternetConnection([](bool) {}));
}

ink::Routine GameManager::checkInternetConnection(std::function<void(bool)> action)
{
    // Locals live at function scope: the request must outlive every wait of this routine.
    std::shared_ptr<ink::WebRequest> request;
    // Without a web client the request stays null, skips the wait and counts as a failure below,
    // which means offline.
    if (ink::WebClient* web = Web()) request = web->Get(ConnectivityProbeAddress);
    if (request) {
        ink::WaitUntil finished([request] { return request->done(); });
        co_await finished;
    }
    const bool failed = !request || request->response().isError;
    if (failed) {
        SM->StopLeaderLoad();
        SM->IsOffline = true;
        action(false);
        co_return;
    }
    SM->IsOffline = false;
    action(true);
}

void GameManager::Update()
{
    auto screen = ScreenManager::CurrentScreen;
    bool onColouringScreen = screen == ScreenManager::ScreenID::ColoringScreen ||
                             screen == ScreenManager::ScreenID::FreestyleColorScreen;
    // A press colours nothing during a drag or zoom, off the two colouring screens, in ink machine
    // mode or while reading.
    if (PrimaryPressedThisFrame(runtime()) && !SpriteDragManager::IsDragging && !IsZooming &&
        onColouringScreen && CurrentColoringMode == ColorMode::HandTouch && !SM->IsReading) {
        const ink::Vec2 at = PrimaryPosition(runtime());
        ink::Guarded("GameManager hit test", [this, at] { HandTouchHitTest(at); });
    }
    if (RefillTimerObject && RefillTimerObject->activeSelf()) UpdateRefillAmount();
}

bool GameManager::HandTouchHitTest(ink::Vec2 screenPos)
{
    ink::Vec2 world = ink::Camera::Main(scene())->ScreenToWorld(screenPos);
    std::vector<ink::Collider*>& hits = hitBuffer_;
    ink::PhysicsWorld::Of(runtime()).OverlapPointAll(world, hits);

    minimumMul = 0;
    // Kept apart from minimumMul, whose starting 0 would otherwise beat every real area and leave
    // no part chosen.
    bool found = false;
    for (int i = 0; i < static_cast<int>(hits.size()); ++i) {
        ink::SceneObject& obj = hits[i]->gameObject();
        if (!obj.CompareTag("Tattoo")) continue;
        auto* renderer = obj.GetComponent<ink::Renderer>();
        if (!renderer) continue;
        ink::Rect b = renderer->bounds();
        float area = b.w * b.h;
        // Where parts overlap, the smallest bounds win: a 2 by 3 part (area 6) is taken over a 10
        // by 8 one (area 80) around it, whatever the order of the hits. On a tie the earlier hit
        // stays.
        if (!found || area < minimumMul) {
            minIndex = i;
            minimumMul = area;
            found = true;
        }
    }
    if (!found) return false;

    // minIndex is a position in this press's hits, not a part number in the per-part lists.
    ink::SceneObject& part = hits.at(minIndex)->gameObject();
    auto* handler = part.GetComponent<ColorPartHandler>();
    if (!handler) throw std::runtime_error("hit part '" + part.name() + "' has no ColorPartHandler");
    handler->ApplyColor();
    if (SoundM) SoundM->PlayColorTattooNotification();
    if (ScreenManager::IsTutorial) {
        // The first three coloured presses complete lessons 8, 10 and 12 in turn; from the fourth
        // on, only the counter moves.
        ++CounterColor;
        if (CounterColor <= 3) {
            EnableSpecificPart(0);
            if (CounterColor == 1) SM->TutorialLesson8Complete();
            if (CounterColor == 2) SM->TutorialLesson10Complete();
            if (CounterColor == 3) SM->TutorialLesson12Complete();
        }
    }
    // Freestyle counts as complete with nothing coloured, so there is no completion to recheck.
    if (!ScreenManager::IsFreestyle) OnColorApplied();
    return true;
}

void GameManager::ShowLoadingScreen(const std::string& txt)
{
    loadingLabel->text = txt;
    loadingScreen->SetActive(true);
}

void GameManager::HideLoadingScreen()
{
    loadingScreen->SetActive(false);
}

void GameManager::ShowToastMessage(const std::string& txt)
{
    if (auto* place = toastObject->GetComponent<NoticePlaceHandler>()) place->Place();
    toastLabel->text = txt;
    toastObject->SetActive(true);
    // Nothing is visible at first: the object goes off at 0.05 s, comes back on as the fade starts
    // at 0.15 s, and is fully opaque at 0.4 s.
    toastCanvasGroup->alpha = 0;
    auto& tweens = runtime().tweens();
    ink::Ref<ink::SceneObject> toast = toastObject;
    ink::Ref<ink::GroupAlpha> group = toastCanvasGroup;
    tweens.DelayedCall(0.05f, [toast] {
        if (toast) toast->SetActive(false);
    });
    tweens
        .Value(0.0f, 1.0f, 0.25f,
               [group](float a) {
                   if (group) group->alpha = a;
               })
        .SetDelay(0.15f)
        .OnStart([toast] {
            if (toast) toast->SetActive(true);
        });
    // A toast shown 2 s after another cancels the earlier hide and gets its own full 3 s;
    // otherwise the old timer would close it after 1 s.
    tweens.Kill("HideToast");
    tweens
        .DelayedCall(3.0f,
                     [self = ink::Ref<GameManager>(this)] {
                         if (self) self->HideToast();
                     })
        .SetId("HideToast");
}

void GameManager::HideToast()
{
    ink::Ref<ink::SceneObject> toast = toastObject;
    ink::Ref<ink::GroupAlpha> group = toastCanvasGroup;
    runtime()
        .tweens()
        .Value(1.0f, 0.0f, 0.5f,
               [group](float a) {
                   if (group) group->alpha = a;
               })
        .OnComplete([toast] {
            // Switched off only once the half-second fade has ended, so the toast doesn't vanish
            // abruptly.
            if (toast) toast->SetActive(false);
        });
}

void GameManager::ResetGame()
{
    // Clears every stored preference, version and login mode included; values already read into
    // memory stay as they are.
    Prefs().DeleteAll();
}

}  // namespace game
