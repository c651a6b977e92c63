/*
 * Keeps scores and achievements in SQLite through four statements prepared once and reused by the
 * calls. A write needs a signed-in player, binds its values, runs, and answers through the
 * dispatcher. An SqliteError in these calls is logged and becomes a false answer or a missing
 * result. The Show methods build a snapshot panel, keep it, then pass it to the hook if one is
 * set.
 */
#include "engine/platform/GameServices.h"

#include "engine/core/Dispatcher.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"

namespace ink {
namespace {

// The primary keys carry the rules of the writes: kReport's ON CONFLICT and kUnlock's OR IGNORE
// both depend on them.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS scores ("
    " leaderboard TEXT PRIMARY KEY NOT NULL,"
    " best INTEGER NOT NULL,"
    " reported_at TEXT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS achievements ("
    " id TEXT PRIMARY KEY NOT NULL,"
    " unlocked_at TEXT NOT NULL)";

// Every statement the store runs; the damage check prepares each one on the opened file.
constexpr const char* kBest = "SELECT best, reported_at FROM scores WHERE leaderboard = ?1";
// Rows are only ever added here, so rowid order is the order of unlocking.
constexpr const char* kList = "SELECT id, unlocked_at FROM achievements ORDER BY rowid";
// With 500 stored, a report of 400 or another 500 changes nothing, so the earlier time stays; 600
// replaces both score and time.
constexpr const char* kReport =
    "INSERT INTO scores (leaderboard, best, reported_at) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (leaderboard) DO UPDATE SET best = excluded.best, "
    "reported_at = excluded.reported_at WHERE excluded.best > scores.best";
// A repeated unlock is ignored and keeps the first time.
constexpr const char* kUnlock = "INSERT OR IGNORE INTO achievements (id, unlocked_at) VALUES (?1, ?2)";

}  // namespace

// Members initialise in the header's order: db_ must stay declared before the statements prepared
// on it, and settings_ before signedIn_, which reads it.
LocalGameServices::LocalGameServices(const std::filesystem::path& file, Dispatcher& dispatcher,
                                     const Clock& clock, Settings settings)
    : db_(file, kSchema, "game services store", {kBest, kList, kReport, kUnlock}),
      dispatcher_(dispatcher),
      clock_(clock),
      settings_(std::move(settings)),
      signedIn_(settings_.signedIn),
      best_(db_.Prepare(kBest)),
      list_(db_.Prepare(kList)),
      report_(db_.Prepare(kReport)),
      unlock_(db_.Prepare(kUnlock))
{
}

void LocalGameServices::Answer(DoneCallback done, bool success)
{
    // The action captures only the callback and the result, not this object.
    if (done) dispatcher_.Post([done = std::move(done), success] { done(success); });
}

void LocalGameServices::SignIn(DoneCallback done)
{
    // signInSucceeds matters only when signed out; a player already signed in is answered true
    // whatever it says.
    if (!signedIn_ && settings_.signInSucceeds) signedIn_ = true;
    Answer(std::move(done), signedIn_);
}

void LocalGameServices::ReportScore(const std::string& leaderboardId, std::int64_t score, DoneCallback done)
{
    if (!signedIn_) {
        Answer(std::move(done), false);
        return;
    }
    // Stays true for a score below the best: ok means the statement ran, not that the row changed.
    bool ok = true;
    try {
        report_.Bind(1, leaderboardId).Bind(2, score).Bind(3, clock_.Now().ToUtc().ToString());
        report_.Run();
    } catch (const SqliteError& e) {
        report_.Reset();
        Log::Error("game services: cannot keep the score for " + leaderboardId + ": " + e.what());
        ok = false;
    }
    Answer(std::move(done), ok);
}

void LocalGameServices::UnlockAchievement(const std::string& achievementId, DoneCallback done)
{
    if (!signedIn_) {
        Answer(std::move(done), false);
        return;
    }
    bool ok = true;
    try {
        unlock_.Bind(1, achievementId).Bind(2, clock_.Now().ToUtc().ToString());
        unlock_.Run();
    } catch (const SqliteError& e) {
        unlock_.Reset();
        Log::Error("game services: cannot keep achievement " + achievementId + ": " + e.what());
        ok = false;
    }
    Answer(std::move(done), ok);
}

std::optional<std::int64_t> LocalGameServices::BestScore(const std::string& leaderboardId) const
{
    std::optional<std::int64_t> best;
    try {
        best_.Bind(1, leaderboardId);
        if (best_.Step()) best = best_.ColumnInt(0);
    } catch (const SqliteError& e) {
        Log::Error("game services: cannot read the score for " + leaderboardId + ": " + e.what());
    }
    // Outside the try, so it runs after a row, no row or an error; ShowLeaderboard binds this same
    // statement.
    best_.Reset();
    return best;
}

std::vector<AchievementRecord> LocalGameServices::Achievements() const
{
    // After an error midway, the records read so far are still returned.
    std::vector<AchievementRecord> records;
    try {
        while (list_.Step()) records.push_back({list_.ColumnText(0), list_.ColumnText(1)});
    } catch (const SqliteError& e) {
        Log::Error(std::string("game services: cannot read achievements: ") + e.what());
    }
    list_.Reset();
    return records;
}

void LocalGameServices::ShowLeaderboard(const std::string& leaderboardId)
{
    LeaderboardPanel panel;
    panel.signedIn = signedIn_;
    panel.userName = UserName();
    panel.leaderboardId = leaderboardId;
    // The id stands in when the game lists no such leaderboard or lists it with an empty name.
    panel.name = leaderboardId;
    for (const LeaderboardInfo& info : settings_.leaderboards)
        if (info.id == leaderboardId && !info.name.empty()) panel.name = info.name;
    // Signed out, the panel has no best score even if the file holds one.
    if (signedIn_) {
        try {
            best_.Bind(1, leaderboardId);
            if (best_.Step()) {
                panel.best = best_.ColumnInt(0);
                panel.reportedAt = best_.ColumnText(1);
            }
        } catch (const SqliteError& e) {
            Log::Error("game services: cannot read the score for " + leaderboardId + ": " + e.what());
        }
        best_.Reset();
    }
    // Stored before the hook runs, so a hook that reads lastLeaderboardPanel() sees this panel.
    lastLeaderboardPanel_ = panel;
    if (leaderboardHook_) leaderboardHook_(panel);
}

void LocalGameServices::ShowAchievements()
{
    AchievementsPanel panel;
    panel.signedIn = signedIn_;
    panel.userName = UserName();
    panel.unlocked = Achievements();
    panel.achievements = settings_.achievements;
    lastPanel_ = panel;
    if (panelHook_) panelHook_(panel);
}

}  // namespace ink
