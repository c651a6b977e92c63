// The engine for more players than one machine serves: PostgreSQL through libpq. Several server
// processes may share one database: the schema is migrated under an advisory lock, score changes
// lock the player's row, and the rank counters are split into shards so that concurrent changes
// rarely touch the same counter. Counters are always changed from fewer stars to more (stars only
// grow), so two transactions take their locks in the same order and cannot deadlock.
#include <libpq-fe.h>

#include <chrono>
#include <set>

#include "server/src/ConnectionPool.h"
#include "server/src/Schema.h"
#include "server/src/Storage.h"

namespace inkserver {
namespace {

int64_t NowMicros()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// One parameter: text, or bytes sent in binary form (bytea).
struct Param
{
    std::string value;
    bool binary = false;
};
Param Text(std::string v)
{
    return {std::move(v), false};
}
Param Int(int64_t v)
{
    return {std::to_string(v), false};
}
Param Bytes(std::string v)
{
    return {std::move(v), true};
}

class Result
{
  public:
    explicit Result(PGresult* r) : r_(r) {}
    ~Result() { PQclear(r_); }
    Result(Result&& o) noexcept : r_(o.r_) { o.r_ = nullptr; }
    Result(const Result&) = delete;
    int Rows() const { return PQntuples(r_); }
    std::string Get(int row, int col) const
    {
        return std::string(PQgetvalue(r_, row, col), PQgetlength(r_, row, col));
    }
    int64_t Int(int row, int col) const { return std::stoll(Get(row, col)); }
    PGresult* raw() const { return r_; }
    int64_t Affected() const
    {
        const char* n = PQcmdTuples(r_);
        return n && *n ? std::stoll(n) : 0;
    }

  private:
    PGresult* r_;
};

class Connection
{
  public:
    explicit Connection(const std::string& conninfo) : conn_(PQconnectdb(conninfo.c_str()))
    {
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The connection string may hold a password: only the server's answer is told.
            const std::string why = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            throw StorageError("cannot connect to PostgreSQL: " + why);
        }
        Exec("SET client_min_messages = warning");
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;

    void Exec(const std::string& sql)
    {
        Result r(PQexec(conn_, sql.c_str()));
        Check(r, PQresultStatus(r.raw()));
    }

    // Runs a statement prepared once per connection under `name`.
    Result Run(const std::string& name, const std::string& sql, const std::vector<Param>& params)
    {
        if (!prepared_.count(name)) {
            Result p(PQprepare(conn_, name.c_str(), sql.c_str(), static_cast<int>(params.size()), nullptr));
            Check(p, PQresultStatus(p.raw()));
            prepared_.insert(name);
        }
        std::vector<const char*> values;
        std::vector<int> lengths, formats;
        for (const Param& p : params) {
            values.push_back(p.value.data());
            lengths.push_back(static_cast<int>(p.value.size()));
            formats.push_back(p.binary ? 1 : 0);
        }
        Result r(PQexecPrepared(conn_, name.c_str(), static_cast<int>(params.size()), values.data(),
                                lengths.data(), formats.data(), 0));
        Check(r, PQresultStatus(r.raw()));
        return r;
    }

    // A statement run once, with parameters (the plans).
    Result RunOnce(const std::string& sql, const std::vector<Param>& params)
    {
        std::vector<const char*> values;
        for (const Param& p : params) values.push_back(p.value.c_str());
        Result r(PQexecParams(conn_, sql.c_str(), static_cast<int>(params.size()), nullptr, values.data(),
                              nullptr, nullptr, 0));
        Check(r, PQresultStatus(r.raw()));
        return r;
    }

    // A connection the server dropped is made again before it is used.
    void Heal()
    {
        if (PQstatus(conn_) == CONNECTION_OK) return;
        PQreset(conn_);
        prepared_.clear();
    }

    class Transaction
    {
      public:
        explicit Transaction(Connection& c) : c_(c) { c_.Exec("BEGIN"); }
        ~Transaction()
        {
            if (!done_) PQclear(PQexec(c_.conn_, "ROLLBACK"));
        }
        void Commit()
        {
            c_.Exec("COMMIT");
            done_ = true;
        }

      private:
        Connection& c_;
        bool done_ = false;
    };

  private:
    void Check(Result& r, ExecStatusType status)
    {
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        std::string why = PQresultErrorMessage(r.raw());
        if (why.empty()) why = PQerrorMessage(conn_);
        while (!why.empty() && (why.back() == '\n' || why.back() == ' ')) why.pop_back();
        throw StorageError("PostgreSQL: " + why);
    }

    PGconn* conn_;
    std::set<std::string> prepared_;
};

const char* kRankSql = "SELECT (COALESCE(SUM(players), 0) + 1)::bigint FROM rank_counts WHERE stars > $1";
const char* kTopSql =
    "SELECT player_id, name, stars FROM players ORDER BY stars DESC, reached_at, key LIMIT $1";
const char* kCountSql =
    "INSERT INTO rank_counts (stars, shard, players) VALUES ($1, $2, $3)"
    " ON CONFLICT (stars, shard) DO UPDATE SET players = rank_counts.players + excluded.players";

class PostgresStorage final : public Storage
{
  public:
    PostgresStorage(const std::string& conninfo, int connections)
    {
        for (int i = 0; i < std::max(1, connections); ++i) pool_.Add(std::make_unique<Connection>(conninfo));
    }

    void Migrate() override
    {
        auto c = Borrow();
        Connection::Transaction tx(*c);
        // Server processes starting together migrate one after the other.
        c->Exec("SELECT pg_advisory_xact_lock(74016)");
        c->Exec("CREATE TABLE IF NOT EXISTS schema_version (version INTEGER NOT NULL)");
        Result v = c->RunOnce("SELECT version FROM schema_version", {});
        const int version = v.Rows() ? static_cast<int>(v.Int(0, 0)) : 0;
        if (version > LatestSchemaVersion())
            throw StorageError("the database is at schema version " + std::to_string(version) +
                               ", newer than this server's " + std::to_string(LatestSchemaVersion()));
        for (const SchemaStep& step : SchemaSteps())
            if (step.version > version)
                for (const std::string& sql : step.postgres) c->Exec(sql);
        c->Exec("DELETE FROM schema_version");
        c->RunOnce("INSERT INTO schema_version (version) VALUES ($1)", {Int(LatestSchemaVersion())});
        tx.Commit();
    }

    int SchemaVersion() override
    {
        auto c = Borrow();
        Result v = c->RunOnce("SELECT version FROM schema_version", {});
        return v.Rows() ? static_cast<int>(v.Int(0, 0)) : 0;
    }

    bool AddPlayer(const std::string& id, const std::string& name, const std::string& digest) override
    {
        auto c = Borrow();
        Connection::Transaction tx(*c);
        const int64_t now = NowMicros();
        Result r =
            c->Run("add_player",
                   "INSERT INTO players (player_id, name, secret_digest, stars, reached_at, created_at)"
                   " VALUES ($1, $2, $3, 0, $4, $4) ON CONFLICT (player_id) DO NOTHING RETURNING key",
                   {Text(id), Text(name), Bytes(digest), Int(now)});
        if (r.Rows() == 0) return false;
        c->Run("count", kCountSql, {Int(0), Int(r.Int(0, 0) % kRankShards), Int(1)});
        tx.Commit();
        return true;
    }

    std::optional<std::string> SecretDigestOf(const std::string& id) override
    {
        auto c = Borrow();
        // Binary results for the digest alone.
        Result r = c->Run("secret", "SELECT encode(secret_digest, 'hex') FROM players WHERE player_id = $1",
                          {Text(id)});
        if (r.Rows() == 0) return std::nullopt;
        const std::string hex = r.Get(0, 0);
        std::string bytes;
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
            bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
        return bytes;
    }

    ScoreResult PostScore(const std::string& id, const std::string& name, int stars, int maxRise) override
    {
        auto c = Borrow();
        Connection::Transaction tx(*c);
        Result r = c->Run("lock_player", "SELECT key, stars FROM players WHERE player_id = $1 FOR UPDATE",
                          {Text(id)});
        if (r.Rows() == 0) return {ScoreResult::Outcome::UnknownPlayer, 0, 0};
        const int64_t key = r.Int(0, 0);
        const int old = static_cast<int>(r.Int(0, 1));
        if (stars > old + maxRise) return {ScoreResult::Outcome::TooFar, old, 0};
        if (stars > old) {
            c->Run("raise", "UPDATE players SET stars = $1, reached_at = $2, name = $3 WHERE key = $4",
                   {Int(stars), Int(NowMicros()), Text(name), Int(key)});
            c->Run("count", kCountSql, {Int(old), Int(key % kRankShards), Int(-1)});
            c->Run("count", kCountSql, {Int(stars), Int(key % kRankShards), Int(1)});
        } else {
            c->Run("rename", "UPDATE players SET name = $1 WHERE key = $2", {Text(name), Int(key)});
        }
        tx.Commit();
        const int now = std::max(old, stars);
        return {ScoreResult::Outcome::Stored, now, Rank(*c, now)};
    }

    std::vector<BoardEntry> Top(int limit) override
    {
        auto c = Borrow();
        Result r = c->Run("top", kTopSql, {Int(limit)});
        std::vector<BoardEntry> out;
        for (int i = 0; i < r.Rows(); ++i)
            out.push_back({r.Get(i, 0), r.Get(i, 1), static_cast<int>(r.Int(i, 2))});
        return out;
    }

    std::optional<Ranked> RankOf(const std::string& id) override
    {
        auto c = Borrow();
        Result r =
            c->Run("player", "SELECT player_id, name, stars FROM players WHERE player_id = $1", {Text(id)});
        if (r.Rows() == 0) return std::nullopt;
        Ranked out;
        out.entry = {r.Get(0, 0), r.Get(0, 1), static_cast<int>(r.Int(0, 2))};
        out.rank = Rank(*c, out.entry.stars);
        return out;
    }

    int64_t RankForStars(int stars) override
    {
        auto c = Borrow();
        return Rank(*c, stars);
    }

    void SaveColouring(const std::string& id, const std::string& tattoo, const std::string& colours) override
    {
        auto c = Borrow();
        c->Run("save_colouring",
               "INSERT INTO colourings (player_key, tattoo, colours, updated_at)"
               " SELECT key, $2, $3, $4 FROM players WHERE player_id = $1"
               " ON CONFLICT (player_key, tattoo) DO UPDATE SET colours = excluded.colours,"
               " updated_at = excluded.updated_at",
               {Text(id), Text(tattoo), Text(colours), Int(NowMicros())});
    }

    std::vector<Colouring> Colourings(const std::string& tattoo, const std::string& exceptId,
                                      int limit) override
    {
        auto c = Borrow();
        Result r = c->Run(
            "colourings",
            "SELECT p.player_id, c.tattoo, c.colours FROM colourings c JOIN players p ON p.key = c.player_key"
            " WHERE c.tattoo = $1 AND p.player_id <> $2 ORDER BY c.updated_at DESC LIMIT $3",
            {Text(tattoo), Text(exceptId), Int(limit)});
        std::vector<Colouring> out;
        for (int i = 0; i < r.Rows(); ++i) out.push_back({r.Get(i, 0), r.Get(i, 1), r.Get(i, 2)});
        return out;
    }

    void SavePicture(const std::string& id, const std::string& png) override
    {
        auto c = Borrow();
        c->Run("save_picture",
               "INSERT INTO pictures (player_key, png, updated_at) SELECT key, $2, $3 FROM players"
               " WHERE player_id = $1 ON CONFLICT (player_key) DO UPDATE SET png = excluded.png,"
               " updated_at = excluded.updated_at",
               {Text(id), Bytes(png), Int(NowMicros())});
    }

    std::optional<std::string> Picture(const std::string& id) override
    {
        auto c = Borrow();
        Result r =
            c->Run("picture",
                   "SELECT encode(q.png, 'base64') FROM pictures q JOIN players p ON p.key = q.player_key"
                   " WHERE p.player_id = $1",
                   {Text(id)});
        if (r.Rows() == 0) return std::nullopt;
        return FromBase64(r.Get(0, 0));
    }

    std::string ExplainRank() override { return Explain(std::string("EXPLAIN ") + kRankSql, 30); }
    std::string ExplainTop() override { return Explain(std::string("EXPLAIN ") + kTopSql, 6); }

  private:
    ConnectionPool<Connection>::Lease Borrow()
    {
        auto c = pool_.Borrow();
        c->Heal();
        return c;
    }

    static int64_t Rank(Connection& c, int stars)
    {
        Result r = c.Run("rank", kRankSql, {Int(stars)});
        return r.Int(0, 0);
    }

    std::string Explain(const std::string& sql, int64_t arg)
    {
        auto c = Borrow();
        Result r = c->RunOnce(sql, {Int(arg)});
        std::string out;
        for (int i = 0; i < r.Rows(); ++i) out += r.Get(i, 0) + "\n";
        return out;
    }

    static std::string FromBase64(const std::string& text)
    {
        static const std::string kAlphabet =
            "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        std::string out;
        int bits = 0, value = 0;
        for (char ch : text) {
            const std::size_t v = kAlphabet.find(ch);
            if (v == std::string::npos) continue;  // line breaks and padding
            value = (value << 6) | static_cast<int>(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out += static_cast<char>((value >> bits) & 0xFF);
            }
        }
        return out;
    }

    ConnectionPool<Connection> pool_;
};

}  // namespace

std::unique_ptr<Storage> OpenPostgres(const std::string& conninfo, int connections)
{
    return std::make_unique<PostgresStorage>(conninfo, connections);
}

std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections)
{
    if (database.rfind("sqlite:", 0) == 0) return OpenSqlite(database.substr(7), connections);
    if (database.rfind("postgres:", 0) == 0) return OpenPostgres(database.substr(9), connections);
    throw StorageError("a database is \"sqlite:PATH\" or \"postgres:CONNINFO\", not \"" + database + "\"");
}

}  // namespace inkserver
