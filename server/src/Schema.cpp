/*
 * Holds the SQL that builds the database, as a list of numbered steps with one set of statements
 * for SQLite and one for PostgreSQL. The list is built on the first call and shared by reference
 * from then on. The newest version is read from its last step, so the list and the version number
 * cannot drift apart.
 */
#include "server/src/Schema.h"

namespace inkserver {

// A new step goes at the end with a higher number: a database already at version 1 skips step 1,
// so an edit there would not reach it. Within a step, players comes before the tables that refer
// to it. The times are in microseconds, too large for PostgreSQL's 32-bit INTEGER, hence BIGINT
// there; SQLite's INTEGER holds 64 bits.
const std::vector<SchemaStep>& SchemaSteps()
{
    // The board is read in the order of players_board; a rank is one plus the players with more
    // stars, summed from rank_counts (at most 61 star counts times the shards), so it costs the
    // same for the first and the ten-millionth player.
    static const std::vector<SchemaStep> steps = {
        {1,
         {
             "CREATE TABLE players (key INTEGER PRIMARY KEY, player_id TEXT NOT NULL UNIQUE,"
             " name TEXT NOT NULL, secret_digest BLOB NOT NULL,"
             " stars INTEGER NOT NULL DEFAULT 0 CHECK (stars BETWEEN 0 AND 60),"
             " reached_at INTEGER NOT NULL, created_at INTEGER NOT NULL)",
             "CREATE INDEX players_board ON players (stars DESC, reached_at, key)",
             "CREATE TABLE rank_counts (stars INTEGER NOT NULL, shard INTEGER NOT NULL,"
             " players INTEGER NOT NULL, PRIMARY KEY (stars, shard)) WITHOUT ROWID",
             "CREATE TABLE colourings (player_key INTEGER NOT NULL REFERENCES players (key),"
             " tattoo TEXT NOT NULL, colours TEXT NOT NULL, updated_at INTEGER NOT NULL,"
             " PRIMARY KEY (player_key, tattoo))",
             "CREATE INDEX colourings_recent ON colourings (tattoo, updated_at DESC)",
             "CREATE TABLE pictures (player_key INTEGER PRIMARY KEY REFERENCES players (key),"
             " png BLOB NOT NULL, updated_at INTEGER NOT NULL)",
         },
         {
             "CREATE TABLE players (key BIGSERIAL PRIMARY KEY, player_id TEXT NOT NULL UNIQUE,"
             " name TEXT NOT NULL, secret_digest BYTEA NOT NULL,"
             " stars INTEGER NOT NULL DEFAULT 0 CHECK (stars BETWEEN 0 AND 60),"
             " reached_at BIGINT NOT NULL, created_at BIGINT NOT NULL)",
             "CREATE INDEX players_board ON players (stars DESC, reached_at, key)",
             "CREATE TABLE rank_counts (stars INTEGER NOT NULL, shard INTEGER NOT NULL,"
             " players BIGINT NOT NULL, PRIMARY KEY (stars, shard))",
             "CREATE TABLE colourings (player_key BIGINT NOT NULL REFERENCES players (key),"
             " tattoo TEXT NOT NULL, colours TEXT NOT NULL, updated_at BIGINT NOT NULL,"
             " PRIMARY KEY (player_key, tattoo))",
             "CREATE INDEX colourings_recent ON colourings (tattoo, updated_at DESC)",
             "CREATE TABLE pictures (player_key BIGINT PRIMARY KEY REFERENCES players (key),"
             " png BYTEA NOT NULL, updated_at BIGINT NOT NULL)",
         }},
    };
    return steps;
}

int LatestSchemaVersion()
{
    // Relies on the list being non-empty and in ascending order.
    return SchemaSteps().back().version;
}

}  // namespace inkserver
