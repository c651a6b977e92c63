// The web client against a real game server on the loopback: the form as sent, both reply
// formats, and hostile replies, each handled with nothing shown wrong and nothing lost.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Handlers/GridHandlers.h"
#include "game/Scripts/Managers/DatabaseManager.h"
#include "game/Scripts/Managers/FacebookManager.h"
#include "game/Scripts/PrefKeys.h"
#include "game/Web/Social/ScoreReport.h"
#include "game/Web/Social/WebClient.h"
#include "tests/game/online/OnlineSupport.h"
#include "tests/support/TargetRunner.h"

using namespace game;
using namespace gametest;
using Reply = LoopbackGameServer::Reply;

namespace {

constexpr const char* kGuest = "0f8fad5b-d9cb-469f-a165-70867728950e";
constexpr const char* kSecret = "5a1f0c9e7d3b2a4f6e8d0c1b3a5f7e9d2c4b6a8f0e1d3c5b7a9f2e4d6c8b0a1f";

// Writes one player record with each value as a JSON string. Nothing is escaped, so a backslash
// sequence in a name reaches the parser as a JSON escape. The extra text goes in just before the
// closing brace and has to bring its own leading comma, as in ,"myrank":"12".
std::string Player(const std::string& id, const std::string& name, const std::string& stars,
                   const std::string& extra = "")
{
    return R"({"playerid":")" + id + R"(","name":")" + name + R"(","stars":")" + stars + "\"" + extra + "}";
}

// Joins the records with commas, adding one only once the list has text. An empty vector therefore
// gives valid JSON with an empty players array, which the "empty list" case relies on.
std::string Leaderboard(const std::vector<std::string>& players)
{
    std::string list;
    for (const auto& p : players) list += (list.empty() ? "" : ",") + p;
    return R"({"Leaderboard":{"players":[)" + list + "]}}";
}

// Five ordinary rows, then the player's own record, the one entry that carries myrank.
std::vector<std::string> SixPlayers(const std::string& myRank = "12")
{
    return {Player("1001", "Ana", "60"), Player("1002", "Bo", "57"),
            Player("1003", "Cy", "50"),  Player("1004", "Di", "44"),
            Player("1005", "Ed", "40"),  Player("1099", "Me", "12", R"(,"myrank":")" + myRank + "\"")};
}

class OnlineGame : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        game = std::make_unique<GameHarness>(OnlineContent(server.base()), online.Setup());
        // Fast limits, so that a server that never answers costs a fraction of a second (more
        // under an emulator, where a megabyte of reply takes longer than that to arrive).
        const auto limit = std::chrono::milliseconds(400) * inktest::EmulationSlowdown();
        WebClient::myInstance->RequestOptions.timeout = limit;
        WebClient::myInstance->RequestOptions.connectTimeout = limit;
        StepUntil(*game,
                  [&] { return !game->rt().routines().IsRunning(&game->gm(), "checkInternetConnection"); });
        GameManager::LoginMode = "Guest";
    }
    void TearDown() override { game.reset(); }

    DatabaseManager& db() { return *game->gm().DBManager; }
    ScreenManager& sm() { return game->sm(); }
    // Names of the active rows in panel order. Hidden rows are skipped, so comparing the list
    // checks the number of rows as well as their text.
    std::vector<std::string> ShownNames()
    {
        std::vector<std::string> names;
        for (auto& rank : sm().Ranks)
            if (rank->gameObject().activeSelf()) names.push_back(rank->ProfileName->text);
        return names;
    }
    // Asks for the leaderboard and waits until the request has been answered and read.
    void FetchLeaderboard()
    {
        // Counted before asking, so that a post from an earlier fetch cannot satisfy the wait.
        const std::size_t before = server.posts().size();
        db().GetGlobalLeaderboard(kGuest);
        // The post must have arrived, the dispatcher must have nothing pending, and the panel must
        // show a result, either loaded or with a notice text. The last two flags outlive a fetch,
        // so a caller that wants a fresh outcome clears them first. A failed assertion leaves only
        // this helper, not the calling test.
        ASSERT_TRUE(StepUntil(*game, [&] {
            return server.posts().size() > before && !game->rt().dispatcher().pending() &&
                   (sm().LeaderboardLoaded || sm().LoadText->text != "");
        }));
        game->Advance(0.1f);
    }
    // True when none of the six row routines is running, which also holds before a download has
    // begun. The colourings test therefore pairs it with a check that a picture was requested.
    bool PicturesSettled()
    {
        for (int i = 0; i < 6; ++i)
            if (db().IsRoutineRunning("DownloadPicture row " + std::to_string(i))) return false;
        return true;
    }

    // The game is declared last because its construction uses the other two. TearDown also drops
    // it first, while the server and services still exist.
    LoopbackGameServer server;
    OnlineServices online{OnlineServices::Web::Real};
    std::unique_ptr<GameHarness> game;
};

}  // namespace

TEST_F(OnlineGame, TheFormsCarryTheirFieldsInOrderWithTheServersHeaders)
{
    server.SetReply("LeaderboardHandler", {200, Leaderboard(SixPlayers())});
    server.SetReply("TattooHandler", {200, R"({"Loads":{"tattoo":[]}})"});
    server.SetReply("ReferenceHandler", {200, "stored"});
    Prefs().SetString(PrefKeys::ServerSecret, kSecret);  // the server's, from the first contact
    db().GetGlobalLeaderboard(kGuest);
    db().ReadTattoo("CID3");
    db().WriteIntoDB("1099", "FF0000 000000 ", "C6 T0");
    ASSERT_TRUE(StepUntil(*game, [&] { return server.posts().size() == 3; }));
    const auto posts = server.posts();
    using Fields = std::vector<std::pair<std::string, std::string>>;
    std::vector<Fields> forms;
    for (const auto& p : posts) forms.push_back(p.fields);
    std::sort(forms.begin(), forms.end());  // the three travel side by side
    EXPECT_EQ(forms, (std::vector<Fields>{
                         {{"command", "LeaderboardHandler"}, {"id", kGuest}},
                         {{"command", "ReferenceHandler"},
                          {"id", "1099"},
                          {"color", "FF0000 000000 "},
                          {"ref", "C6 T0"},
                          {"secret", kSecret}},
                         {{"command", "TattooHandler"}, {"level", "CID3"}},
                     }));
    for (const auto& post : posts) {
        EXPECT_EQ(post.contentType, "application/x-www-form-urlencoded");
        for (const auto& [name, value] : WebClient::kHeaders)
            EXPECT_NE(std::find(post.headers.begin(), post.headers.end(), std::make_pair(name, value)),
                      post.headers.end())
                << name;
    }
}

TEST_F(OnlineGame, LeaderboardReplyFillsTheRowsWithPictures)
{
    struct Case
    {
        const char* mode;
        std::string myRank;
        std::vector<std::string> names;
        std::vector<std::string> ranks;
    };
    const Case cases[] = {
        {"Guest", "12", {"Ana", "Bo", "Cy", "Di", "Ed", "Me"}, {"1", "2", "3", "4", "5", "6"}},
        // A social player: five rows, then the own record in the last row with its rank as sent.
        {"Facebook", "12", {"Ana", "Bo", "Cy", "Di", "Me"}, {"1", "2", "3", "4", "12"}},
        {"Facebook", "5", {"Ana", "Bo", "Cy", "Di", "Ed"}, {"1", "2", "3", "4", "5"}},
    };
    server.SetReply("LeaderboardHandler", {200, Leaderboard(SixPlayers())});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.myRank);
        GameManager::LoginMode = c.mode;
        server.SetReply("LeaderboardHandler", {200, Leaderboard(SixPlayers(c.myRank))});
        FetchLeaderboard();
        EXPECT_EQ(ShownNames(), c.names);
        std::vector<std::string> ranks;
        for (auto& rank : sm().Ranks)
            if (rank->gameObject().activeSelf()) ranks.push_back(rank->CurrentRank->text);
        EXPECT_EQ(ranks, c.ranks);
        EXPECT_TRUE(sm().LeaderboardLoaded);
        ASSERT_TRUE(StepUntil(*game, [&] { return PicturesSettled(); }));
        for (auto& rank : sm().Ranks)
            if (rank->gameObject().activeSelf()) {
                ASSERT_TRUE(rank->ProfileDP->sprite.texture);
                EXPECT_EQ(rank->ProfileDP->sprite.texture->width(), 8);  // the server's picture
            }
    }
    // The success notice finishes and goes.
    game->Advance(2.0f);
    EXPECT_FALSE(sm().LoadNotification->activeSelf());

    // A picture that cannot be had leaves the one the row shows; a row without a player id shows
    // the default picture.
    GameManager::LoginMode = "Guest";
    auto players = SixPlayers();
    players[2] = Player("", "Cy", "50");
    server.SetReply("LeaderboardHandler", {200, Leaderboard(players)});
    server.SetPicture({404, "gone", {}, false, "text/plain"});
    FetchLeaderboard();
    ASSERT_TRUE(StepUntil(*game, [&] { return PicturesSettled(); }));
    for (int row = 0; row < 6; ++row) {
        SCOPED_TRACE(row);
        const auto& texture = sm().Ranks[row]->ProfileDP->sprite.texture;
        if (row == 2)
            EXPECT_EQ(texture, db().DefaultImage.texture);
        else
            EXPECT_EQ(texture ? texture->width() : 0, 8);
    }
}

TEST_F(OnlineGame, ColouringsReplyShowsOtherPlayersDesignsInTheirSlots)
{
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += i % 2 ? "000000 " : "FF0000 ";
    server.SetReply(
        "TattooHandler",
        {200, R"({"Loads":{"tattoo":[{"playerid":"1001","tattooid":"C6 T0","color":")" + twenty +
                  R"("},{"playerid":"bad id","tattooid":"C2 T3","color":")" + twenty + R"("}]}})"});
    db().ReadTattoo("CID1");
    GameManager& gm = game->gm();
    ASSERT_TRUE(StepUntil(*game, [&] { return gm.OtherPlayersTattoo[1]->gameObject().activeSelf(); }));
    ASSERT_TRUE(StepUntil(*game, [&] { return !server.pictureRequests().empty() && PicturesSettled(); }));
    game->Step(5);
    for (int slot = 0; slot < 2; ++slot) {
        ink::Transform& holder = *gm.OtherPlayersTattoo[slot];
        ASSERT_EQ(holder.childCount(), 1);
        auto colour = [&](int part) {
            return holder.GetChild(0).GetChild(part).gameObject().GetComponent<ink::Renderer>()->GetColor(
                "_Color");
        };
        EXPECT_TRUE(ColorsEqual(colour(0), {1, 0, 0, 1}));
        EXPECT_TRUE(ColorsEqual(colour(1), gm.transColor));
    }
    EXPECT_FALSE(gm.OtherPlayersTattoo[2]->gameObject().activeSelf());
    // Only the well-formed id was asked for its picture; the other shows the default one.
    EXPECT_EQ(server.pictureRequests(), std::vector<std::string>{"1001"});
    ASSERT_TRUE(StepUntil(*game, [&] { return gm.OtherPlayersDP[0]->sprite.texture->width() == 8; }));
    // The other one's picture cannot be had: it shows the unknown player.
    EXPECT_EQ(gm.OtherPlayersDP[1]->sprite.texture, gm.Unknownpic.texture);
}

// Each hostile or broken leaderboard reply: a reply read up to a bad entry shows the rows before
// it; one that gives no row shows none and the notice says why; the stored identity and progress
// are untouched either way, and the next good reply is shown in full.
TEST_F(OnlineGame, BadLeaderboardRepliesShowNothingWrongAndLoseNothing)
{
    const std::string unavailable = DatabaseManager::kUnavailableText;
    const std::string offline = ScreenManager::kOfflineText;
    using Names = std::vector<std::string>;
    struct Case
    {
        const char* name;
        Reply reply;
        std::string message;  // when no row shows
        Names rows = {};
    };
    const std::vector<Case> cases = {
        {"truncated JSON", {200, Leaderboard(SixPlayers()).substr(0, 80)}, unavailable},
        {"not JSON at all", {200, "<html>oops</html>"}, unavailable},
        {"players is an object", {200, R"({"Leaderboard":{"players":{"a":1}}})"}, unavailable},
        {"no Leaderboard", {200, R"({"players":[]})"}, unavailable},
        {"name is an object",
         {200, Leaderboard({Player("1", "x", "3"), R"({"playerid":"2","name":{},"stars":"1"})"})},
         "",
         {"x"}},
        {"stars not a number", {200, Leaderboard({Player("1", "Ana", "many")})}, unavailable},
        {"stars negative", {200, Leaderboard({Player("1", "Ana", "-3")})}, unavailable},
        {"missing playerid", {200, Leaderboard({R"({"name":"Ana","stars":"3"})"})}, unavailable},
        {"oversized name", {200, Leaderboard({Player("1", std::string(5000, 'A'), "3")})}, unavailable},
        {"number out of range",
         {200, Leaderboard({R"({"playerid":"1","name":"A","stars":1e400})"})},
         unavailable},
        {"nested 100000 deep", {200, std::string(100000, '[') + std::string(100000, ']')}, unavailable},
        {"more rows than the panel",
         {200, Leaderboard(std::vector<std::string>(7, Player("1", "A", "1")))},
         "",
         Names(6, "A")},
        {"empty list", {200, Leaderboard({})}, offline},
        {"server error 500", {500, "internal error"}, unavailable},
        {"huge body", {200, std::string(1u << 20, ' ')}, unavailable},
        {"never answers", {200, "", {}, true}, offline},
    };
    game->prefs().SetInt("TotalStars", 17);
    game->prefs().SetString("MyGuestID", kGuest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& rank : sm().Ranks) rank->gameObject().SetActive(false);
        sm().LoadText->text.clear();
        sm().LeaderboardLoaded = false;
        sm().TriggerLoadNotification();
        server.SetReply("LeaderboardHandler", c.reply);
        ink::LogCapture log;
        FetchLeaderboard();
        EXPECT_EQ(ShownNames(), c.rows);
        if (c.rows.empty()) {
            EXPECT_EQ(sm().LoadText->text, c.message) << ::testing::PrintToString(log.Lines());
            EXPECT_FALSE(sm().LoadProgress->gameObject().activeSelf());
            EXPECT_FALSE(sm().IsRoutineRunning("LoadNotificationAnimation"));
        } else {
            // The rows read show: the notice finishes and goes, the failure is in the log.
            EXPECT_TRUE(log.Contains("Failed : "));
            game->Advance(1.5f);
            EXPECT_FALSE(sm().LoadNotification->activeSelf());
        }
        EXPECT_EQ(game->prefs().GetInt("TotalStars"), 17);
        EXPECT_EQ(game->prefs().GetString("MyGuestID"), kGuest);
    }
    server.SetReply("LeaderboardHandler", {200, Leaderboard(SixPlayers())});
    FetchLeaderboard();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ana", "Bo", "Cy", "Di", "Ed", "Me"}));
}

// Text from the server reaches a label only cleaned; a bad own record leaves the rows shown.
TEST_F(OnlineGame, ServerTextIsCleanedAndABadOwnRecordIsSkipped)
{
    // The rank in the own record matters for a social player; a guest would see all six rows.
    GameManager::LoginMode = "Facebook";
    auto players = SixPlayers();
    // The doubled backslashes leave JSON escapes in the reply: a null character, a line break and
    // a right-to-left override. Once decoded and cleaned, the name is just BoX.
    players[1] = Player("1002", "B\\u0000o\\r\\n\\u202eX", "57");
    players[5] = Player("1099", "Me", "12", R"(,"myrank":"twelve")");
    server.SetReply("LeaderboardHandler", {200, Leaderboard(players)});
    FetchLeaderboard();
    EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ana", "BoX", "Cy", "Di", "Ed"}));
}

TEST_F(OnlineGame, BadColouringsLeaveTheirSlotsEmptyAndPicturesThatDoNotDecodeShowTheUnknownPlayer)
{
    std::string twenty;
    for (int i = 0; i < 20; ++i) twenty += "00FF00 ";
    auto entry = [](const std::string& id, const std::string& key, const std::string& colours) {
        return R"({"playerid":")" + id + R"(","tattooid":")" + key + R"(","color":")" + colours + "\"}";
    };
    const std::string entries[] = {
        entry("1001", "C6 T0", "00FF00 00FF00 "),  // does not fit its design
        entry("1002", "C99 T0", twenty),           // no such category
        entry("1003", "C6 T0", twenty),            // fine
        entry("1004", "C6 T0", twenty),            // beyond the three slots
    };
    std::string list;
    for (const auto& e : entries) list += (list.empty() ? "" : ",") + e;
    server.SetReply("TattooHandler", {200, R"({"Loads":{"tattoo":[)" + list + "]}}"});
    server.SetPicture({200, "not a picture", {}, false, "image/png"});
    GameManager& gm = game->gm();
    db().ReadTattoo("CID1");
    ASSERT_TRUE(StepUntil(*game, [&] { return gm.OtherPlayersTattoo[2]->gameObject().activeSelf(); }));
    ASSERT_TRUE(StepUntil(*game, [&] { return server.pictureRequests().size() == 1; }));
    ASSERT_TRUE(StepUntil(*game, [&] { return !gm.IsRoutineRunning(GameManager::PlayerPictureRoutine(2)); }));
    game->Advance(0.5f);
    EXPECT_FALSE(gm.OtherPlayersTattoo[0]->gameObject().activeSelf());
    EXPECT_FALSE(gm.OtherPlayersTattoo[1]->gameObject().activeSelf());
    EXPECT_EQ(gm.OtherPlayersTattoo[2]->childCount(), 1);
    EXPECT_EQ(gm.OtherPlayersDP[2]->sprite.texture, gm.Unknownpic.texture);

    // A hostile reply after a good one empties the panel instead of leaving stale designs.
    for (const std::string bad :
         {std::string(R"({"Loads":{"tattoo":"x"}})"), std::string("{"), std::string()}) {
        SCOPED_TRACE(bad);
        server.SetReply("TattooHandler", {200, bad});
        const std::size_t before = server.posts().size();
        db().ReadTattoo("CID1");
        ASSERT_TRUE(StepUntil(
            *game, [&] { return server.posts().size() > before && !game->rt().dispatcher().pending(); }));
        game->Advance(0.2f);
        for (auto& slot : gm.OtherPlayersTattoo) EXPECT_FALSE(slot->gameObject().activeSelf());
    }
}

TEST_F(OnlineGame, AScoreGoesUnderTheSecretTheServerIssuedOnFirstContact)
{
    server.SetReply("PlayerHandler",
                    {200, R"({"Player":{"playerid":"x","secret":")" + std::string(kSecret) + "\"}}"});
    server.SetReply("ScoreHandler", {200, R"({"Score":{"playerid":"x","stars":"3","myrank":"1"}})"});
    game->gm().FBManager->GUESTID = kGuest;
    db().UpdateLeaderboard("", "", 3);
    ASSERT_TRUE(
        StepUntil(*game, [&] { return server.posts().size() == 2 && !game->rt().dispatcher().pending(); }));
    using Fields = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(server.posts()[0].fields,
              (Fields{{"command", "PlayerHandler"}, {"id", kGuest}, {"name", "GUEST"}}));
    EXPECT_EQ(server.posts()[1].fields, (Fields{{"command", "ScoreHandler"},
                                                {"id", kGuest},
                                                {"name", "GUEST"},
                                                {"stars", "3"},
                                                {"secret", kSecret}}));
    EXPECT_EQ(Prefs().GetString(PrefKeys::ServerSecret), kSecret);
    // The next report uses the kept secret: no second first contact.
    db().UpdateLeaderboard("", "", 6);
    ASSERT_TRUE(StepUntil(*game, [&] { return server.posts().size() == 3; }));
    EXPECT_EQ(server.posts()[2].fields[0].second, "ScoreHandler");
}

TEST_F(OnlineGame, AScoreRefusedAsTooFarClimbsInTheStepsTheServerAllowsAndStops)
{
    Prefs().SetString(PrefKeys::ServerSecret, kSecret);
    // A server that always has 3 and allows 6: the game asks for 6, then keeps asking, bounded.
    server.SetReply("ScoreHandler", {409, R"({"Error":{"reason":"too far","stars":"3","allowed":"6"}})"});
    db().UpdateLeaderboard("1099", "Me", 15);
    ASSERT_TRUE(StepUntil(*game, [&] { return server.posts().size() >= 20; }));
    game->Advance(1);
    const auto posts = server.posts();
    EXPECT_EQ(posts.size(), 20u);  // never more than a whole game's worth of steps
    EXPECT_EQ(posts[0].fields[3], (std::pair<std::string, std::string>{"stars", "15"}));
    EXPECT_EQ(posts[1].fields[3], (std::pair<std::string, std::string>{"stars", "6"}));
    EXPECT_EQ(posts[1].fields[1].second, "1099");
}

TEST_F(OnlineGame, NoScoreIsSentWithoutAPlayerOrWhenTheSecretCannotBeHad)
{
    db().UpdateLeaderboard("", "", 3);  // no guest identity yet, no social id
    game->Advance(0.5f);
    EXPECT_TRUE(server.posts().empty());
    // A reply without a well-formed secret stores nothing and sends no score.
    server.SetReply("PlayerHandler", {200, R"({"Player":{"secret":"short"}})"});
    db().UpdateLeaderboard("1099", "Me", 3);
    ASSERT_TRUE(
        StepUntil(*game, [&] { return server.posts().size() == 1 && !game->rt().dispatcher().pending(); }));
    game->Advance(0.5f);
    EXPECT_EQ(server.posts().size(), 1u);
    EXPECT_EQ(Prefs().GetString(PrefKeys::ServerSecret), "");
}

TEST_F(OnlineGame, AGuestsOwnRecordInTheSixthRowShowsItsRank)
{
    // The server's reply to a guest beyond the six first: the five first, then the guest itself.
    std::vector<std::string> players = SixPlayers();
    players[5] = Player(kGuest, "Me", "12", R"(,"myrank":"31")");
    server.SetReply("LeaderboardHandler", {200, Leaderboard(players)});
    FetchLeaderboard();
    std::vector<std::string> ranks;
    for (auto& rank : sm().Ranks)
        if (rank->gameObject().activeSelf()) ranks.push_back(rank->CurrentRank->text);
    EXPECT_EQ(ranks, (std::vector<std::string>{"1", "2", "3", "4", "5", "31"}));
    // Another player's record there (the sixth best carries the guest's rank) keeps its row number.
    server.SetReply("LeaderboardHandler", {200, Leaderboard(SixPlayers("31"))});
    FetchLeaderboard();
    EXPECT_EQ(sm().Ranks[5]->CurrentRank->text, "6");
}
