#pragma once
// A checked SQLite file. Opening never writes to a file that is not a database, fails its
// integrity check, is laid out for something else or fails the owner's audit: such a file (with its -wal and
// -shm companions) is renamed to
// "<file>.corrupt-<UTC timestamp>", the failure goes to the error log and an empty database starts.
// When even that is impossible the database lives in memory and the status says so.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/StoreStatus.h"

// SQLite's own handles; only the engine's sources include sqlite3.h.
struct sqlite3;
struct sqlite3_stmt;

namespace ink {

class SqliteError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

// One prepared statement, reset and reused; values are always bound, never pasted into SQL.
class SqliteStatement
{
  public:
    SqliteStatement() = default;
    SqliteStatement(sqlite3* db, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    SqliteStatement& Bind(int index, std::string_view text);
    SqliteStatement& Bind(int index, std::int64_t value);
    SqliteStatement& Bind(int index, double value);
    // Runs one step: true when a row is available, false when done. Throws on failure.
    bool Step();
    // Runs to completion and resets; throws on failure.
    void Run();
    void Reset();

    enum class Type { Integer, Float, Text, Blob, Null };
    Type ColumnType(int column) const;
    int ColumnCount() const;
    std::int64_t ColumnInt(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

  private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
};

class SqliteDatabase
{
  public:
    // `what` names the store in log lines ("preference store"); `schema` is run after the check.
    // `probes` are statements that must prepare on the opened file: pass every statement the
    // store uses, so that a table with the expected columns but not the expected constraints is
    // found too. A file where one fails is somebody else's (or a damaged) database and is moved
    // aside like a damaged file. Probes are prepared, never run.
    //
    // `salvage` reads what it can of a file the database cannot use (a damaged file set aside, a
    // file in a folder that cannot be written) into the database that takes its place, and says
    // how many values it kept. It reads a private copy (or, without room for one, the file opened
    // immutable), so the file itself is never written.
    using Salvage = std::function<std::size_t(sqlite3* from, SqliteDatabase& into)>;
    //
    // `audit` looks at the rows of a file that passed the other checks, before anything is written
    // to it, and says why they cannot be used (values nobody can read, say), or nothing: a file it
    // finds fault with is damage like any other.
    using Audit = std::function<std::string(sqlite3* db)>;
    SqliteDatabase(const std::filesystem::path& file, std::string_view schema, std::string_view what,
                   std::initializer_list<std::string_view> probes = {}, const Salvage& salvage = {},
                   Audit audit = {});
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    const StoreStatus& status() const { return status_; }
    const std::filesystem::path& file() const { return file_; }
    sqlite3* handle() const { return db_; }
    SqliteStatement Prepare(std::string_view sql) const { return SqliteStatement(db_, sql); }
    void Exec(std::string_view sql) const;

  private:
    // Opens and checks the file; returns an empty string when usable, else why it is not.
    std::string TryOpen(std::string_view schema);
    std::vector<std::string> probes_;
    Audit audit_;
    // Why a probe cannot be prepared on the open file; empty when all can.
    std::string ProbeFailure() const;
    void Close();
    bool MoveAside(std::string& keptAt, std::string& why);
    void OpenInMemory(std::string_view schema);
    // Runs `salvage` on a read-only view of `source`; 0 when there is nothing it can read.
    std::size_t SalvageFrom(const std::filesystem::path& source, const Salvage& salvage);

    std::filesystem::path file_;
    std::string what_;
    sqlite3* db_ = nullptr;
    StoreStatus status_;
};

// Runs PRAGMA integrity_check on `file`: "ok" when it is sound, else SQLite's findings (or why
// it cannot be opened). The file is opened for writing, so a write-ahead log a killed process left
// beside it is recovered into the check: pass a copy to keep the original exactly as it is.
std::string IntegrityCheck(const std::filesystem::path& file);

// Every row of every table of `file` as text ("table: value|value|..."), tables by name and rows
// sorted, so that two files holding the same rows dump the same; opened like IntegrityCheck.
// Throws SqliteError when the file cannot be read.
std::string DumpDatabase(const std::filesystem::path& file);

}  // namespace ink
