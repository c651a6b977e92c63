// The login overlay and the guest identity, the leaderboard and save notifications, what the
// player is told when the store does not keep their progress, the profile line.
#include <algorithm>

#include "engine/core/NamedValues.h"
#include "engine/platform/Clock.h"
#include "engine/platform/GameServices.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/NoticePlaceHandler.h"
#include "game/Scripts/Managers/AnalyticsManager.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/PrefKeys.h"
#include "game/Web/Social/WebText.h"

namespace game {
namespace {

// Two notices here are driven by named routines and by state that other managers push in.
// TriggerLoadNotification starts a bar that cycles until LeaderboardLoadSuccessful or
// LeadboardLoadFailed stops it by name, so starting and stopping must use the same routine names.
// The guest login keeps its identity in the preferences and hands it to the FacebookManager, which
// supplies the name the leaderboard is asked for. The save notice runs its own bar and then brings
// the ink machine back. RegisterOnlineValues reads the same labels and panels back as text, so a
// query reports what the player would see.
void SetShown(const ink::Ref<ink::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

// What the player reads when their progress is not being kept as it should.
constexpr const char* kStoreDamaged = "Your saved progress could not be read, so the game starts afresh.";
constexpr const char* kStorePartlyDamaged =
    "Part of your saved progress could not be read. The rest is kept.";
constexpr const char* kStoreUnavailable =
    "Your progress can't be saved on this device right now. It lasts until you close the game.";
constexpr const char* kStoreNotSaving =
    "Your progress can't be saved right now: your device may be full. It's kept while you play.";
constexpr const char* kStoreSavingAgain = "Your progress is being saved again.";

bool Saving(ink::StoreStatus::Kind kind)
{
    return kind == ink::StoreStatus::Kind::Ok || kind == ink::StoreStatus::Kind::RecoveredFromDamage;
}

}  // namespace

void ScreenManager::ReportStoreStatus()
{
    using Kind = ink::StoreStatus::Kind;
    const ink::StoreStatus& status = Prefs().status();
    const Kind was = storeKindSeen_;
    // A toast now would go with the scene: the fresh one tells it.
    if (status.kind == was || scene().reloadRequested()) return;
    storeKindSeen_ = status.kind;
    const char* text = nullptr;
    if (status.kind == Kind::NotSaving)
        text = kStoreNotSaving;  // at start or while playing; said again only after it saved again
    else if (was == Kind::NotSaving && Saving(status.kind))
        text = kStoreSavingAgain;
    else if (status.kind == Kind::Unavailable)
        text = kStoreUnavailable;
    else if (status.kind == Kind::RecoveredFromDamage)
        text = status.valuesKept > 0 ? kStorePartlyDamaged : kStoreDamaged;
    if (text && GM) GM->ShowToastMessage(text);
}

void ScreenManager::OnGuestLogin()
{
    FacebookManager& fb = *GM->FBManager;
    const std::string stored = Prefs().GetString(PrefKeys::MyGuestID);
    if (stored.empty())
        GenerateGuestID();
    else
        fb.GUESTID = stored;
    if (GM->DBManager) GM->DBManager->GetGlobalLeaderboard(fb.GUESTID);
    TriggerLoadNotification();
    // The panel belongs to the title: a start that opened another screen (a reload into a list, a
    // replay, the next client) leaves it hidden with the title.
    if (TitleScreen && TitleScreen->activeSelf()) SetShown(Leaderboard, true);
    SetShown(LoginScreen, false);
}

// The clock is checked before anything is written, so a runtime without one throws and leaves both
// the preferences and the login mode as they were.
void ScreenManager::GenerateGuestID()
{
    ink::Clock* clock = CurrentRuntime().services().clock;
    if (!clock) throw ink::EmptyReference("the runtime has no clock to make a guest identity");
    const std::string id = clock->NewUuid();
    auto& prefs = Prefs();
    {
        // One identity: a guest mode without its id would come back as a guest nobody knows.
        ink::PreferenceStore::Batch batch(prefs);
        prefs.SetString(PrefKeys::LoginMode, "Guest");
        prefs.SetString(PrefKeys::MyGuestID, id);
    }
    // The stored values serve the next run; these two copies serve the current one and have to
    // agree with what the batch has just written.
    GameManager::LoginMode = "Guest";
    GM->FBManager->GUESTID = id;
}

void ScreenManager::FacebookLoggedIn()
{
    SetShown(LoginScreen, false);
}

namespace {

// The loading bar with the track it fills: the two share a holder inside the notice, so a bar
// shown or hidden takes its track along and no empty track stays under a failure's words.
void ShowLoadBar(const ink::Ref<ink::Image>& bar, const ink::Ref<ink::SceneObject>& notice, bool shown)
{
    if (!bar) return;
    bar->gameObject().SetActive(shown);
    ink::SceneObject* holder = bar->gameObject().parent();
    if (holder && holder != notice.get()) holder->SetActive(shown);
}

}  // namespace

void ScreenManager::TriggerLoadNotification()
{
    SetShown(LoadNotification, true);
    if (IsOffline) return;
    if (LoadText) LoadText->text = kFetchingText;
    ShowLoadBar(LoadProgress, LoadNotification, true);
    // One routine cycles until the leaderboard arrives; a second trigger restarts it, never stacks.
    StopRoutine("LoadNotificationAnimation");
    StartRoutine("LoadNotificationAnimation", LoadNotificationAnimation());
}

ink::Routine ScreenManager::LoadNotificationAnimation()
{
    while (true) {
        if (LoadProgress) LoadProgress->fillAmount = 0;
        for (int step = 1; step <= 100; ++step) {
            co_await ink::WaitSeconds(0.01f);
            if (LoadProgress) LoadProgress->fillAmount = std::min(1.0f, step * 0.01f);
        }
        if (LeaderboardLoaded) {
            ShowLoadBar(LoadProgress, LoadNotification, false);
            co_return;
        }
        // Round again, as a fresh trigger would: offline keeps the text it has and stops.
        SetShown(LoadNotification, true);
        if (IsOffline) co_return;
        if (LoadText) LoadText->text = kFetchingText;
    }
}

// The cycling routine must stop first, or both would write the same fillAmount. Stopping the
// completion as well lets a second success start its bar from zero.
void ScreenManager::LeaderboardLoadSuccessful()
{
    StopRoutine("LoadNotificationAnimation");
    StopRoutine("LoadNotificationComplete");
    StartRoutine("LoadNotificationComplete", LoadNotificationComplete());
}

// The bar fills in fifty steps of 0.02, about half a second, and stays full for another half
// second before the notice goes. The flag is set before the first wait, so a load counts as done
// even if this routine is stopped halfway.
ink::Routine ScreenManager::LoadNotificationComplete()
{
    LeaderboardLoaded = true;
    if (LoadProgress) LoadProgress->fillAmount = 0;
    for (int step = 1; step <= 50; ++step) {
        co_await ink::WaitSeconds(0.01f);
        if (LoadProgress) LoadProgress->fillAmount = std::min(1.0f, step * 0.02f);
    }
    co_await ink::WaitSeconds(0.5f);
    SetShown(LoadNotification, false);
}

void ScreenManager::LeadboardLoadFailed(const std::string& text)
{
    StopRoutine("LoadNotificationAnimation");
    StopRoutine("LoadNotificationComplete");
    if (LoadText) {
        LoadText->text = text;
        LoadText->transform().SetLocalPosition({0, 0, 0});
    }
    ShowLoadBar(LoadProgress, LoadNotification, false);
}

// The failure is reported with the default text from the method's declaration.
void ScreenManager::StopLeaderLoad()
{
    StopRoutine("LoadNotificationAnimation");
    LeadboardLoadFailed();
}

void ScreenManager::TriggerSaveNotification()
{
    if (auto* place = SaveNotification->GetComponent<NoticePlaceHandler>()) place->Place();
    SaveNotification->SetActive(true);
    SaveProgress->fillAmount = 0;
    SaveText->text = "Saving...";
    StopRoutine("SaveNotificationAnimation");  // a second save starts the bar again
    StartRoutine("SaveNotificationAnimation", SaveNotificationAnimation());
}

ink::Routine ScreenManager::SaveNotificationAnimation()
{
    for (int step = 1; step <= 50; ++step) {
        co_await ink::WaitSeconds(0.01f);
        SaveProgress->fillAmount = std::min(1.0f, step * 0.02f);
    }
    // "Saved" only when the store really keeps the colouring past this run.
    const bool kept = Prefs().IsPersistent();
    SaveText->text = kept ? "Save Successful" : "Saved until you quit";
    co_await ink::WaitSeconds(kept ? 0.5f : 2.0f);  // a warning stays long enough to read
    // The save hid the ink machine; it comes back where it is still in use.
    const bool colouring =
        CurrentScreen == ScreenID::ColoringScreen || CurrentScreen == ScreenID::FreestyleColorScreen;
    // The screen is read after the wait, so a player who has moved on from colouring in the
    // meantime does not get the machine on another screen.
    if (GameManager::CurrentColoringMode == GameManager::ColorMode::InkMachine && colouring && InkMachine)
        InkMachine->SetActive(true);
    SaveNotification->SetActive(false);
}

void ScreenManager::OnShowLeaderBoard()
{
    if (IsOffline) {
        ShowOfflineMsg();
        return;
    }
    ink::GameServices* services = runtime().services().gameServices;
    if (!services) throw ink::EmptyReference("the runtime has no game services");
    if (services->IsSignedIn()) {
        services->ShowLeaderboard(GPGSIds::leaderboard_global_tattoo_artists);
        return;
    }
    // As with the achievements: the screen opens once the platform answers the sign-in.
    ink::Ref<ScreenManager> self = this;
    services->SignIn([self](bool) {
        if (!self) return;
        if (ink::GameServices* s = self->runtime().services().gameServices)
            s->ShowLeaderboard(GPGSIds::leaderboard_global_tattoo_artists);
        self->RefreshGameServicesIcons();
    });
}

// Offline shows the message, a signed-in player gets the achievements at once, and anyone else
// goes through the sign-in first. A runtime without game services is treated as a setup error and
// throws.
void ScreenManager::OnShowAchievements()
{
    if (IsOffline) {
        ShowOfflineMsg();
        return;
    }
    ink::GameServices* services = runtime().services().gameServices;
    if (!services) throw ink::EmptyReference("the runtime has no game services");
    if (services->IsSignedIn()) {
        services->ShowAchievements();
        return;
    }
    // The screen opens once the platform answers, whether the sign-in worked or not.
    ink::Ref<ScreenManager> self = this;
    // The answer can come after this controller has gone, so the reference is tested before use
    // and the services are fetched afresh. The icons are refreshed last, when the sign-in state is
    // known.
    services->SignIn([self](bool) {
        if (!self) return;
        if (ink::GameServices* s = self->runtime().services().gameServices) s->ShowAchievements();
        self->RefreshGameServicesIcons();
    });
}

// The achievement is reported on each call while the total is exactly 60; the label then reads
// "60/60". The name is passed through LabelText with the kNameChars limit before it is shown, and
// an empty result becomes "GUEST".
void ScreenManager::ShowProfileStats()
{
    auto& prefs = Prefs();
    const int total = prefs.GetInt(PrefKeys::TotalStars);
    if (total == 60 && GM && GM->AchM)
        GM->AchM->ReportAchievement(GPGSIds::achievement_all_star_tattoo_artist);
    if (TotalStars) TotalStars->text = std::to_string(total) + "/60";
    const std::string name = LabelText(prefs.GetString(PrefKeys::MyName), FacebookManager::kNameChars);
    if (PlayerName) PlayerName->text = name.empty() ? "GUEST" : name;
}

}  // namespace game

namespace game {

void ScreenManager::RegisterOnlineValues()
{
    using Answer = std::optional<std::string>;
    ink::NamedValues& values = runtime().queries();
    auto shown = [](const ink::SceneObject* o) { return o && o->activeInHierarchy(); };
    auto shownOrHidden = [shown](const ink::SceneObject* o) -> Answer {
        return std::string(shown(o) ? "shown" : "hidden");
    };
    values.Register("login", *this,
                    [this, shownOrHidden](const std::string&) { return shownOrHidden(LoginScreen.get()); });
    values.Register("rate-prompt", *this,
                    [this, shownOrHidden](const std::string&) { return shownOrHidden(RateMyApp.get()); });
    values.Register("leaderboard-notice", *this, [this, shown](const std::string&) -> Answer {
        if (!shown(LoadNotification.get()) || !LoadText) return std::nullopt;
        return LoadText->text;
    });
    values.Register("save-notice", *this, [this, shown](const std::string&) -> Answer {
        if (!shown(SaveNotification.get()) || !SaveText) return std::nullopt;
        return SaveText->text;
    });
    // The shown rows, top to bottom: "1 Marisol 60 | 2 Kenji 57".
    values.Register("leaderboard", *this, [this, shown](const std::string&) -> Answer {
        std::string rows;
        for (const auto& rank : Ranks) {
            if (!rank || !shown(&rank->gameObject())) continue;
            if (!rows.empty()) rows += " | ";
            rows += rank->CurrentRank->text + " " + rank->ProfileName->text + " " + rank->StarsText->text;
        }
        if (rows.empty()) return std::nullopt;
        return rows;
    });
    values.Register("profile", *this, [this](const std::string&) -> Answer {
        if (!PlayerName || !TotalStars) return std::nullopt;
        return PlayerName->text + " " + TotalStars->text;
    });
    values.Register("offline", *this, [this](const std::string&) -> Answer {
        return std::string(IsOffline ? "true" : "false");
    });
    // The picture beside each shown colouring, in slot order: "player" (the player's own), "unknown"
    // (it could not be had) or "none" yet ("player, unknown").
    values.Register("other-pictures", *this, [this](const std::string&) -> Answer {
        if (!GM) return std::nullopt;
        std::string out;
        for (std::size_t i = 0; i < GM->OtherPlayersTattoo.size() && i < GM->OtherPlayersDP.size(); ++i) {
            const ink::Transform* slot = GM->OtherPlayersTattoo[i].get();
            const ink::Image* picture = GM->OtherPlayersDP[i].get();
            if (!slot || !slot->gameObject().activeSelf() || !picture) continue;
            const auto& texture = picture->sprite.texture;
            const bool unknown = texture && texture == GM->Unknownpic.texture;
            const bool none = !texture || (GM->DBManager && texture == GM->DBManager->DefaultImage.texture);
            out += std::string(out.empty() ? "" : ", ") + (unknown ? "unknown" : none ? "none" : "player");
        }
        if (out.empty()) return std::nullopt;
        return out;
    });
    values.Register("other-colourings", *this, [this](const std::string&) -> Answer {
        int count = 0;
        if (GM)
            for (const auto& slot : GM->OtherPlayersTattoo)
                if (slot && slot->gameObject().activeSelf()) ++count;
        return std::to_string(count);
    });
}

}  // namespace game
