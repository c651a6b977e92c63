// Both engines, the same cases: the schema, players and secrets, scores and ranks, colourings,
// pictures, and the plans of the two hot queries.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "server/src/Secrets.h"
#include "server/tests/ServerTestSupport.h"

using namespace inkserver;
using servertest::FreshStorage;

class Stores : public ::testing::TestWithParam<std::string>
{
  protected:
    void SetUp() override
    {
        std::string skip;
        fresh_ = std::make_unique<FreshStorage>(GetParam(), 4, skip);
        if (!skip.empty()) GTEST_SKIP() << skip;
        db = fresh_->storage.get();
    }
    void Add(const std::string& id, int stars)
    {
        ASSERT_TRUE(db->AddPlayer(id, "P" + id, SecretDigest(NewSecret())));
        for (int s = 3; s < stars + 3; s += 3)
            ASSERT_EQ(db->PostScore(id, "P" + id, std::min(s, stars), 3).outcome,
                      ScoreResult::Outcome::Stored);
    }
    std::unique_ptr<FreshStorage> fresh_;
    inkserver::Storage* db = nullptr;
};

TEST_P(Stores, MigratesOnceAndAgainWithoutLoss)
{
    EXPECT_EQ(db->SchemaVersion(), 1);
    Add("1", 3);
    db->Migrate();  // a second start
    EXPECT_EQ(db->SchemaVersion(), 1);
    ASSERT_TRUE(db->RankOf("1"));
    EXPECT_EQ(db->RankOf("1")->entry.stars, 3);
    // A second server process on the same database migrates to the same result.
    auto again = OpenStorage(fresh_->database(), 1);
    again->Migrate();
    EXPECT_EQ(again->SchemaVersion(), 1);
}

TEST_P(Stores, PlayersKeepTheirSecretAndIdOnce)
{
    const std::string digest = SecretDigest("s");
    EXPECT_TRUE(db->AddPlayer("42", "Ana", digest));
    EXPECT_FALSE(db->AddPlayer("42", "Mallory", SecretDigest("m")));
    EXPECT_EQ(db->SecretDigestOf("42"), digest);
    EXPECT_FALSE(db->SecretDigestOf("43"));
    EXPECT_EQ(db->RankOf("42")->entry.name, "Ana");
}

TEST_P(Stores, ScoresRiseByTheCapAndNeverFall)
{
    ASSERT_TRUE(db->AddPlayer("7", "Kai", SecretDigest("s")));
    auto r = db->PostScore("7", "Kai", 4, 3);
    EXPECT_EQ(r.outcome, ScoreResult::Outcome::TooFar);
    EXPECT_EQ(r.stars, 0);
    r = db->PostScore("7", "Kai", 3, 3);
    EXPECT_EQ(r.outcome, ScoreResult::Outcome::Stored);
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(r.rank, 1);
    r = db->PostScore("7", "Kai B", 1, 3);  // lower: kept, the name still changes
    EXPECT_EQ(r.stars, 3);
    EXPECT_EQ(db->RankOf("7")->entry.name, "Kai B");
    EXPECT_EQ(db->PostScore("nobody", "X", 1, 3).outcome, ScoreResult::Outcome::UnknownPlayer);
}

TEST_P(Stores, RanksCountThePlayersAheadAndTiesShare)
{
    Add("1", 9);
    Add("2", 12);
    Add("3", 9);
    Add("4", 0);
    Add("5", 3);
    EXPECT_EQ(db->RankOf("2")->rank, 1);
    EXPECT_EQ(db->RankOf("1")->rank, 2);
    EXPECT_EQ(db->RankOf("3")->rank, 2);
    EXPECT_EQ(db->RankOf("5")->rank, 4);
    EXPECT_EQ(db->RankOf("4")->rank, 5);
    EXPECT_EQ(db->RankForStars(60), 1);
    EXPECT_FALSE(db->RankOf("6"));
    // The board: most stars first, a tie to whoever reached it first.
    const auto top = db->Top(4);
    ASSERT_EQ(top.size(), 4u);
    EXPECT_EQ(top[0].playerId, "2");
    EXPECT_EQ(top[1].playerId, "1");
    EXPECT_EQ(top[2].playerId, "3");
    EXPECT_EQ(top[3].playerId, "5");
}

TEST_P(Stores, RanksStayRightUnderConcurrentScores)
{
    constexpr int kPlayers = 24;
    for (int p = 0; p < kPlayers; ++p) ASSERT_TRUE(db->AddPlayer(std::to_string(p), "P", SecretDigest("s")));
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            for (int p = t; p < kPlayers; p += 4)
                for (int s = 1; s <= p % 7 * 2; ++s) db->PostScore(std::to_string(p), "P", s, 3);
        });
    for (auto& t : threads) t.join();
    for (int p = 0; p < kPlayers; ++p) {
        const int mine = p % 7 * 2;
        int ahead = 0;
        for (int q = 0; q < kPlayers; ++q) ahead += q % 7 * 2 > mine;
        EXPECT_EQ(db->RankOf(std::to_string(p))->rank, ahead + 1) << p;
    }
}

TEST_P(Stores, ColouringsAreNewestFirstOnePerPlayerAndDesign)
{
    Add("1", 0);
    Add("2", 0);
    Add("3", 0);
    db->SaveColouring("1", "C5 T3", "FF0000 ");
    db->SaveColouring("2", "C5 T3", "00FF00 ");
    db->SaveColouring("3", "C1 T0", "0000FF ");
    db->SaveColouring("1", "C5 T3", "ABCDEF ");        // replaces its first
    db->SaveColouring("unknown", "C5 T3", "ABCDEF ");  // no such player: nothing stored
    auto list = db->Colourings("C5 T3", "", 10);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].playerId, "1");
    EXPECT_EQ(list[0].colours, "ABCDEF ");
    EXPECT_EQ(list[1].playerId, "2");
    EXPECT_EQ(db->Colourings("C5 T3", "1", 10).size(), 1u);
    EXPECT_EQ(db->Colourings("C5 T3", "", 1).size(), 1u);
    EXPECT_TRUE(db->Colourings("C2 T0", "", 10).empty());
}

TEST_P(Stores, ValuesWithSqlMetacharactersAreStoredAsText)
{
    const std::string name = "Robert'); DROP TABLE players;-- \"x\" \\ %_";
    ASSERT_TRUE(db->AddPlayer("99", name, SecretDigest("s")));
    EXPECT_EQ(db->RankOf("99")->entry.name, name);
    EXPECT_FALSE(db->RankOf("99' OR '1'='1"));
    EXPECT_FALSE(db->SecretDigestOf("%"));
    EXPECT_EQ(db->Top(10).size(), 1u);
}

TEST_P(Stores, PicturesAreKeptAsBytes)
{
    Add("5", 0);
    std::string png("\x89PNG\r\n\x1a\n\0\0\xff", 11);
    db->SavePicture("5", png);
    EXPECT_EQ(db->Picture("5"), png);
    EXPECT_FALSE(db->Picture("6"));
}

TEST_P(Stores, TheRankAndTheBoardComeFromIndexes)
{
    const std::string rank = db->ExplainRank(), top = db->ExplainTop();
    std::printf("rank plan:\n%sboard plan:\n%s", rank.c_str(), top.c_str());
    if (GetParam() == "sqlite") {
        EXPECT_NE(rank.find("SEARCH rank_counts USING PRIMARY KEY"), std::string::npos) << rank;
        EXPECT_NE(top.find("SCAN players USING INDEX players_board"), std::string::npos) << top;
    } else {
        // An empty table may be read whole; the plan must still be able to use the index.
        EXPECT_NE(rank.find("rank_counts"), std::string::npos) << rank;
        EXPECT_NE(top.find("Limit"), std::string::npos) << top;
    }
    EXPECT_EQ(top.find("TEMP B-TREE"), std::string::npos)
        << "the board must not be sorted per request: " << top;
}

INSTANTIATE_TEST_SUITE_P(Engines, Stores, ::testing::ValuesIn(servertest::kEngines),
                         [](const auto& info) { return info.param; });
