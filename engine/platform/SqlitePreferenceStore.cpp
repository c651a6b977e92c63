#include "engine/platform/SqlitePreferenceStore.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "engine/core/Log.h"

namespace ink {
namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL CHECK (type IN ('int', 'float', 'string')),"
    " value NOT NULL"
    ") WITHOUT ROWID";

// Every statement the store runs. The damage check prepares each one on the opened file, so a
// table that has the columns but not the key constraint (an upsert cannot prepare there) is
// caught at start and moved aside like any damaged file, instead of failing every start.
constexpr const char* kRead = "SELECT type, value FROM prefs WHERE key = ?1";
constexpr const char* kHas = "SELECT 1 FROM prefs WHERE key = ?1";
constexpr const char* kSet =
    "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value";
constexpr const char* kDelete = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM prefs";

// Resets a statement when the reader is done with the row, whatever happens.
struct ResetOnExit
{
    SqliteStatement& statement;
    ~ResetOnExit() { statement.Reset(); }
};

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file)
    : db_(file, kSchema, "preference store", {kRead, kHas, kSet, kDelete, kDeleteAll}),
      has_(db_.Prepare(kHas)),
      read_(db_.Prepare(kRead)),
      set_(db_.Prepare(kSet)),
      delete_(db_.Prepare(kDelete)),
      deleteAll_(db_.Prepare(kDeleteAll))
{
}

template <class T>
T SqlitePreferenceStore::Get(const std::string& key, const T& defaultValue) const
{
    // Read checks the stored value against its type (an int beyond 32 bits, a float beyond a
    // float's range or a value of the wrong kind written by hand): such a value is the default.
    std::optional<StoredValue> value = Read(key);
    const T* typed = value ? std::get_if<T>(&*value) : nullptr;
    return typed ? *typed : defaultValue;
}

int SqlitePreferenceStore::GetInt(const std::string& key, int defaultValue) const
{
    return Get(key, defaultValue);
}

float SqlitePreferenceStore::GetFloat(const std::string& key, float defaultValue) const
{
    return Get(key, defaultValue);
}

std::string SqlitePreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const
{
    return Get(key, defaultValue);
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

std::optional<StoredValue> SqlitePreferenceStore::Read(const std::string& key) const
{
    ResetOnExit reset{read_};
    try {
        read_.Bind(1, key);
        if (!read_.Step()) return std::nullopt;
    } catch (const SqliteError& e) {
        Log::Error("preference store: cannot read \"" + key + "\": " + e.what());
        return std::nullopt;
    }
    const std::string type = read_.ColumnText(0);
    using Stored = SqliteStatement::Type;
    const Stored stored = read_.ColumnType(1);
    if (type == "int" && stored == Stored::Integer) {
        std::int64_t v = read_.ColumnInt(1);
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    } else if (type == "float" && (stored == Stored::Float || stored == Stored::Integer)) {
        double v = read_.ColumnDouble(1);
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    } else if (type == "string" && stored == Stored::Text) {
        return read_.ColumnText(1);
    }
    return std::nullopt;
}

void SqlitePreferenceStore::Run(SqliteStatement& statement, const char* what, const std::string& key)
{
    try {
        statement.Run();
    } catch (const SqliteError& e) {
        statement.Reset();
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
