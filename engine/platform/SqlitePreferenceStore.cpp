#include "engine/platform/SqlitePreferenceStore.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <map>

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
constexpr const char* kAll = "SELECT key, type, value FROM prefs ORDER BY key";

// Resets a statement when the reader is done with the row, whatever happens.
struct ResetOnExit
{
    SqliteStatement& statement;
    ~ResetOnExit() { statement.Reset(); }
};

// The value of a row (its type text and its value in the next column) checked against its type:
// an int beyond 32 bits, a float beyond a float's range or a value of the wrong kind (written by
// hand, or read back from a damaged file) is no value.
std::optional<StoredValue> RowValue(const SqliteStatement& row, int typeColumn)
{
    if (row.ColumnType(typeColumn) != SqliteStatement::Type::Text) return std::nullopt;
    const std::string type = row.ColumnText(typeColumn);
    const int valueColumn = typeColumn + 1;
    using Stored = SqliteStatement::Type;
    const Stored stored = row.ColumnType(valueColumn);
    if (type == "int" && stored == Stored::Integer) {
        std::int64_t v = row.ColumnInt(valueColumn);
        if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int>(v);
    } else if (type == "float" && (stored == Stored::Float || stored == Stored::Integer)) {
        double v = row.ColumnDouble(valueColumn);
        if (std::isfinite(v) && std::fabs(v) <= FLT_MAX) return static_cast<float>(v);
    } else if (type == "string" && stored == Stored::Text) {
        return row.ColumnText(valueColumn);
    }
    return std::nullopt;
}

const char* TypeName(const StoredValue& v)
{
    return std::holds_alternative<int>(v) ? "int" : std::holds_alternative<float>(v) ? "float" : "string";
}

void BindValue(SqliteStatement& s, int index, const StoredValue& v)
{
    if (const int* i = std::get_if<int>(&v))
        s.Bind(index, static_cast<std::int64_t>(*i));
    else if (const float* f = std::get_if<float>(&v))
        s.Bind(index, static_cast<double>(*f));
    else
        s.Bind(index, std::string_view(std::get<std::string>(v)));
}

// Reads the rows a damaged (or unwritable) file still gives: from the first key on until a
// damaged page stops the walk, then from the last key back, so the rows on both sides of the
// damage are kept. Rows whose value does not fit their type are left out.
std::size_t SalvageRows(sqlite3* from, SqliteDatabase& into)
{
    std::map<std::string, StoredValue> rows;
    for (const char* sql : {kAll, "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
        try {
            SqliteStatement scan(from, sql);
            while (scan.Step()) {
                if (scan.ColumnType(0) != SqliteStatement::Type::Text) continue;
                if (auto value = RowValue(scan, 1))
                    rows.insert_or_assign(scan.ColumnText(0), std::move(*value));
            }
        } catch (const SqliteError&) {
            // The damage: what was read before it is kept.
        }
    }
    if (rows.empty()) return 0;
    into.Exec("BEGIN");
    try {
        SqliteStatement set = into.Prepare(kSet);
        for (const auto& [key, value] : rows) {
            set.Bind(1, key).Bind(2, std::string_view(TypeName(value)));
            BindValue(set, 3, value);
            set.Run();
        }
        into.Exec("COMMIT");
    } catch (const SqliteError&) {
        into.Exec("ROLLBACK");
        throw;
    }
    return rows.size();
}

// Values the store could not give back as they were set (a swapped type, a value of another
// storage class, a key that is not text) mean the file was not written by it: such a file is
// damage, set aside, and its readable values are kept, as with any other damage.
std::string UnreadableValues(sqlite3* db)
{
    std::size_t unreadable = 0;
    SqliteStatement scan(db, kAll);
    while (scan.Step())
        if (scan.ColumnType(0) != SqliteStatement::Type::Text || !RowValue(scan, 1)) ++unreadable;
    if (unreadable == 0) return {};
    return std::to_string(unreadable) + (unreadable == 1 ? " stored value cannot" : " stored values cannot") +
           " be read as the type stored with it";
}

}  // namespace

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& file)
    : db_(file, kSchema, "preference store", {kRead, kHas, kSet, kDelete, kDeleteAll, kAll}, SalvageRows,
          UnreadableValues),
      has_(db_.Prepare(kHas)),
      read_(db_.Prepare(kRead)),
      all_(db_.Prepare(kAll)),
      set_(db_.Prepare(kSet)),
      delete_(db_.Prepare(kDelete)),
      deleteAll_(db_.Prepare(kDeleteAll)),
      status_(db_.status())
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
    if (auto it = pending_.find(key); it != pending_.end()) return it->second.has_value();
    if (pendingClear_) return false;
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
    if (auto it = pending_.find(key); it != pending_.end()) return it->second;
    if (pendingClear_) return std::nullopt;
    ResetOnExit reset{read_};
    try {
        read_.Bind(1, key);
        if (!read_.Step()) return std::nullopt;
    } catch (const SqliteError& e) {
        Log::Error("preference store: cannot read \"" + key + "\": " + e.what());
        return std::nullopt;
    }
    return RowValue(read_, 0);
}

void SqlitePreferenceStore::Write(const std::string& key, const Change& change)
{
    SqliteStatement& s = change ? set_ : delete_;
    try {
        s.Bind(1, key);
        if (change) {
            s.Bind(2, std::string_view(TypeName(*change)));
            BindValue(s, 3, *change);
        }
        s.Run();
    } catch (const SqliteError&) {
        s.Reset();
        throw;
    }
}

void SqlitePreferenceStore::Apply(const std::string& key, Change change)
{
    pending_.insert_or_assign(key, std::move(change));
    if (batchDepth_ == 0) Flush();
}

void SqlitePreferenceStore::EndBatch()
{
    if (batchDepth_ == 0 || --batchDepth_ > 0) return;
    if (!pending_.empty() || pendingClear_) Flush();
}

void SqlitePreferenceStore::Flush()
{
    const bool wasSaving = status_.kind != StoreStatus::Kind::NotSaving;
    StoreCommit commit;
    StoreObserver* watcher = observer();
    if (watcher) {
        commit = StoreCommit{.number = commits_ + 1, .clearedFirst = pendingClear_, .changes = pending_};
        watcher->Writing(commit);
    }
    ++commits_;
    const std::string error = WritePending();
    if (watcher) watcher->Done(commit, error.empty());
    if (!error.empty()) {
        NotSaving(error);
        return;
    }
    pending_.clear();
    pendingClear_ = false;
    if (!wasSaving) {
        status_ = db_.status();
        Log::Info("preference store: the changes kept in memory are written");
    }
}

std::string SqlitePreferenceStore::WritePending()
{
    if (!pendingClear_ && pending_.size() == 1) {
        // One change is one statement, committed on its own.
        try {
            Write(pending_.begin()->first, pending_.begin()->second);
            return {};
        } catch (const SqliteError& e) {
            return e.what();
        }
    }
    try {
        db_.Exec("BEGIN IMMEDIATE");
    } catch (const SqliteError& e) {
        return e.what();
    }
    try {
        if (pendingClear_) deleteAll_.Run();
        for (const auto& [key, change] : pending_) Write(key, change);
        db_.Exec("COMMIT");
    } catch (const SqliteError& e) {
        deleteAll_.Reset();
        try {
            db_.Exec("ROLLBACK");
        } catch (const SqliteError&) {
            // A failed commit may have ended the transaction already.
        }
        return e.what();
    }
    return {};
}

void SqlitePreferenceStore::NotSaving(const std::string& why)
{
    if (status_.kind == StoreStatus::Kind::NotSaving) return;  // said once, until writing works again
    status_.kind = StoreStatus::Kind::NotSaving;
    status_.message = "The preference store at " + db_.file().string() + " does not take changes (" + why +
                      "). They are kept until the game closes and saved as soon as it takes them again.";
    Log::Error(status_.message);
}

void SqlitePreferenceStore::SetInt(const std::string& key, int value)
{
    Apply(key, StoredValue(value));
}

void SqlitePreferenceStore::SetFloat(const std::string& key, float value)
{
    Apply(key, StoredValue(value));
}

void SqlitePreferenceStore::SetString(const std::string& key, const std::string& value)
{
    Apply(key, StoredValue(value));
}

void SqlitePreferenceStore::DeleteKey(const std::string& key)
{
    Apply(key, std::nullopt);
}

void SqlitePreferenceStore::DeleteAll()
{
    pending_.clear();
    pendingClear_ = true;
    if (batchDepth_ == 0) Flush();
}

std::map<std::string, StoredValue> SqlitePreferenceStore::Entries() const
{
    std::map<std::string, StoredValue> entries;
    if (!pendingClear_) {
        ResetOnExit reset{all_};
        try {
            while (all_.Step()) {
                if (all_.ColumnType(0) != SqliteStatement::Type::Text) continue;
                if (auto value = RowValue(all_, 1)) entries.emplace(all_.ColumnText(0), std::move(*value));
            }
        } catch (const SqliteError& e) {
            Log::Error(std::string("preference store: cannot read every key: ") + e.what());
        }
    }
    for (const auto& [key, change] : pending_) {
        if (change)
            entries.insert_or_assign(key, *change);
        else
            entries.erase(key);
    }
    return entries;
}

}  // namespace ink
