#pragma once
// The preference store on one SQLite file in the user data folder (see README, "Preference store").
// Every set and delete is its own committed transaction before the call returns.
#include <filesystem>
#include <string>

#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SqliteDatabase.h"
#include "engine/platform/StoreStatus.h"

namespace ink {

class SqlitePreferenceStore : public PreferenceStore
{
  public:
    static constexpr const char* kFileName = "prefs.db";

    // Opens or creates `file` (its folder is created when missing). A damaged file is moved aside
    // and reported through status(); the store is usable in every case.
    explicit SqlitePreferenceStore(const std::filesystem::path& file);
    // The store's file inside a user data folder.
    static std::filesystem::path FileIn(const std::filesystem::path& dataFolder)
    {
        return dataFolder / kFileName;
    }

    const StoreStatus& status() const override { return db_.status(); }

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

  private:
    template <class T>
    T Get(const std::string& key, const T& defaultValue) const;
    template <class Bind>
    void Set(const std::string& key, const char* type, Bind bind);
    void Run(SqliteStatement& statement, const char* what, const std::string& key);

    SqliteDatabase db_;
    mutable SqliteStatement has_, read_;
    SqliteStatement set_, delete_, deleteAll_;
};

}  // namespace ink
