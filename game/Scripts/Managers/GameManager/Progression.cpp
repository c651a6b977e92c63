// The level ladder, the designs a first 3-star finish unlocks, the animated unlock screen and the
// count toward the rate reminder.
#include <algorithm>

#include "game/RateHandler.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/ScreenManager.h"
#include "game/Scripts/Managers/SoundManager.h"
#include "game/Scripts/Managers/UnlocksManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

namespace {

constexpr const char* kUnlockedTitle = "UNLOCKED";
// The slide of one unlocked design out to the left while the next comes in.
constexpr float kUnlockPictureLeftX = -250;

}  // namespace

void GameManager::OnEndGame()
{
    OnSave();
}

void GameManager::LevelUp()
{
    auto& prefs = Prefs();
    // The count, the level and its unlocks are one change: a kill in between loses none of them.
    ink::PreferenceStore::Batch batch(prefs);
    RateHandler::CountProgressStep(prefs);

    // The stored level is read the way the client list reads it: missing or out of the ladder's
    // range, it is the level the list opened (1 at the bottom, the last client at the top).
    const int levels = static_cast<int>(Levels.size());
    const int stored = std::clamp(prefs.GetInt(PrefKeys::CurrentLevel), 1, std::max(1, levels));
    if (CurrentLevelUsed != stored) return;  // an older level replayed

    ++CurrentLevelUsed;
    if (CurrentLevelUsed > levels) return;
    prefs.SetInt(PrefKeys::CurrentLevel, CurrentLevelUsed);
    // The unlocks are stored with the level: leaving the end dialogue at once loses none of them.
    std::vector<std::string> unlocked = UnlockTattoos(CurrentLevelUsed - 2);
    if (!unlocked.empty()) TriggerUnlocks(std::move(unlocked));
}

std::vector<std::string> GameManager::UnlockTattoos(int level)
{
    std::vector<std::string> keys;
    const int n = level >= 0 && level < static_cast<int>(UnlocksNumber.size()) ? UnlocksNumber[level] : 0;
    for (int index = 0; index < n; ++index) {
        std::optional<std::string> key = TriggerUnlocks(index);
        if (!key) break;  // all designs are unlocked already
        keys.push_back(std::move(*key));
    }
    return keys;
}

std::optional<std::string> GameManager::TriggerUnlocks(int /*index*/)
{
    std::optional<std::string> key = UnlockManager->NextLockedTattoo();
    if (!key) return std::nullopt;
    UnlockManager->UnlockTattoo(*key);
    // The badge on the freestyle button only says "new" when something new is there.
    Prefs().SetInt(PrefKeys::NewFSUnlocks, 1);
    return key;
}

void GameManager::TriggerUnlocks(std::vector<std::string> keys)
{
    // Not bound to this scene: the player may have left the end dialogue by then, and the scene
    // running at that moment shows what was unlocked.
    runtime()
        .tweens()
        .DelayedCall(kUnlockScreenDelay,
                     [keys = std::move(keys)] {
                         if (GameManager::instance) GameManager::instance->ShowUnlockScreen(keys);
                     })
        .SetId(kUnlockScreenCall);
}

void GameManager::ShowUnlockScreen(const std::vector<std::string>& keys)
{
    if (keys.empty()) return;
    const float y = UnlocksScreen->transform().localPosition().y;
    UnlocksScreen->transform().SetLocalPosition({kUnlockScreenWaitX, y, 0});
    if (UnlocksCover) UnlocksCover->SetActive(true);
    UnlocksScreen->SetActive(true);
    for (int index = 0; index < static_cast<int>(keys.size()); ++index)
        ink::Guarded("UnlockedTattoo", [&] { SM->UnlockedTattoo(keys[index], index); });
    StopRoutine("AnimatedTheUnlockScreen");
    StartRoutine("AnimatedTheUnlockScreen", AnimatedTheUnlockScreen(static_cast<int>(keys.size())));
}

ink::Routine GameManager::AnimatedTheUnlockScreen(int counts)
{
    ink::Ref<ink::SceneObject> screen = UnlocksScreen;
    ink::Ref<ink::TextLabel> title = UnlockedText;
    ink::Ref<ink::SceneObject> pictures = UnlockedTattooLoc;
    ink::Ref<ink::TextLabel> count = UnlockedCount;
    auto& tweens = runtime().tweens();
    const float y = screen->transform().localPosition().y;

    count->gameObject().SetActive(false);
    tweens.Move(*screen, {kUnlockScreenOvershootX, y, 0}, 0.5f).SetLocal();
    co_await ink::WaitSeconds(0.5f);
    tweens.Move(*screen, {kUnlockScreenRestX, y, 0}, 0.2f).SetLocal();
    co_await ink::WaitSeconds(0.2f);

    title->text.clear();
    for (const char c : std::string(kUnlockedTitle)) {
        title->text += c;
        co_await ink::WaitSeconds(2 * runtime().time().deltaTime);
    }

    pictures->transform().SetLocalScale({0, 0, 1});
    pictures->SetActive(true);
    count->gameObject().SetActive(true);
    tweens.Scale(*pictures, {1, 1, 1}, 1.0f);
    count->text = std::string("Tattoos  x").substr(0, 11) + std::to_string(counts);
    --counts;
    co_await ink::WaitSeconds(1.0f);

    for (int i = 0; i < counts; ++i) {
        const auto& holder = SM->TattooUnlockHolder;
        if (i + 1 < static_cast<int>(holder.size()) && holder[i] && holder[i + 1]) {
            ink::SceneObject& leaving = holder[i]->gameObject();
            ink::SceneObject& coming = holder[i + 1]->gameObject();
            tweens.Move(leaving, {kUnlockPictureLeftX, leaving.transform().localPosition().y, 0}, 0.5f)
                .SetLocal();
            // The design shown fades as it slides out: nothing of it stays at the card's edge (it
            // stays one of the designs this screen presents).
            ink::Ref<ink::VectorImage> gone = holder[i];
            const ink::Color shown = gone->color();
            tweens
                .Value(1.0f, 0.0f, 0.4f,
                       [gone, shown](float a) {
                           if (gone) gone->SetColor({shown.r, shown.g, shown.b, shown.a * a});
                       })
                .SetTarget(leaving);
            tweens.Move(coming, {0, coming.transform().localPosition().y, 0}, 0.5f).SetLocal();
        } else {
            ink::Log::Info("Done");  // no picture for this unlock: its slide is skipped
        }
        co_await ink::WaitSeconds(1.5f);
    }
}

ink::Routine GameManager::DownloadPlayersDP(ink::Ref<ink::Image> PlayerDP, std::string ID)
{
    // An id of another form never goes into an address: it counts as a failed download.
    const std::string url = DBManager ? DatabaseManager::PictureUrl(DBManager->PictureAddress, ID) : "";
    std::shared_ptr<ink::WebRequest> request = DatabaseManager::RequestPicture(url);
    co_await DatabaseManager::Answered(request);
    if (!PlayerDP) co_return;
    if (!request || request->response().isError || !request->response().image) {
        // Never the picture the slot had: that may be another player's.
        PlayerDP->sprite = Unknownpic;
        co_return;
    }
    PlayerDP->sprite = DatabaseManager::SpriteFromImage(*request->response().image);
    ink::SceneObject* holder = PlayerDP->gameObject().parent();
    if (ink::SceneObject* frame = holder ? holder->parent() : nullptr) frame->SetActive(true);
}

void GameManager::CloseUnlockScreen()
{
    if (SoundM) SoundM->PlayButtonClick();
    StopRoutine("AnimatedTheUnlockScreen");
    UnlocksScreen->SetActive(false);
    if (UnlocksCover) UnlocksCover->SetActive(false);
}

void GameManager::FacebookShare()
{
    if (SoundM) SoundM->PlayButtonClick();
    // The picture the screenshot mode shows, written and handed to the platform's share handler.
    if (SM && !SM->inScreenShotMode() && !SM->IsRoutineRunning("ShareScreenShot"))
        SM->StartRoutine("ShareScreenShot", SM->ShareScreenShot());
}

}  // namespace game
