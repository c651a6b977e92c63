#pragma once
// The platform game services: sign-in state, the player's name, leaderboard scores and achievements.
// Completion callbacks run on the main thread, through the dispatcher, never inside the call.
//
// LocalGameServices keeps everything on the device in its own SQLite file (gameservices.db in the
// user data folder; tables `scores` and `achievements`, see README). A score or achievement needs a
// signed-in player, as on a phone: otherwise the report fails (callback with false) and nothing is
// kept. Only the best score per leaderboard is kept.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/StoreStatus.h"

namespace ink {

class Dispatcher;
class Clock;

using DoneCallback = std::function<void(bool success)>;

struct AchievementRecord
{
    std::string id;
    std::string unlockedAt;  // UTC, "YYYY-MM-DD HH:MM:SS"
};

// An achievement as the platform lists it for a game: its id and the name players read.
struct AchievementInfo
{
    std::string id;
    std::string name;
};

// What an achievements screen shows; engine/platform/AchievementsOverlay.h draws it.
struct AchievementsPanel
{
    bool signedIn = false;
    std::string userName;
    std::vector<AchievementRecord> unlocked;    // in the order they were unlocked
    std::vector<AchievementInfo> achievements;  // every achievement the game has, in its order
};

// A leaderboard as the platform lists it for a game.
struct LeaderboardInfo
{
    std::string id;
    std::string name;
};

// What a leaderboard screen shows of the player; engine/platform/LeaderboardOverlay.h draws it.
struct LeaderboardPanel
{
    bool signedIn = false;
    std::string userName;
    std::string leaderboardId;
    std::string name;                  // the game's name for it, or its id when the game lists none
    std::optional<std::int64_t> best;  // the best score reported, if any
    std::string reportedAt;            // UTC, "YYYY-MM-DD HH:MM:SS", when `best` was reported
};

class GameServices
{
  public:
    virtual ~GameServices() = default;
    virtual bool IsSignedIn() const = 0;
    virtual std::string UserName() const = 0;  // empty when not signed in
    virtual void SignIn(DoneCallback done) = 0;
    virtual void ReportScore(const std::string& leaderboardId, std::int64_t score,
                             DoneCallback done = {}) = 0;
    virtual void UnlockAchievement(const std::string& achievementId, DoneCallback done = {}) = 0;
    // Opens the screen of one leaderboard.
    virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
    // Opens the achievements screen.
    virtual void ShowAchievements() = 0;
};

class LocalGameServices : public GameServices
{
  public:
    static constexpr const char* kFileName = "gameservices.db";
    struct Settings
    {
        bool signedIn = false;       // already signed in at start
        bool signInSucceeds = true;  // what SignIn answers
        std::string userName = "Player";
        // What a platform's console would list for the game: the achievements and their names.
        std::vector<AchievementInfo> achievements = {};
        std::vector<LeaderboardInfo> leaderboards = {};
    };
    using PanelHook = std::function<void(const AchievementsPanel&)>;
    using LeaderboardHook = std::function<void(const LeaderboardPanel&)>;

    LocalGameServices(const std::filesystem::path& file, Dispatcher& dispatcher, const Clock& clock,
                      Settings settings);
    LocalGameServices(const std::filesystem::path& file, Dispatcher& dispatcher, const Clock& clock)
        : LocalGameServices(file, dispatcher, clock, Settings{})
    {
    }
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder)
    {
        return dataFolder / kFileName;
    }
    const StoreStatus& status() const { return db_.status(); }

    bool IsSignedIn() const override { return signedIn_; }
    std::string UserName() const override { return signedIn_ ? settings_.userName : std::string(); }
    void SignIn(DoneCallback done) override;
    void ReportScore(const std::string& leaderboardId, std::int64_t score, DoneCallback done = {}) override;
    void UnlockAchievement(const std::string& achievementId, DoneCallback done = {}) override;
    // Builds the panel and hands it to the hook (DesktopServices draws it as an overlay); also kept
    // in lastPanel().
    void ShowAchievements() override;

    void SetPanelHook(PanelHook hook) { panelHook_ = std::move(hook); }
    const std::optional<AchievementsPanel>& lastPanel() const { return lastPanel_; }
    // The same for a leaderboard: the player's best score on it and when it was reported.
    void ShowLeaderboard(const std::string& leaderboardId) override;
    void SetLeaderboardHook(LeaderboardHook hook) { leaderboardHook_ = std::move(hook); }
    const std::optional<LeaderboardPanel>& lastLeaderboardPanel() const { return lastLeaderboardPanel_; }
    void SetSignInSucceeds(bool succeeds) { settings_.signInSucceeds = succeeds; }
    void SignOut() { signedIn_ = false; }

    std::optional<std::int64_t> BestScore(const std::string& leaderboardId) const;
    std::vector<AchievementRecord> Achievements() const;

  private:
    void Answer(DoneCallback done, bool success);

    SqliteDatabase db_;
    Dispatcher& dispatcher_;
    const Clock& clock_;
    Settings settings_;
    bool signedIn_;
    PanelHook panelHook_;
    std::optional<AchievementsPanel> lastPanel_;
    LeaderboardHook leaderboardHook_;
    std::optional<LeaderboardPanel> lastLeaderboardPanel_;
    mutable SqliteStatement best_, list_;
    SqliteStatement report_, unlock_;
};

}  // namespace ink
