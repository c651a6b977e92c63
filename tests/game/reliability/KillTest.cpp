// Kill at any moment: the long session is killed with SIGKILL at random moments and in the middle of
// random commits, and started again on the same data folder each time. After every kill and every
// restart the folder's databases pass integrity_check, the preference store holds exactly what the
// run's trace says was committed (a commit the kill caught half-way is there whole or not at all),
// the analytics lines are whole, and the restarted game opens on the screen the stored intents say.
//
// The game traces every commit of its store (--store-trace) into a pipe the test reads as it comes,
// so "committed before the kill" is what the trace says, and a commit can be targeted: the kill is
// sent the moment its block arrives, which lands inside or just after its transaction.
//
// Settings (environment): INK_KILL_SECONDS per chain (default 30, the first whole run included; at
// least INK_KILL_MIN_KILLS, 2, kills each), INK_KILL_CHAINS (2: chains run side by side, each in its own
// folder), INK_KILL_SEED (random by default; printed, so a failure can be run again), INK_GAME (the binary; a
// release build makes many more kills in the same time). scripts/kill.sh runs it long.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

#include "tests/game/reliability/GameProcess.h"

using namespace gametest;
namespace fs = std::filesystem;
using Prefs = std::map<std::string, ink::StoredValue>;

namespace {

double EnvNumber(const char* name, double fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? std::atof(v) : fallback;
}

std::vector<std::string> Headless(const fs::path& data, const fs::path& script)
{
    // A small window: what is drawn does not change what is stored, and the session plays the same
    // at any size (tests/scenarios/long/session.input).
    return {"--headless",  "--size",     "180x320",     "--offline", "--clock",
            kSessionClock, "--data-dir", data.string(), "--input",   script.string()};
}

std::string Text(const Prefs& prefs, const std::string& key)
{
    auto it = prefs.find(key);
    return it == prefs.end() ? std::string() : ink::StoredValueText(it->second);
}

// The screen a start opens on, from what the store holds. ScreenManager::Start reads the same keys:
// keep the two in step. (The tutorial is not in this build: without an intent every start opens
// the title, the login overlay over it for a first start.)
std::optional<std::string> StartScreen(const Prefs& prefs)
{
    if (!Text(prefs, "TattooReset").empty() || !Text(prefs, "GetNextLevel").empty())
        return std::nullopt;  // the session does not replay a design or go on to the next client yet
    // Both intents stored: the client list opens, then the freestyle categories over it. A
    // freestyle reset's intent reopens its category a moment later, from the categories.
    if (Text(prefs, "LoadFreestyle") == "True") return "FreestyleCategoryScreen";
    if (Text(prefs, "LoadClient") == "True") return "ClienteleScreen";
    return "TitleScreen";
}

std::string Shown(const Prefs& prefs, const std::string& key)
{
    auto it = prefs.find(key);
    return it == prefs.end() ? "absent" : "\"" + ink::StoredValueText(it->second) + "\"";
}

// The keys where two states differ, with both values.
std::string Difference(const Prefs& stored, const Prefs& committed)
{
    std::string text;
    std::set<std::string> keys;
    for (const auto& [k, v] : stored) keys.insert(k);
    for (const auto& [k, v] : committed) keys.insert(k);
    for (const auto& k : keys) {
        auto a = stored.find(k), b = committed.find(k);
        const bool same = a != stored.end() && b != committed.end()
                              ? a->second == b->second
                              : (a == stored.end()) == (b == committed.end());
        if (!same) text += "\n  " + k + ": stored " + Shown(stored, k) + ", committed " + Shown(committed, k);
    }
    return text;
}

struct Tally
{
    int kills = 0, atMoments = 0, inCommits = 0, restarts = 0, ranToTheEnd = 0;
    int caughtLanded = 0, caughtLost = 0;  // commits in flight at a kill: found whole / not at all
    long keysChecked = 0;
    int integrityChecks = 0;
    std::vector<std::string> failures;

    void Add(const Tally& o)
    {
        kills += o.kills, atMoments += o.atMoments, inCommits += o.inCommits, restarts += o.restarts;
        ranToTheEnd += o.ranToTheEnd, caughtLanded += o.caughtLanded, caughtLost += o.caughtLost;
        keysChecked += o.keysChecked, integrityChecks += o.integrityChecks;
        failures.insert(failures.end(), o.failures.begin(), o.failures.end());
    }
};

// One data folder, killed and restarted again and again.
class Chain
{
  public:
    Chain(fs::path root, std::uint64_t seed) : root_(std::move(root)), random_(seed)
    {
        fs::remove_all(root_);
        fs::create_directories(data());
    }

    void Play(double seconds, int minKills)
    {
        const auto start = std::chrono::steady_clock::now();
        auto elapsed = [&] {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        // The whole session once, on the empty folder: how long it runs and how many commits it makes.
        GameOutcome whole = RunGame({Headless(data(), SessionScript())});
        if (whole.exitCode != 0)
            return Fail("the session itself fails (exit " + std::to_string(whole.exitCode) + ")", whole);
        Settle(whole, "the whole session");
        // The moments are drawn over the shortest whole run seen: a later run may well be faster.
        double length = whole.seconds;
        const int commits = std::max(whole.commitsBegun, 1);
        for (int round = 1; tally_.failures.empty() && (elapsed() < seconds || tally_.kills < minKills) &&
                            elapsed() < 4 * seconds + 10 * length;
             ++round) {
            GameRun run{Headless(data(), SessionScript())};
            const bool atMoment = round % 2 == 1;
            if (atMoment)
                run.killAfterSeconds = std::uniform_real_distribution<double>(0.05, length)(random_);
            else {
                run.killAtCommit = std::uniform_int_distribution<int>(1, commits)(random_);
                // At once (inside the transaction, mostly) or up to two milliseconds on (after it).
                if (std::bernoulli_distribution(0.5)(random_))
                    run.killDelaySeconds = std::uniform_real_distribution<double>(0, 0.002)(random_);
            }
            const std::string what = atMoment ? "a kill " + std::to_string(run.killAfterSeconds) + " s in"
                                              : "a kill at commit " + std::to_string(run.killAtCommit);
            GameOutcome killed = RunGame(run);
            if (!killed.killed) {
                // It ended before the kill came: a faster run than the first.
                ++tally_.ranToTheEnd;
                if (killed.exitCode != 0) return Fail(what + ": the session failed before the kill", killed);
                length = std::min(length, killed.seconds);
            } else {
                ++tally_.kills;
                ++(atMoment ? tally_.atMoments : tally_.inCommits);
            }
            if (!Settle(killed, what)) return;
            Restart(what);
        }
    }

    const Tally& tally() const { return tally_; }
    std::string log;

  private:
    fs::path data() const { return root_ / "data"; }

    void Fail(const std::string& why, const GameOutcome& run)
    {
        tally_.failures.push_back(root_.filename().string() + ": " + why +
                                  "\n--- its output (last 3000 bytes):\n" +
                                  run.output.substr(run.output.size() > 3000 ? run.output.size() - 3000 : 0));
    }

    // The game started again on the folder as the kill left it: it must open on the screen the
    // stored intents say and end normally.
    void Restart(const std::string& after)
    {
        const auto screen = StartScreen(expected_);
        if (!screen) return Fail(after + ": the store holds an intent this test cannot predict yet", {});
        const fs::path script = root_ / "restart.input";
        std::ofstream(script) << "at 0 expect screen " << *screen << "\nat 0.3 quit\n";
        GameOutcome restart = RunGame({Headless(data(), script)});
        if (restart.exitCode != 0)
            return Fail("the restart after " + after + " did not open on " + *screen +
                            " and end normally (exit " + std::to_string(restart.exitCode) + ")",
                        restart);
        ++tally_.restarts;
        Settle(restart, "the restart after " + after);
    }

    // Folds what the run committed into the expected state and checks the folder against it.
    bool Settle(const GameOutcome& run, const std::string& what)
    {
        std::vector<ink::TracedCommit> blocks;
        try {
            blocks = ink::ParsePreferenceTrace(run.trace);
        } catch (const ink::PreferenceTraceError& e) {
            Fail(what + ": " + e.what(), run);
            return false;
        }
        std::optional<ink::StoreCommit> inFlight;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const ink::TracedCommit& b = blocks[i];
            if (b.outcome == ink::TracedCommit::Outcome::Committed) ApplyCommit(expected_, b.commit);
            if (b.outcome != ink::TracedCommit::Outcome::InFlight) continue;
            if (i + 1 != blocks.size() || !run.killed) {
                Fail(what + ": commit " + std::to_string(b.commit.number) + " has no end", run);
                return false;
            }
            inFlight = b.commit;
        }
        const FolderCheck check = CheckDataFolder(data(), root_ / "scratch");
        tally_.integrityChecks += 1;
        for (const auto& problem : check.problems) Fail(what + ": " + problem, run);
        if (!check.problems.empty()) return false;
        if (check.prefs != expected_) {
            Prefs withIt = expected_;
            if (inFlight) ApplyCommit(withIt, *inFlight);
            if (!inFlight || check.prefs != withIt) {
                Fail(what + ": the store does not hold what was committed" +
                         Difference(check.prefs, expected_) +
                         (inFlight
                              ? "\n  (nor all of the commit in flight, " + std::to_string(inFlight->number) +
                                    Difference(check.prefs, withIt) + ")"
                              : std::string()),
                     run);
                return false;
            }
            expected_ = std::move(withIt);
            ++tally_.caughtLanded;
        } else if (inFlight) {
            ++tally_.caughtLost;
        }
        tally_.keysChecked += static_cast<long>(expected_.size());
        return true;
    }

    fs::path root_;
    std::mt19937_64 random_;
    Prefs expected_;  // what the traces say the store holds
    Tally tally_;
};

}  // namespace

TEST(KillAtAnyMoment, TheSessionKilledAnywhereRestartsWithEveryCommitWhole)
{
    ASSERT_TRUE(fs::exists(GameBinary())) << "build the game first: " << GameBinary();
    ASSERT_TRUE(fs::exists(SessionScript())) << SessionScript();
    const double seconds = EnvNumber("INK_KILL_SECONDS", 30);
    const int minKills = static_cast<int>(EnvNumber("INK_KILL_MIN_KILLS", 2));
    const int chains = std::max(1, static_cast<int>(EnvNumber("INK_KILL_CHAINS", 2)));
    std::uint64_t seed = static_cast<std::uint64_t>(EnvNumber("INK_KILL_SEED", 0));
    if (seed == 0) seed = std::random_device{}();
    const auto start = std::chrono::steady_clock::now();

    std::vector<std::unique_ptr<Chain>> played;
    std::vector<std::thread> threads;
    const fs::path root = fs::temp_directory_path() / ("ink-kill-" + std::to_string(::getpid()));
    for (int c = 0; c < chains; ++c) {
        played.push_back(std::make_unique<Chain>(root / ("chain" + std::to_string(c)), seed + c));
        threads.emplace_back([&, c] { played[c]->Play(seconds, minKills); });
    }
    for (auto& t : threads) t.join();
    Tally total;
    for (const auto& chain : played) total.Add(chain->tally());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf(
        "kill test (seed %llu, %d chains, %.1f s): %d kills survived (%d at random moments, %d during a "
        "commit); %d commits caught in flight were found whole, %d not at all; %d restarts opened on "
        "the screen their intents said; %ld stored keys checked against the traces; %d folder checks "
        "(integrity_check ok); %d runs ended before their kill\n",
        static_cast<unsigned long long>(seed), chains, took, total.kills, total.atMoments, total.inCommits,
        total.caughtLanded, total.caughtLost, total.restarts, total.keysChecked, total.integrityChecks,
        total.ranToTheEnd);
    for (const auto& f : total.failures) ADD_FAILURE() << f;
    EXPECT_GE(total.kills, minKills * chains);
    if (total.failures.empty()) fs::remove_all(root);
}
