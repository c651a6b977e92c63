#include "engine/platform/SqlitePreferenceStore.h"

#include "engine/core/Log.h"

namespace ink {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Resets a statement when the reader is done with the row, whatever happens.
struct ResetOnExit
{
    SqliteStatement& statement;
    ~ResetOnExit() { statement.Reset(); }
};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file)
    : db_(file, kSchema, "preference store", {"SELECT key, type, value FROM prefs LIMIT 0"}),
      get_(db_.Prepare("SELECT value FROM prefs WHERE key = ?1 AND type = ?2")),
      has_(db_.Prepare("SELECT 1 FROM prefs WHERE key = ?1")),
      set_(db_.Prepare("INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value")),
      delete_(db_.Prepare("DELETE FROM prefs WHERE key = ?1")),
      deleteAll_(db_.Prepare("DELETE FROM prefs"))
{
}

bool SqlitePreferenceStore::Find(const std::string& key, const char* type) const
{
    try {
        get_.Bind(1, key).Bind(2, std::string_view(type));
        return get_.Step();
    } catch (const SqliteError& e) {
        Log::Error("preference store: cannot read \"" + key + "\": " + e.what());
        get_.Reset();
        return false;
    }
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const
{
    ResetOnExit reset{get_};
    return Find(key, "int") ? static_cast<int>(get_.ColumnInt(0)) : defaultValue;
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const
{
    ResetOnExit reset{get_};
    return Find(key, "float") ? static_cast<float>(get_.ColumnDouble(0)) : defaultValue;
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    ResetOnExit reset{get_};
    return Find(key, "string") ? get_.ColumnText(0) : defaultValue;
}

bool SqlitePreferenceStore::HasKey(const std::string& key) const
{
    ResetOnExit reset{has_};
    try {
        has_.Bind(1, key);
        return has_.Step();
    } catch (const SqliteError& e) {
        Log::Error("preference store: cannot read \"" + key + "\": " + e.what());
        return false;
    }
}

void SqlitePreferenceStore::Run(SqliteStatement& statement, const char* what, const std::string& key)
{
    try {
        statement.Run();
    } catch (const SqliteError& e) {
        statement.Reset();
        ++failedWrites_;
        Log::Error(std::string("preference store: cannot ") + what + " \"" + key + "\": " + e.what());
    }
}

template <class Bind>
void SqlitePreferenceStore::Set(const std::string& key, const char* type, Bind bind)
{
    try {
        set_.Bind(1, key).Bind(2, std::string_view(type));
        bind(set_);
    } catch (const SqliteError& e) {
        set_.Reset();
        ++failedWrites_;
        Log::Error("preference store: cannot set \"" + key + "\": " + e.what());
        return;
    }
    Run(set_, "set", key);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value)
{
    Set(key, "int", [&](SqliteStatement& s) { s.Bind(3, static_cast<std::int64_t>(value)); });
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value)
{
    Set(key, "float", [&](SqliteStatement& s) { s.Bind(3, static_cast<double>(value)); });
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value)
{
    Set(key, "string", [&](SqliteStatement& s) { s.Bind(3, std::string_view(value)); });
}

void SqlitePreferenceStore::DeleteKey(const std::string& key)
{
    try {
        delete_.Bind(1, key);
    } catch (const SqliteError& e) {
        delete_.Reset();
        ++failedWrites_;
        Log::Error("preference store: cannot delete \"" + key + "\": " + e.what());
        return;
    }
    Run(delete_, "delete", key);
}

void SqlitePreferenceStore::DeleteAll()
{
    Run(deleteAll_, "delete", "every key");
}

}  // namespace ink
