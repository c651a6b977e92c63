#include "engine/platform/SqliteDatabase.h"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace ink {
namespace {

// Joins the general text for the code with the connection's own message, leaving out the second
// when it says the same. db may be null.
std::string Describe(sqlite3* db, int rc)
{
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(" (") + detail + ")";
    }
    return text;
}

// The fields run from year to second at fixed width, so files set aside for one database sort by
// age. It has no colons, which some file systems refuse.
std::string UtcStamp()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%dT%H%M%SZ", &tm);
    return buf;
}

std::uint32_t BigEndian32(const unsigned char* p)
{
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// A write-ahead log that is absent, empty, or shorter than its header (nothing was committed to
// it) is fine; otherwise its header must carry the log's magic number, version and checksum.
bool LogHeaderReadable(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;
    unsigned char h[32];
    in.read(reinterpret_cast<char*>(h), sizeof h);
    if (in.gcount() < static_cast<std::streamsize>(sizeof h)) return true;
    const std::uint32_t magic = BigEndian32(h);
    // Masking the lowest bit accepts both forms of the magic number, 0x377F0682 and 0x377F0683;
    // that bit is read below as the byte order of the checksum.
    if ((magic & 0xFFFFFFFEu) != 0x377F0682u || BigEndian32(h + 4) != 3007000u) return false;
    // The checksum runs over the first 24 bytes as 32-bit words, big-endian for the odd magic.
    const bool big = magic & 1;
    std::uint32_t s0 = 0, s1 = 0;
    for (int i = 0; i < 24; i += 8) {
        auto word = [&](const unsigned char* p) {
            return big ? BigEndian32(p)
                       : std::uint32_t(p[3]) << 24 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 |
                             p[0];
        };
        // Each sum feeds the other, so the order of these two lines is part of the format: words 1
        // and 2 give s0 = 1 and then s1 = 2 + 1 = 3.
        s0 += word(h + i) + s1;
        s1 += word(h + i + 4) + s0;
    }
    // The stored sums are big-endian whichever order the words were added in.
    return s0 == BigEndian32(h + 24) && s1 == BigEndian32(h + 28);
}

bool IsDamage(int rc)
{
    // Extended codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and 267
    // & 0xff is 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

}  // namespace

// Compiles the first statement in sql and throws when it names a missing table or column, which
// TryOpen uses to probe the layout. The statement borrows the connection and does not close it.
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

// The source is left with null handles, and finalizing null does nothing, so exactly one object
// frees the statement.
SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : db_(std::exchange(other.db_, nullptr)), stmt_(std::exchange(other.stmt_, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        // The statement held so far must be finalized before its handle is overwritten, or it
        // would leak.
        sqlite3_finalize(stmt_);
        db_ = std::exchange(other.db_, nullptr);
        stmt_ = std::exchange(other.stmt_, nullptr);
    }
    return *this;
}

SqliteStatement& SqliteStatement::Bind(int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so the caller's buffer may go away before the
    // statement runs. Parameter indexes start at 1.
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

// True means a row is ready to read, false that the statement has finished. A failure throws,
// after a reset that leaves the statement usable again.
bool SqliteStatement::Step()
{
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    std::string why = Describe(db_, rc);
    sqlite3_reset(stmt_);
    throw SqliteError(why);
}

// Runs to the end, discarding rows, then resets and clears the bindings, so each run needs its
// values bound afresh. If a step throws, the bindings stay as they were.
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

int SqliteStatement::ColumnCount() const
{
    return sqlite3_column_count(stmt_);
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
    // The text is fetched before its length, because the fetch may convert the value and change
    // its size. Using the length keeps embedded zero bytes; NULL becomes an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    int n = sqlite3_column_bytes(stmt_, column);
    return p ? std::string(p, static_cast<std::size_t>(n)) : std::string();
}

SqliteDatabase::SqliteDatabase(const std::filesystem::path& file, std::string_view schema,
                               std::string_view what, std::initializer_list<std::string_view> probes,
                               const Salvage& salvage, Audit audit)
    : probes_(probes.begin(), probes.end()), audit_(std::move(audit)), file_(file), what_(what)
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
                status_.valuesKept = SalvageFrom(keptAt, salvage);
                status_.message =
                    "The saved " + what_ + " was damaged (" + why.substr(9) + "). It was kept as " + keptAt +
                    (status_.valuesKept > 0
                         ? " and a new one was started with the " + std::to_string(status_.valuesKept) +
                               " values that could still be read."
                         : " and an empty one was started.");
                Log::Error(status_.message);
                return;
            }
            why = reopen;
        } else {
            why += "; it could not be moved aside: " + moveWhy;
        }
    }
    status_.kind = StoreStatus::Kind::Unavailable;
    OpenInMemory(schema);
    std::error_code exists;
    if (std::filesystem::is_regular_file(file_, exists)) status_.valuesKept = SalvageFrom(file_, salvage);
    status_.message =
        "The " + what_ + " at " + file_.string() + " cannot be used (" + why + "). " +
        (status_.valuesKept > 0 ? "Its " + std::to_string(status_.valuesKept) + " values were read; changes"
                                : "Changes") +
        " are kept only until the game closes.";
    Log::Error(status_.message);
}

// Opens a copy of source, or source itself read-only, and lets the salvage callback carry values
// into this database. Returns the callback's count, or 0 when there is no callback, the source
// cannot be opened, or the callback throws SqliteError.
std::size_t SqliteDatabase::SalvageFrom(const std::filesystem::path& source, const Salvage& salvage)
{
    namespace fs = std::filesystem;
    if (!salvage) return 0;
    // A private copy, with the log, so that the commits still in the log are read too and nothing
    // is ever written beside the source. Without room for a copy: the file alone, immutable.
    static int copies = 0;
    std::error_code ec;
    // The process id and the counter keep the folder apart from those of other running processes
    // and of earlier salvages in this one.
    const fs::path dir = fs::temp_directory_path(ec) /
                         ("ink-salvage-" + std::to_string(::getpid()) + "-" + std::to_string(++copies));
    bool copied = !ec && fs::create_directories(dir, ec) && !ec;
    const fs::path copy = dir / "copy.db";
    if (copied) {
        copied = fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec) && !ec;
        const fs::path log = source.string() + "-wal";
        if (copied && fs::exists(log, ec))
            copied =
                fs::copy_file(log, copy.string() + "-wal", fs::copy_options::overwrite_existing, ec) && !ec;
    }
    std::string uri = "file:";
    // In a URI a '?' or '#' would end the path and '%' would start an escape, so everything but
    // plain characters is encoded: "my file" becomes "my%20file". The loop uses unsigned char
    // because isalnum is undefined for negative values.
    for (unsigned char c : (copied ? copy : source).string()) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_') {
            uri += static_cast<char>(c);
        } else {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        }
    }
    // The copy is opened for writing because SQLite may need to recover its log. With immutable=1
    // SQLite takes no locks and creates no files beside the source.
    uri += copied ? "?mode=rw" : "?mode=ro&immutable=1";
    sqlite3* from = nullptr;
    std::size_t kept = 0;
    if (sqlite3_open_v2(uri.c_str(), &from,
                        SQLITE_OPEN_URI | (copied ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY),
                        nullptr) == SQLITE_OK) {
        sqlite3_extended_result_codes(from, 1);
        try {
            kept = salvage(from, *this);
        } catch (const SqliteError& e) {
            Log::Error("the " + what_ + " could not take the values read back from " + source.string() +
                       ": " + e.what());
            kept = 0;
        }
    }
    // A failed open can still leave a handle to release, and closing null does nothing. It comes
    // before the folder is removed, so the files are no longer in use.
    sqlite3_close_v2(from);
    if (copied || fs::exists(dir, ec)) fs::remove_all(dir, ec);
    return kept;
}

SqliteDatabase::~SqliteDatabase()
{
    Close();
}

// May be called repeatedly. With sqlite3_close_v2, a statement still alive keeps the connection
// until it is finalized, so the order of destruction is free.
void SqliteDatabase::Close()
{
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteDatabase::Exec(std::string_view sql) const
{
    char* err = nullptr;
    // sqlite3_exec needs a terminated string, which a string_view does not promise.
    std::string text(sql);
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        // SQLite allocates the message, so it is copied before being freed.
        std::string why = err ? err : sqlite3_errstr(rc);
        sqlite3_free(err);
        throw SqliteError(why);
    }
}

std::string SqliteDatabase::TryOpen(std::string_view schema)
{
    Close();
    // SQLite ignores a log whose header is unreadable and would start a new one over it: the
    // commits in it would be lost without a word. Such a log is damage, kept with its file.
    if (!LogHeaderReadable(file_.string() + "-wal")) return "damaged: its write-ahead log is unreadable";
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = Describe(db_, rc);
        Close();
        return IsDamage(rc) ? "damaged: " + why : why;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // The first read of the file happens here: a file that is not a database fails now. Nothing is
    // written until the file is known to be this store's, so one that is damaged, laid out for
    // something else or holding values nobody can read is set aside exactly as it was found.
    try {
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
        bool empty = true;
        {
            SqliteStatement objects(db_, "SELECT 1 FROM sqlite_master LIMIT 1");
            empty = !objects.Step();
        }
        // A new (empty) file gets its tables below; any other must already be laid out as expected.
        if (!empty) {
            if (std::string why = ProbeFailure(); !why.empty()) {
                Close();
                return "damaged: not laid out as expected: " + why;
            }
            if (audit_) {
                if (std::string why = audit_(db_); !why.empty()) {
                    Close();
                    return "damaged: " + why;
                }
            }
        }
        // WAL: a commit is one append to the log. synchronous=NORMAL: the log is handed to the OS
        // on every commit, so a killed process loses nothing; only an OS crash or power cut can
        // drop the last commits, and the file stays consistent even then.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=NORMAL");
        Exec(schema);
        // A file the system lets us read but not write (a read-only folder or file): it is read
        // into memory instead, so no change is ever half kept.
        if (sqlite3_db_readonly(db_, "main") == 1) {
            Close();
            return "it can be read but not written";
        }
    } catch (const SqliteError& e) {
        int code = sqlite3_errcode(db_);
        std::string why = e.what();
        Close();
        return IsDamage(code) ? "damaged: " + why : why;
    }
    if (std::string why = ProbeFailure(); !why.empty()) {
        Close();
        return "damaged: not laid out as expected: " + why;
    }
    return {};
}

std::string SqliteDatabase::ProbeFailure() const
{
    try {
        for (const auto& probe : probes_) SqliteStatement(db_, probe);
    } catch (const SqliteError& e) {
        return e.what();
    }
    return {};
}

// Renames the database and then its companions, and returns false with the reason when the main
// file cannot be moved. keptAt is set only on success.
bool SqliteDatabase::MoveAside(std::string& keptAt, std::string& why)
{
    namespace fs = std::filesystem;
    std::string base = file_.string() + ".corrupt-" + UtcStamp();
    std::string target = base;
    std::error_code ec;
    // A second move within the same second finds its name taken and gets the ending -1, then -2
    // and so on.
    for (int n = 1; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    // The main file goes first: if this fails, the companions are still beside it and nothing has
    // changed.
    fs::rename(file_, target, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    // The companions belong to the damaged file; a stale log must never meet the new database.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path companion = file_.string() + suffix;
        // The suffix follows the new name, so SalvageFrom finds the log at keptAt plus "-wal".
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

// Returns "ok" for a sound file and otherwise the problems joined by "; ". Open and query failures
// come back as text too, not as SqliteError.
std::string IntegrityCheck(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error; with it, an empty database would be
    // made and pass the check.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return "cannot open " + file.string() + ": " + why;
    }
    std::string found;
    try {
        SqliteStatement check(db, "PRAGMA integrity_check");
        while (check.Step()) found += (found.empty() ? "" : "; ") + check.ColumnText(0);
    } catch (const SqliteError& e) {
        found = e.what();
    }
    sqlite3_close(db);
    return found;
}

// Writes each row as one line, such as "t: a|NULL" for table t, with tables in name order. An
// empty table adds no line. Throws SqliteError when the file cannot be opened or read.
std::string DumpDatabase(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw SqliteError("cannot open " + file.string() + ": " + why);
    }
    // Declared before the statements so that it is destroyed after them, also when one throws:
    // sqlite3_close refuses a connection that still has statements.
    struct Closer
    {
        sqlite3* db;
        ~Closer() { sqlite3_close(db); }
    } closer{db};
    std::vector<std::string> tables;
    {
        SqliteStatement list(db, "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
        while (list.Step()) tables.push_back(list.ColumnText(0));
    }
    std::string text;
    for (const std::string& table : tables) {
        // The name comes from the file's own schema; quoted as an identifier, never run as SQL.
        std::string quoted = "\"";
        // A quote inside an identifier is doubled, so the name a"b becomes "a""b".
        for (char c : table) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        quoted += '"';
        SqliteStatement rows(db, "SELECT * FROM " + quoted);
        std::vector<std::string> lines;
        const int columns = rows.ColumnCount();
        while (rows.Step()) {
            std::string line = table + ":";
            for (int c = 0; c < columns; ++c) {
                line += c == 0 ? " " : "|";
                // NULL is spelled out to tell it from empty text, though the text "NULL" looks the
                // same. The type is asked for first, since reading as text may convert the value.
                line += rows.ColumnType(c) == SqliteStatement::Type::Null ? "NULL" : rows.ColumnText(c);
            }
            lines.push_back(line);
        }
        // SELECT without ORDER BY promises no order; sorting makes equal contents give equal text.
        std::sort(lines.begin(), lines.end());
        for (const auto& line : lines) text += line + "\n";
    }
    return text;
}

}  // namespace ink
