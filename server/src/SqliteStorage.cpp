// The embedded engine: one SQLite file in WAL mode, one connection per request thread (readers
// never wait for each other or for a writer), writes serialised by SQLite's own lock.
#include <sqlite3.h>

#include <chrono>
#include <map>

#include "server/src/ConnectionPool.h"
#include "server/src/Schema.h"
#include "server/src/Storage.h"

namespace inkserver {
namespace {

// Wall-clock time, so that stored values still compare after a restart. It orders equal scores on
// the board and the latest colourings.
int64_t NowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One connection with its prepared statements. It is opened without SQLite's own mutex, so one
// thread at a time may use it; the storage methods borrow it from the pool for the length of a
// call.
class Db
{
  public:
    explicit Db(const std::string& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            // SQLite mostly hands back a handle even when opening fails, and it holds the message.
            // The text is copied before the close, and the close is done here because a throwing
            // constructor runs no destructor.
            const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            throw StorageError("cannot open " + path + ": " + why);
        }
        // A connection that finds the file locked retries for up to 5 seconds before the statement
        // fails.
        sqlite3_busy_timeout(db_, 5000);
        Exec("PRAGMA journal_mode=WAL");
        // In WAL mode this skips the sync at each commit: a power cut can lose the latest commits
        // but does not corrupt the file.
        Exec("PRAGMA synchronous=NORMAL");
        // SQLite keeps this setting per connection and leaves it off by default, so each one turns
        // it on.
        Exec("PRAGMA foreign_keys=ON");
    }
    ~Db()
    {
        // Statements go first: sqlite3_close refuses to close a connection that still has some.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    void Exec(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message belongs to SQLite; it is copied and freed before the throw.
            const std::string why = error ? error : "unknown error";
            sqlite3_free(error);
            throw StorageError("SQLite: " + why);
        }
    }

    // A prepared statement, kept for the connection's life; reset and cleared when the holder ends.
    class Stmt
    {
      public:
        // Borrows the statement, which the cache owns. Two holders of the same SQL on one
        // connection would share one cursor, so one must end before the same text is prepared
        // again.
        Stmt(Db& db, sqlite3_stmt* s) : db_(db), s_(s) {}
        ~Stmt()
        {
            // The reset ends the read, which would otherwise keep its snapshot of the database
            // open. Bindings survive a reset, so they are cleared separately and the next user
            // starts with nulls.
            sqlite3_reset(s_);
            sqlite3_clear_bindings(s_);
        }
        // Parameters count from 1, result columns from 0. SQLITE_TRANSIENT makes SQLite copy the
        // bytes, so the string may go away before Step.
        Stmt& Bind(int i, const std::string& v)
        {
            Check(sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
            return *this;
        }
        Stmt& BindBlob(int i, const std::string& v)
        {
            Check(sqlite3_bind_blob(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
            return *this;
        }
        Stmt& Bind(int i, int64_t v)
        {
            Check(sqlite3_bind_int64(s_, i, v));
            return *this;
        }
        // True while there is a row.
        bool Step()
        {
            const int rc = sqlite3_step(s_);
            if (rc == SQLITE_ROW) return true;
            if (rc == SQLITE_DONE) return false;
            throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db_.db_));
        }
        int64_t Int(int col) { return sqlite3_column_int64(s_, col); }
        std::string Text(int col)
        {
            // Serves TEXT and BLOB columns alike, as the length comes from SQLite and zero bytes
            // are kept. The pointer is null for NULL and for an empty blob; both become an empty
            // string.
            const auto* p = static_cast<const char*>(sqlite3_column_blob(s_, col));
            return p ? std::string(p, sqlite3_column_bytes(s_, col)) : std::string();
        }

      private:
        void Check(int rc)
        {
            if (rc != SQLITE_OK) throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db_.db_));
        }
        Db& db_;
        sqlite3_stmt* s_;
    };

    Stmt Prepare(const std::string& sql)
    {
        // The key is the whole SQL text and entries stay until the connection closes, so values
        // belong in parameters: text built from values would add an entry for each.
        auto it = cache_.find(sql);
        if (it == cache_.end()) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &s, nullptr) != SQLITE_OK)
                throw StorageError(std::string("SQLite: ") + sqlite3_errmsg(db_));
            it = cache_.emplace(sql, s).first;
        }
        return Stmt(*this, it->second);
    }

    // Counts the rows of the latest insert, update or delete on this connection, so it must be
    // read before the next write.
    int Changes() { return sqlite3_changes(db_); }

    // A write transaction that rolls back unless committed.
    class Transaction
    {
      public:
        // IMMEDIATE takes the write lock at the start. What the transaction reads thus cannot be
        // changed by another writer before it writes.
        explicit Transaction(Db& db) : db_(db) { db_.Exec("BEGIN IMMEDIATE"); }
        ~Transaction()
        {
            // Calls sqlite3_exec directly, since Exec throws and a destructor must not. The result
            // is ignored: SQLite may have rolled back already.
            if (!done_) sqlite3_exec(db_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        void Commit()
        {
            db_.Exec("COMMIT");
            // Set after COMMIT has succeeded; if it throws, the destructor still rolls back.
            done_ = true;
        }

      private:
        Db& db_;
        bool done_ = false;
    };

  private:
    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*> cache_;
};

// With two players at 60 stars and three at 59, a player at 58 has rank 5 + 1 = 6. Equal stars
// share a rank. SUM over no rows is NULL, which COALESCE turns into 0, so the leader gets 1.
const char* kRankSql = "SELECT COALESCE(SUM(players), 0) + 1 FROM rank_counts WHERE stars > ?1";
// The order is that of the players_board index, so the rows come out without a sort. Among equal
// stars, whoever got there first stands higher.
const char* kTopSql =
    "SELECT player_id, name, stars FROM players ORDER BY stars DESC, reached_at, key LIMIT ?1";

class SqliteStorage final : public Storage
{
  public:
    SqliteStorage(const std::string& path, int connections)
    {
        for (int i = 0; i < std::max(1, connections); ++i) pool_.Add(std::make_unique<Db>(path));
    }

    void Migrate() override
    {
        auto db = pool_.Borrow();
        // The write lock makes two servers that start together migrate one after the other, and
        // the second finds the work done. It is declared after db, so a rollback runs before the
        // connection goes back.
        Db::Transaction tx(*db);
        db->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        // 0 stands for a new database, which then gets every step.
        int version = 0;
        {
            auto s = db->Prepare("SELECT version FROM schema_version");
            if (s.Step()) version = static_cast<int>(s.Int(0));
        }
        if (version > LatestSchemaVersion())
            throw StorageError("the database is at schema version " + std::to_string(version) +
                               ", newer than this server's " + std::to_string(LatestSchemaVersion()));
        for (const SchemaStep& step : SchemaSteps())
            if (step.version > version)
                for (const std::string& sql : step.sqlite) db->Exec(sql);
        // The table is emptied first so that it holds a single row, the one SchemaVersion reads.
        db->Exec("DELETE FROM schema_version");
        db->Prepare("INSERT INTO schema_version (version) VALUES (?1)")
            .Bind(1, int64_t{LatestSchemaVersion()})
            .Step();
        tx.Commit();
    }

    // Needs Migrate to have run: without the table, Prepare throws. An empty table gives 0.
    int SchemaVersion() override
    {
        auto db = pool_.Borrow();
        auto s = db->Prepare("SELECT version FROM schema_version");
        return s.Step() ? static_cast<int>(s.Int(0)) : 0;
    }

    bool AddPlayer(const std::string& id, const std::string& name, const std::string& digest) override
    {
        auto db = pool_.Borrow();
        Db::Transaction tx(*db);
        const int64_t now = NowMicros();
        db->Prepare(
              "INSERT INTO players (player_id, name, secret_digest, stars, reached_at, created_at)"
              " VALUES (?1, ?2, ?3, 0, ?4, ?4) ON CONFLICT (player_id) DO NOTHING")
            .Bind(1, id)
            .Bind(2, name)
            .BindBlob(3, digest)
            .Bind(4, now)
            .Step();
        // A taken id inserts nothing. The early return leaves the transaction uncommitted, so it
        // rolls back.
        if (db->Changes() == 0) return false;
        int64_t key = 0;
        {
            auto s = db->Prepare("SELECT key FROM players WHERE player_id = ?1");
            s.Bind(1, id).Step();
            key = s.Int(0);
        }
        // Counted in the same transaction as the insert, so rank_counts agrees with players.
        CountIn(*db, 0, key, +1);
        tx.Commit();
        return true;
    }

    std::optional<std::string> SecretDigestOf(const std::string& id) override
    {
        auto db = pool_.Borrow();
        auto s = db->Prepare("SELECT secret_digest FROM players WHERE player_id = ?1");
        s.Bind(1, id);
        if (!s.Step()) return std::nullopt;
        return s.Text(0);
    }

    // Stores a total that can rise but not fall. A lower or equal post still updates the name and
    // reports the stored stars.
    ScoreResult PostScore(const std::string& id, const std::string& name, int stars, int maxRise) override
    {
        auto db = pool_.Borrow();
        Db::Transaction tx(*db);
        int64_t key = 0;
        int old = 0;
        {
            auto s = db->Prepare("SELECT key, stars FROM players WHERE player_id = ?1");
            s.Bind(1, id);
            if (!s.Step()) return {ScoreResult::Outcome::UnknownPlayer, 0, 0};
            key = s.Int(0);
            old = static_cast<int>(s.Int(1));
        }
        // With 10 stored and a maxRise of 3, 13 passes and 14 is refused with the old total.
        if (stars > old + maxRise) return {ScoreResult::Outcome::TooFar, old, 0};
        // Equal stars do not come here, so posting the same score again keeps reached_at and the
        // place among ties.
        if (stars > old) {
            db->Prepare("UPDATE players SET stars = ?1, reached_at = ?2, name = ?3 WHERE key = ?4")
                .Bind(1, int64_t{stars})
                .Bind(2, NowMicros())
                .Bind(3, name)
                .Bind(4, key)
                .Step();
            // From 10 to 12 stars, the count at 10 loses one and the count at 12 gains one, both
            // in the shard of this key.
            CountIn(*db, old, key, -1);
            CountIn(*db, stars, key, +1);
        } else {
            db->Prepare("UPDATE players SET name = ?1 WHERE key = ?2").Bind(1, name).Bind(2, key).Step();
        }
        const int now = std::max(old, stars);
        // Read after the counts have moved and before the commit, so the rank fits this very
        // write.
        const int64_t rank = Rank(*db, now);
        tx.Commit();
        return {ScoreResult::Outcome::Stored, now, rank};
    }

    std::vector<BoardEntry> Top(int limit) override
    {
        auto db = pool_.Borrow();
        auto s = db->Prepare(kTopSql);
        s.Bind(1, int64_t{limit});
        std::vector<BoardEntry> out;
        while (s.Step()) out.push_back({s.Text(0), s.Text(1), static_cast<int>(s.Int(2))});
        return out;
    }

    std::optional<Ranked> RankOf(const std::string& id) override
    {
        auto db = pool_.Borrow();
        Ranked r;
        {
            auto s = db->Prepare("SELECT player_id, name, stars FROM players WHERE player_id = ?1");
            s.Bind(1, id);
            if (!s.Step()) return std::nullopt;
            r.entry = {s.Text(0), s.Text(1), static_cast<int>(s.Int(2))};
        }
        r.rank = Rank(*db, r.entry.stars);
        return r;
    }

    int64_t RankForStars(int stars) override
    {
        auto db = pool_.Borrow();
        return Rank(*db, stars);
    }

    // The SELECT turns the id into its key; an unknown id selects no row, and nothing is stored or
    // reported. Its WHERE also matters to the parser, which could otherwise take ON CONFLICT for
    // the ON of a join. A single statement is its own transaction, so none is opened.
    void SaveColouring(const std::string& id, const std::string& tattoo, const std::string& colours) override
    {
        auto db = pool_.Borrow();
        db->Prepare(
              "INSERT INTO colourings (player_key, tattoo, colours, updated_at)"
              " SELECT key, ?2, ?3, ?4 FROM players WHERE player_id = ?1"
              " ON CONFLICT (player_key, tattoo) DO UPDATE SET colours = excluded.colours,"
              " updated_at = excluded.updated_at")
            .Bind(1, id)
            .Bind(2, tattoo)
            .Bind(3, colours)
            .Bind(4, NowMicros())
            .Step();
    }

    // Latest first, leaving out the player exceptId; the colourings_recent index gives this order
    // for one tattoo.
    std::vector<Colouring> Colourings(const std::string& tattoo, const std::string& exceptId,
                                      int limit) override
    {
        auto db = pool_.Borrow();
        auto s = db->Prepare(
            "SELECT p.player_id, c.tattoo, c.colours FROM colourings c JOIN players p ON p.key = c.player_key"
            " WHERE c.tattoo = ?1 AND p.player_id <> ?2 ORDER BY c.updated_at DESC LIMIT ?3");
        s.Bind(1, tattoo).Bind(2, exceptId).Bind(3, int64_t{limit});
        std::vector<Colouring> out;
        while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2)});
        return out;
    }

    // Replaces an earlier picture and, like SaveColouring, does nothing for an unknown id.
    // BindBlob keeps the bytes a BLOB; Bind would store them as TEXT.
    void SavePicture(const std::string& id, const std::string& png) override
    {
        auto db = pool_.Borrow();
        db->Prepare(
              "INSERT INTO pictures (player_key, png, updated_at) SELECT key, ?2, ?3 FROM players"
              " WHERE player_id = ?1 ON CONFLICT (player_key) DO UPDATE SET png = excluded.png,"
              " updated_at = excluded.updated_at")
            .Bind(1, id)
            .BindBlob(2, png)
            .Bind(3, NowMicros())
            .Step();
    }

    // Empty both for an unknown player and for one without a picture.
    std::optional<std::string> Picture(const std::string& id) override
    {
        auto db = pool_.Borrow();
        auto s = db->Prepare(
            "SELECT q.png FROM pictures q JOIN players p ON p.key = q.player_key WHERE p.player_id = ?1");
        s.Bind(1, id);
        if (!s.Step()) return std::nullopt;
        return s.Text(0);
    }

    std::string ExplainRank() override { return Explain(std::string("EXPLAIN QUERY PLAN ") + kRankSql, 30); }
    std::string ExplainTop() override { return Explain(std::string("EXPLAIN QUERY PLAN ") + kTopSql, 6); }

  private:
    static int64_t Rank(Db& db, int stars)
    {
        auto s = db.Prepare(kRankSql);
        // The aggregate yields one row even for an empty table, so the result of Step needs no
        // test.
        s.Bind(1, int64_t{stars}).Step();
        return s.Int(0);
    }

    // Adds delta to one shard's row and makes the row when it is missing. A star count's total is
    // the sum over its shards, so a player must be taken out of the shard they were put in, which
    // the fixed key ensures. Run it in the transaction that changes the player's stars.
    static void CountIn(Db& db, int stars, int64_t key, int delta)
    {
        db.Prepare(
              "INSERT INTO rank_counts (stars, shard, players) VALUES (?1, ?2, ?3)"
              " ON CONFLICT (stars, shard) DO UPDATE SET players = players + excluded.players")
            .Bind(1, int64_t{stars})
            .Bind(2, key % kRankShards)
            .Bind(3, int64_t{delta})
            .Step();
    }

    std::string Explain(const std::string& sql, int64_t arg)
    {
        auto db = pool_.Borrow();
        auto s = db->Prepare(sql);
        s.Bind(1, arg);
        std::string out;
        while (s.Step()) out += s.Text(3) + "\n";
        return out;
    }

    ConnectionPool<Db> pool_;
};

}  // namespace

// Opens the connections at once and throws StorageError if one fails. It makes no tables: Migrate
// must run before the other calls.
std::unique_ptr<Storage> OpenSqlite(const std::string& path, int connections)
{
    return std::make_unique<SqliteStorage>(path, connections);
}

}  // namespace inkserver
