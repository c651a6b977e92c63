#pragma once
// Runs the built game as its own process, headless, with the trace of its store's commits read as
// it comes (a pipe on descriptor 3, --store-trace /dev/fd/3), and kills it with SIGKILL at a chosen
// moment or at a chosen commit. Shared by the kill and replay tests.
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/PreferenceTrace.h"

namespace gametest {

// The game binary: $INK_GAME when set (a release build for long runs), else the one built beside
// the tests.
std::filesystem::path GameBinary();
// The long session script (tests/scenarios/long/session.input).
std::filesystem::path SessionScript();
// The clock every run starts from.
inline constexpr const char* kSessionClock = "2026-01-01T12:00:00Z";

struct GameRun
{
    std::vector<std::string> args;  // after the binary; --store-trace is added
    double killAfterSeconds = 0;    // > 0: SIGKILL once this much time has passed
    int killAtCommit = 0;           // > 0: SIGKILL once the trace shows this commit begin...
    double killDelaySeconds = 0;    // ...and this much longer (before, inside or after its transaction)
};

struct GameOutcome
{
    bool killed = false;  // by us; otherwise it ended by itself
    int exitCode = -1;    // when it ended by itself (-1: by a signal)
    double seconds = 0;   // from the start to its end
    int commitsBegun = 0;
    std::string trace;   // everything it traced
    std::string output;  // its standard output and error
};

GameOutcome RunGame(const GameRun& run);

// The files of a data folder a kill may leave half-written, checked on copies (the originals stay
// as the kill left them, for the restart).
struct FolderCheck
{
    std::vector<std::string> problems;              // empty when sound
    std::map<std::string, ink::StoredValue> prefs;  // what the store holds
};
FolderCheck CheckDataFolder(const std::filesystem::path& folder, const std::filesystem::path& scratch);

}  // namespace gametest
