#pragma once
// A trace of every commit of a preference store, for tests that kill the game at any moment and
// must know afterwards what was durable. One block a commit, written before the commit goes to
// storage, and one line once it is durable:
//
//   begin 7 2                   the commit's number and how many lines follow before its end
//   clear                       every key was deleted first (only when it was)
//   set KEY TYPE VALUE          TYPE int, float or string; a float in its shortest exact form
//   delete KEY
//   end 7 committed             (or "end 7 refused": the storage did not take it)
//
// KEY and a string VALUE are escaped: %XX for '%', for space and for every byte outside the
// printable ASCII range, and "-" stands for the empty text, so each line is one change. Each block is handed
// to the operating system in one write before the commit starts, so a kill leaves the trace ahead of the
// store, never behind it: a block without its "end" was being committed when the game died, and the store
// holds all of it or none of it. A block cut short (the game died while writing the trace) never
// reached the store.
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/PreferenceStore.h"

namespace ink {

class PreferenceTraceError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// Appends the trace of a store's commits to a file (or a pipe: /dev/fd/N).
class PreferenceTraceFile : public StoreObserver
{
  public:
    // Throws PreferenceTraceError when the file cannot be opened for appending.
    explicit PreferenceTraceFile(const std::filesystem::path& file);
    ~PreferenceTraceFile() override;
    PreferenceTraceFile(const PreferenceTraceFile&) = delete;
    PreferenceTraceFile& operator=(const PreferenceTraceFile&) = delete;

    void Writing(const StoreCommit& commit) override;
    void Done(const StoreCommit& commit, bool committed) override;

  private:
    void Put(const std::string& text);
    int fd_ = -1;
    bool failed_ = false;
};

struct TracedCommit
{
    enum class Outcome {
        Committed,
        Refused,
        InFlight,  // no "end": the game died while committing it
    };
    StoreCommit commit;
    Outcome outcome = Outcome::InFlight;
};

// The blocks of a trace in order. A block cut short (fewer lines than its "begin" says, or a
// last line without its line break) is dropped. Throws PreferenceTraceError naming the line for
// anything else that is not a trace.
std::vector<TracedCommit> ParsePreferenceTrace(const std::string& text);

// The text forms used in a trace line.
std::string TraceEscape(const std::string& bytes);
std::string TraceBlock(const StoreCommit& commit);

// `entries` with `commit` applied to them.
void ApplyCommit(std::map<std::string, StoredValue>& entries, const StoreCommit& commit);

}  // namespace ink
