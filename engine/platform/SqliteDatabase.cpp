#include "engine/platform/SqliteDatabase.h"

#include <sqlite3.h>

#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace ink {
namespace {

std::string Describe(sqlite3* db, int rc)
{
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(" (") + detail + ")";
    }
    return text;
}

std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

bool IsDamage(int rc)
{
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

}  // namespace

SqliteStatement::SqliteStatement(sqlite3* db, std::string_view sql) : db_(db)
{
    int rc = sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                                &stmt_, nullptr);
    if (rc != SQLITE_OK)
        throw SqliteError("cannot prepare \"" + std::string(sql) + "\": " + Describe(db, rc));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(stmt_);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text)
{
    int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (rc != SQLITE_OK) throw SqliteError("cannot bind text: " + Describe(db_, rc));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::int64_t value)
{
    int rc = sqlite3_bind_int64(stmt_, index, value);
    if (rc != SQLITE_OK) throw SqliteError("cannot bind integer: " + Describe(db_, rc));
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, double value)
{
    int rc = sqlite3_bind_double(stmt_, index, value);
    if (rc != SQLITE_OK) throw SqliteError("cannot bind real: " + Describe(db_, rc));
    return *this;
}

bool SqliteStatement::Step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string why = Describe(db_, rc);
    sqlite3_reset(stmt_);
    throw SqliteError(why);
}

void SqliteStatement::Run()
{
    while (Step()) {
    }
    Reset();
}

void SqliteStatement::Reset()
{
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

SqliteStatement::Type SqliteStatement::ColumnType(int column) const
{
    switch (sqlite3_column_type(stmt_, column)) {
        case SQLITE_INTEGER:
            return Type::Integer;
        case SQLITE_FLOAT:
            return Type::Float;
        case SQLITE_TEXT:
            return Type::Text;
        case SQLITE_BLOB:
            return Type::Blob;
        default:
            return Type::Null;
    }
}

std::int64_t SqliteStatement::ColumnInt(int column) const
{
    return sqlite3_column_int64(stmt_, column);
}

double SqliteStatement::ColumnDouble(int column) const
{
    return sqlite3_column_double(stmt_, column);
}

std::string SqliteStatement::ColumnText(int column) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, std::string_view schema,
                               std::string_view what, std::initializer_list<std::string_view> probes)
    : probes_(probes.begin(), probes.end()), file_(file), what_(what)
{
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);

    std::string why = TryOpen(schema);
    if (why.empty()) return;

    if (why.rfind("damaged:", 0) == 0) {
        std::string keptAt, moveWhy;
        if (MoveAside(keptAt, moveWhy)) {
            std::string reopen = TryOpen(schema);
            if (reopen.empty()) {
                status_.kind = StoreStatus::Kind::RecoveredFromDamage;
                status_.damagedFileKeptAt = keptAt;
                status_.message = "The saved " + what_ + " was damaged (" + why.substr(9) +
                                  "). It was kept as " + keptAt + " and an empty one was started.";
                Log::Error(status_.message);
                return;
            }
            why = reopen;
        } else {
            why += "; it could not be moved aside: " + moveWhy;
        }
    }
    status_.kind = StoreStatus::Kind::Unavailable;
    status_.message = "The " + what_ + " at " + file_.string() + " cannot be used (" + why +
                      "). Changes are kept only until the game closes.";
    Log::Error(status_.message);
    OpenInMemory(schema);
}

SqliteDatabase::~SqliteDatabase()
{
    Close();
}

void SqliteDatabase::Close()
{
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::Exec(std::string_view sql) const
{
    char* err = nullptr;
    std::string text(sql);
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        std::string why = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw SqliteError(why);
    }
}

std::string SqliteDatabase::TryOpen(std::string_view schema)
{
    Close();
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = Describe(db_, rc);
        Close();
        return IsDamage(rc) ? "damaged: " + why : why;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // The first read of the file happens here: a file that is not a database fails now.
    try {
        // WAL: a commit is one append to the log. synchronous=NORMAL: the log is handed to the OS
        // on every commit, so a killed process loses nothing; only an OS crash or power cut can
        // drop the last commits, and the file stays consistent even then.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        std::string verdict;
        {
            SqliteStatement check(db_, "PRAGMA quick_check");
            while (check.Step()) {
                if (!verdict.empty()) verdict += "; ";
                verdict += check.ColumnText(0);
            }
        }
        if (verdict != "ok") {
            Close();
            return "damaged: integrity check failed: " + verdict.substr(0, 300);
        }
        Exec(schema);
    } catch (const SqliteError& e) {
        int code = sqlite3_errcode(db_);
        std::string why = e.what();
        Close();
        return IsDamage(code) ? "damaged: " + why : why;
    }
    try {
        for (const auto& probe : probes_) SqliteStatement(db_, probe);
    } catch (const SqliteError& e) {
        std::string why = e.what();
        Close();
        return "damaged: not laid out as expected: " + why;
    }
    return {};
}

bool SqliteDatabase::MoveAside(std::string& keptAt, std::string& why)
{
    namespace fs = std::filesystem;
    std::string base = file_.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(file_, target, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // The companions belong to the damaged file; a stale log must never meet the new database.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file_.string() + suffix;
        if (fs::exists(companion, ec)) fs::rename(companion, target + suffix, ec);
    }
    keptAt = target;
    return true;
}

void SqliteDatabase::OpenInMemory(std::string_view schema)
{
    Close();
    sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    Exec(schema);
}

}  // namespace ink
