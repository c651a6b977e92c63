/*
 * Starts the game as a child process, collects its store trace and its output through two pipes
 * until both close, and then judges the data folder it left. RunGame is one loop that reads,
 * counts commits and fires the planned kill; it returns after the child has been reaped, and that
 * is when the folder is ready for CheckDataFolder. That check gathers its problems in a list
 * instead of stopping at the first.
 */
#include "tests/game/reliability/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/platform/Json.h"
#include "engine/platform/PictureAlbum.h"
#include "engine/platform/SqlitePreferenceStore.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TargetRunner.h"

namespace fs = std::filesystem;

namespace gametest {

fs::path GameBinary()
{
    if (const char* game = std::getenv("INK_GAME"); game && *game) return game;
    return fs::path(INK_TEST_BINARY_DIR) / ".." / "app" / "inkparlour";
}

fs::path SessionScript()
{
    return fs::path(inktest::SourceAssetDir()) / ".." / "tests" / "scenarios" / "long" / "session.input";
}

namespace {

// Counts "begin " at the start of a line and passes over the word elsewhere: "begin 1\nx begin
// 2\n" gives 1.
int CountBegins(const std::string& trace)
{
    int n = 0;
    for (std::size_t at = 0; (at = trace.find("begin ", at)) != std::string::npos; at += 6)
        if (at == 0 || trace[at - 1] == '\n') ++n;
    return n;
}

// A file that cannot be opened reads as empty text, so a missing analytics file passes as one with
// no lines.
std::string ReadFile(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

GameOutcome RunGame(const GameRun& run)
{
    std::vector<std::string> args = inktest::TargetCommand({GameBinary().string()});
    args.insert(args.end(), run.args.begin(), run.args.end());
    args.insert(args.end(), {"--store-trace", "/dev/fd/3"});
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    int trace[2], output[2];
    // Close-on-exec keeps the original descriptors out of this game and out of games other threads
    // start meanwhile, where a write end left open would hold back the end of file. The copies
    // dup2 makes do not carry the flag.
    if (pipe2(trace, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("no fork");
    if (child == 0) {
        // Only what is safe between fork and exec: descriptors, then the game.
        dup2(trace[1], 3);
        dup2(output[1], 1);
        dup2(output[1], 2);
        execv(argv[0], argv.data());
        // Reached when execv fails: _exit skips the exit handlers and buffers inherited from the
        // test process, and 127 arrives as the exit code.
        _exit(127);
    }
    // The parent's write ends must go, or read would never return 0 and the loop would not end.
    close(trace[1]);
    close(output[1]);

    GameOutcome outcome;
    auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // Sends the signal once. The loop then goes on to drain what the game wrote before it died,
    // and the child is reaped after that, so its pid still names it here.
    auto kill = [&] {
        if (outcome.killed) return;
        ::kill(child, SIGKILL);
        outcome.killed = true;
        outcome.seconds = elapsed();
    };
    pollfd fds[2] = {{trace[0], POLLIN, 0}, {output[0], POLLIN, 0}};
    std::string* into[2] = {&outcome.trace, &outcome.output};
    int open = 2;
    char buffer[65536];
    double killAt = run.killAfterSeconds > 0 ? run.killAfterSeconds : -1;  // -1: not yet known
    while (open > 0) {
        int wait = -1;
        if (!outcome.killed && killAt >= 0) {
            const double left = killAt - elapsed();
            if (left <= 0) {
                kill();
                continue;
            }
            wait = static_cast<int>(left * 1000);  // under a millisecond: look again at once
        }
        if (poll(fds, 2, wait) < 0) continue;  // interrupted: look again
        for (int i = 0; i < 2; ++i) {
            // A hang-up can come with data still in the pipe, so it leads to a read too; the pipe
            // is closed when read gives nothing more.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                into[i]->append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            close(fds[i].fd);
            fds[i].fd = -1;
            --open;
        }
        // Recounted over the whole trace, as a block's first line may be split between two reads.
        outcome.commitsBegun = CountBegins(outcome.trace);
        // The moment is fixed once, so later commits do not push it back, and a killAfterSeconds
        // already set takes precedence. With the commit seen at 2.0 s and a delay of 0.002 s,
        // killAt is 2.002.
        if (run.killAtCommit > 0 && outcome.commitsBegun >= run.killAtCommit && killAt < 0)
            killAt = elapsed() + run.killDelaySeconds;
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!outcome.killed) {
        outcome.seconds = elapsed();
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return outcome;
}

FolderCheck CheckDataFolder(const fs::path& folder, const fs::path& scratch)
{
    FolderCheck check;
    // The scratch folder is wiped first, so it must not be the data folder or a parent of it.
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
            check.problems.push_back(entry.path().filename().string() + ": a store was set aside as damaged");

    // Each database with its log, never its shared-memory index: SQLite rebuilds that from the log.
    for (const char* name : {ink::SqlitePreferenceStore::kFileName, "gameservices.db"}) {
        const fs::path file = folder / name;
        if (!fs::exists(file)) continue;
        const fs::path copy = scratch / name;
        fs::copy_file(file, copy);
        // Recent commits may be in the log alone, and SQLite finds it by the database's name plus
        // -wal, so the copy keeps that pairing.
        if (fs::exists(file.string() + "-wal")) fs::copy_file(file.string() + "-wal", copy.string() + "-wal");
        if (std::string verdict = ink::IntegrityCheck(copy); verdict != "ok")
            check.problems.push_back(std::string(name) + ": integrity_check says " + verdict);
    }
    if (fs::exists(scratch / ink::SqlitePreferenceStore::kFileName)) {
        ink::SqlitePreferenceStore store(scratch / ink::SqlitePreferenceStore::kFileName);
        if (!store.status().ok())
            check.problems.push_back("prefs.db does not open cleanly: " + store.status().message);
        check.prefs = store.Entries();
    }

    // The gallery opens with every entry's picture whole (opened on a copy: opening clears what a
    // kill left half-done, and the restart must find it as the kill left it).
    if (fs::exists(folder / "gallery")) {
        fs::copy(folder / "gallery", scratch / "gallery", fs::copy_options::recursive);
        ink::PictureAlbum album({.folder = scratch / "gallery"});
        if (!album.openProblem().empty()) check.problems.push_back(album.openProblem());
        for (const ink::AlbumEntry& e : album.Entries())
            if (!album.Load(e.id))
                check.problems.push_back("gallery: " + e.id + " (" + e.label + ") is broken");
    }

    // One whole JSON line an event: a kill never leaves half a line for the next run to append to.
    std::string analytics = ReadFile(folder / "analytics.jsonl");
    std::size_t begin = 0, number = 0;
    while (begin < analytics.size()) {
        std::size_t end = analytics.find('\n', begin);
        ++number;
        if (end == std::string::npos) {
            check.problems.push_back("analytics.jsonl: line " + std::to_string(number) +
                                     " has no line break");
            break;
        }
        try {
            ink::JsonValue line =
                ink::JsonValue::Parse(std::string_view(analytics).substr(begin, end - begin));
            (void)line["event"].AsText();
        } catch (const ink::JsonError& e) {
            check.problems.push_back("analytics.jsonl: line " + std::to_string(number) + ": " + e.what());
        }
        begin = end + 1;
    }
    return check;
}

}  // namespace gametest
