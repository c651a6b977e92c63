// Hearts: five at most, one back each hour counted from a stored refill mark, one more for a
// watched rewarded video. The mark is stored as the decimal text of the 64-bit binary date-time.
#include <algorithm>
#include <cstdio>

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/AdsManager.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

namespace {

const std::string kRefillMarkKey = PrefKeys::LastRefillTime;
constexpr std::int64_t kRefillPeriodTicks =
    std::int64_t(GameManager::kRefillPeriodSeconds) * ink::DateTime::kTicksPerSecond;

// "59:59": whole minutes and seconds of what is left of the hour ("60:00" at its start).
std::string CountdownText(ink::Ticks remaining)
{
    const std::int64_t seconds =
        std::max<std::int64_t>(remaining.count() / ink::DateTime::kTicksPerSecond, 0);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60),
                  static_cast<int>(seconds % 60));
    return text;
}

}  // namespace

int GameManager::GetHearts() const
{
    // The store can hold anything a faulty build or a hand edit left there.
    return std::clamp(Prefs().GetInt(Hearts, kMaxHearts), 0, kMaxHearts);
}

void GameManager::DisplayEconomy()
{
    const int hearts = GetHearts();
    EconomyHeartLabel->text = std::to_string(hearts) + (hearts == kMaxHearts ? "/5" : "/5 +");
}

void GameManager::StoreRefillMark(ink::DateTime mark)
{
    TimeSinceLastRefill = mark.ToBinary();
    Prefs().SetString(kRefillMarkKey, mark.ToBinaryText());
}

void GameManager::RestartCountdown(ink::DateTime mark)
{
    StoreRefillMark(mark);
    RefillTimerObject->SetActive(true);
    refilledHeart_ = false;
}

void GameManager::UseHeart()
{
    const int hearts = GetHearts();
    if (hearts == 0) {
        // Callers refuse the action first; a heart count never goes below zero.
        ink::Log::Error("UseHeart with no hearts left: nothing spent");
        return;
    }
    // The count and the refill mark belong together: a kill between them must not leave a
    // countdown for hearts that were never spent, or a spent heart without its countdown.
    ink::PreferenceStore::Batch batch(Prefs());
    if (hearts == kMaxHearts) RestartCountdown(Now());
    Prefs().SetInt(Hearts, hearts - 1);
    DisplayEconomy();
}

void GameManager::RefillHeart()
{
    const int hearts = GetHearts();
    if (hearts == kMaxHearts) return;
    Prefs().SetInt(Hearts, hearts + 1);
    DisplayEconomy();
}

void GameManager::RefillHeart(bool overrideCD)
{
    // A heart granted for an hour and the mark moved past that hour are one change: with the old
    // mark kept, a restart would grant the same hour again.
    ink::PreferenceStore::Batch batch(Prefs());
    RefillHeart();
    DisplayEconomy();
    if (overrideCD) return;
    if (GetHearts() == kMaxHearts) {
        RefillInLabel->text.clear();
        RefillTimerObject->SetActive(false);
        return;
    }
    RestartCountdown(Now());
}

void GameManager::GetHeartSystemReady()
{
    auto& prefs = Prefs();
    ink::PreferenceStore::Batch batch(prefs);  // the hearts granted and the mark moved on, together
    const int stored = prefs.GetInt(Hearts, kMaxHearts);
    const int hearts = GetHearts();
    if (stored != hearts) {
        ink::Log::Error("stored hearts " + std::to_string(stored) + " outside 0..5: kept as " +
                        std::to_string(hearts));
        prefs.SetInt(Hearts, hearts);
    }
    if (hearts == kMaxHearts) {
        RefillInLabel->text.clear();
        RefillTimerObject->SetActive(false);
        return;
    }

    const ink::DateTime now = Now();
    ink::DateTime mark = now;
    if (prefs.HasKey(kRefillMarkKey)) {
        const std::string text = prefs.GetString(kRefillMarkKey);
        const auto parsed = ink::DateTime::ParseBinaryText(text);
        if (!parsed)
            ink::Log::Error("refill mark '" + ink::LogExcerpt(text) +
                            "' is not a date-time: counting from now");
        else if (*parsed > now)
            ink::Log::Error("refill mark '" + ink::LogExcerpt(text) +
                            "' lies in the future: counting from now");
        else
            mark = *parsed;
    }
    const std::int64_t hoursSinceMark = (now - mark).count() / kRefillPeriodTicks;
    // Grant no more than fills the hearts: a mark from long ago must not loop for every hour since.
    const std::int64_t grants = std::min<std::int64_t>(hoursSinceMark, kMaxHearts - hearts);
    for (std::int64_t i = 0; i < grants; ++i) {
        RefillInLabel->text.clear();
        RefillHeart(true);
        RefillTimerObject->SetActive(false);
    }
    if (GetHearts() == kMaxHearts) return;
    // Not full, so every hour since the mark was granted; the part of the current hour carries over.
    StoreRefillMark(mark + ink::Ticks(hoursSinceMark * kRefillPeriodTicks));
    RefillTimerObject->SetActive(true);
}

void GameManager::UpdateRefillAmount()
{
    if (GetHearts() == kMaxHearts) {
        RefillInLabel->text.clear();
        RefillTimerObject->SetActive(false);
        return;
    }
    const ink::DateTime now = Now();
    auto mark = ink::DateTime::FromBinary(TimeSinceLastRefill);
    if (!mark || *mark > now) {
        // The clock went back while the game ran (or no mark was ever set): count from now.
        RestartCountdown(now);
        mark = now;
    }
    const ink::Ticks elapsed = now - *mark;
    if (elapsed.count() < kRefillPeriodTicks) {
        const std::string text = CountdownText(ink::Ticks(kRefillPeriodTicks) - elapsed);
        if (RefillInLabel->text != text) RefillInLabel->text = text;
        return;
    }
    if (refilledHeart_) return;
    refilledHeart_ = true;
    ink::PreferenceStore::Batch batch(Prefs());  // the heart and the mark moved past its hour
    RefillHeart();
    if (GetHearts() == kMaxHearts) {
        RefillInLabel->text.clear();
        RefillTimerObject->SetActive(false);
        return;
    }
    // The hour just granted is behind the mark now, so a restart does not grant it again; the
    // countdown goes on to the next hour.
    RestartCountdown(*mark + ink::Ticks(kRefillPeriodTicks));
}

void GameManager::WatchVideoAdToReplyHeart()
{
    if (GetHearts() == kMaxHearts) {
        ShowToastMessage("You have maximum tickets!");
        return;
    }
    if (AdsManager::instance && AdsManager::instance->rewardVideoReady()) {
        confirmDialog->SetActive(true);
        return;
    }
    ShowToastMessage("Video Ad isn't ready.");
}

void GameManager::YesWatchVideo()
{
    confirmDialog->SetActive(false);
    AdsManager* ads = AdsManager::instance.get();
    if (!ads || !ads->rewardVideoReady()) {
        // It was ready when the dialog opened; say why nothing plays.
        ShowToastMessage("Video Ad isn't ready.");
        return;
    }
    ads->ShowRewardVideo([](bool completed, int /*amount*/) {
        // Whichever controller is live when the video ends gets the heart: a reload may have
        // replaced the one that asked. The hearts themselves are in the store.
        if (completed && GameManager::instance) GameManager::instance->RefillHeart();
    });
}

void GameManager::CloseWatchVideo()
{
    confirmDialog->SetActive(false);
}

void GameManager::RegisterHeartValues()
{
    // For input scripts: "hearts" is the counter as shown, "refill" the countdown (absent while
    // the timer is hidden).
    auto& values = runtime().queries();
    values.Register("hearts", *this, [this](const std::string&) -> std::optional<std::string> {
        return EconomyHeartLabel->text;
    });
    values.Register("refill", *this, [this](const std::string&) -> std::optional<std::string> {
        if (!RefillTimerObject->activeSelf()) return std::nullopt;
        return RefillInLabel->text;
    });
}

}  // namespace game
