#pragma once
// What the service keeps: players (id, name, the digest of their secret, stars), the colourings
// they share and their pictures. Two engines implement it: SQLite (one file, the default) and
// PostgreSQL (several server processes on one database). Every call may be made from any request
// thread at once; every value is bound as a parameter, never spliced into SQL.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace inkserver {

struct BoardEntry
{
    std::string playerId;
    std::string name;
    int stars = 0;
};

struct Colouring
{
    std::string playerId;
    std::string tattoo;
    std::string colours;
};

struct ScoreResult
{
    enum class Outcome { Stored, TooFar, UnknownPlayer } outcome = Outcome::Stored;
    int stars = 0;     // the player's stars after the call
    int64_t rank = 0;  // 1 + the players with more stars (Stored only)
};

class StorageError : public std::runtime_error
{
  public:
    using std::runtime_error::runtime_error;
};

class Storage
{
  public:
    virtual ~Storage() = default;

    // Creates the schema or brings an older one up to date; called once at start.
    virtual void Migrate() = 0;
    // The schema version the storage is at.
    virtual int SchemaVersion() = 0;

    // Adds a player with no stars; false when the id is taken.
    virtual bool AddPlayer(const std::string& id, const std::string& name,
                           const std::string& secretDigest) = 0;
    virtual std::optional<std::string> SecretDigestOf(const std::string& id) = 0;
    // Stars only grow: a lower or equal count keeps the stored one (the name is updated all the
    // same); a rise above `maxRise` is refused with the stored count.
    virtual ScoreResult PostScore(const std::string& id, const std::string& name, int stars, int maxRise) = 0;

    // The first `limit` players: most stars first, then who reached them first.
    virtual std::vector<BoardEntry> Top(int limit) = 0;
    // A player's entry and rank (1 + the players with more stars), or nothing for an unknown id.
    struct Ranked
    {
        BoardEntry entry;
        int64_t rank = 0;
    };
    virtual std::optional<Ranked> RankOf(const std::string& id) = 0;
    // The rank a player with `stars` would have.
    virtual int64_t RankForStars(int stars) = 0;

    // One colouring a player and design; a new one replaces the old.
    virtual void SaveColouring(const std::string& id, const std::string& tattoo,
                               const std::string& colours) = 0;
    // The newest colourings of a design, by players other than `exceptId`, newest first.
    virtual std::vector<Colouring> Colourings(const std::string& tattoo, const std::string& exceptId,
                                              int limit) = 0;

    virtual void SavePicture(const std::string& id, const std::string& png) = 0;
    virtual std::optional<std::string> Picture(const std::string& id) = 0;

    // The plan the engine uses for the rank and the board, for the documentation and the tests.
    virtual std::string ExplainRank() = 0;
    virtual std::string ExplainTop() = 0;
};

// "sqlite:PATH" or "postgres:CONNINFO" (a libpq connection string or URI).
std::unique_ptr<Storage> OpenStorage(const std::string& database, int connections);
std::unique_ptr<Storage> OpenSqlite(const std::string& path, int connections);
std::unique_ptr<Storage> OpenPostgres(const std::string& conninfo, int connections);

// The rank counters are split so that concurrent score changes on PostgreSQL rarely wait for the
// same row; a player's shard is fixed by its row number.
inline constexpr int kRankShards = 16;

}  // namespace inkserver
