#pragma once
// The preference store on one SQLite file in the user data folder (see README, "Preference store").
// Every set and delete is committed before the call returns; inside a batch, all the batch's
// changes are one transaction, committed when it ends.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/StoreStatus.h"

namespace ink {

class SqlitePreferenceStore : public PreferenceStore
{
  public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates `file` (its folder is created when missing); the store is usable in every
    // case and status() says what happened, once:
    //  - a damaged file (not a database, a failed check, a truncated or zero-filled file, an
    //    unreadable write-ahead log) is moved aside, never written, and the new store starts with
    //    the values that could still be read from it;
    //  - a file that cannot be opened for writing (a read-only folder) is read, never written, and
    //    the store works in memory from its values;
    //  - when the file stops taking changes (a full disk) they are kept in memory, read back by
    //    the gets, and written with the next change that succeeds.
    explicit SqlitePreferenceStore(const std::filesystem::path& file);
    // The store's file inside a user data folder.
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder)
    {
        return dataFolder / kFileName;
    }

    const StoreStatus& status() const override { return status_; }

    int GetInt(const std::string& key, int defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetInt(const std::string& key, int value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    std::optional<StoredValue> Read(const std::string& key) const override;
    std::map<std::string, StoredValue> Entries() const override;
    // Not while the store lives in memory only or the file does not take changes.
    bool IsPersistent() const override
    {
        return status_.kind != StoreStatus::Kind::Unavailable && status_.kind != StoreStatus::Kind::NotSaving;
    }

  protected:
    void BeginBatch() override { ++batchDepth_; }
    void EndBatch() override;

  private:
    using Change = std::optional<StoredValue>;  // empty: the key is deleted
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    // Takes one change: into the open batch, or committed at once.
    void Apply(const std::string& key, Change change);
    // Writes one change to the file; throws SqliteError.
    void Write(const std::string& key, const Change& change);
    // Commits every pending change (one transaction); when the file refuses, they stay pending.
    void Flush();
    // Empty when the pending changes are in the file; otherwise why not.
    std::string WritePending();
    void NotSaving(const std::string& why);

    SqliteDatabase db_;
    mutable SqliteStatement has_, read_, all_;
    SqliteStatement set_, delete_, deleteAll_;
    StoreStatus status_;
    // Changes not in the file yet, newest per key: those of an open batch, and those the file did
    // not take (a full disk). With pendingClear_, every key not listed was deleted.
    std::map<std::string, Change> pending_;
    bool pendingClear_ = false;
    int batchDepth_ = 0;
    std::uint64_t commits_ = 0;
};

}  // namespace ink
