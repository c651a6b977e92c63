// The service as the game meets it, over HTTP on the loopback, on both engines: every command,
// the replies the game reads, and what must be refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "server/src/Fields.h"
#include "server/src/Pictures.h"
#include "server/src/Secrets.h"
#include "server/tests/ServerTestSupport.h"

using namespace inkserver;
using nlohmann::json;
using servertest::Form;

namespace {

const char* kEndpoint = "/_Tattoo/DatabaseManager.php";
const char* kForm = "application/x-www-form-urlencoded";
// An id in UUID form is a guest's and one made of digits is a signed-in player's. The leaderboard
// replies differ between the two.
const std::string kGuest = "0f8fad5b-d9cb-469f-a165-70867728950e";

// Runs every test against a real server on the loopback, once for each engine named by the
// parameter. SetUp makes an empty storage and starts the service on it; the helpers below send
// requests and check status and content type as they go.
class Endpoint : public ::testing::TestWithParam<std::string>
{
  protected:
    void SetUp() override
    {
        std::string skip;
        fresh_ = std::make_unique<servertest::FreshStorage>(GetParam(), 4, skip);
        // The skip returns from SetUp and the test's body is not run, so running_ may stay null
        // here.
        if (!skip.empty()) GTEST_SKIP() << skip;
        // The limits have a test of their own; the others make more requests than one phone would.
        ServiceSettings open;
        // A rate of 0 turns a limiter off.
        open.addressRate = open.registerRate = open.playerRate = 0;
        Start(open);
    }
    // Starts the service with new settings on the same storage. A test can call it again halfway
    // and still find its players, stars and secrets there.
    void Start(ServiceSettings settings)
    {
        // The old service is stopped and its thread joined first. Assigning alone would build the
        // new one while the old one was still serving the same storage.
        running_.reset();
        // Two levels are enough: CID1 shows the design C5 T3 and CID2 shows C1 T0. Any other
        // client code is a level without a design.
        running_ = std::make_unique<servertest::RunningService>(
            *fresh_->storage, settings, LevelDesigns::FromMap({{"CID1", "C5 T3"}, {"CID2", "C1 T0"}}));
    }

    // Sends the body exactly as given, so malformed forms reach the server unchanged. PostOk
    // encodes its fields first.
    httplib::Result Post(const std::string& body, const char* type = kForm)
    {
        auto client = running_->Client();
        return client.Post(kEndpoint, body, type);
    }
    // The reply's JSON, checking the status.
    json PostOk(const std::vector<std::pair<std::string, std::string>>& fields, int status = 200)
    {
        auto res = Post(Form(fields));
        EXPECT_TRUE(res);
        // EXPECT_TRUE records the failure but does not leave the function, so this return keeps
        // the lines below from reading a reply that never came.
        if (!res) return json();
        // The status may also be an expected refusal such as 403 or 409. Refusals too must come as
        // JSON, because the type check and the parse below apply to them as well.
        EXPECT_EQ(res->status, status) << Form(fields) << " -> " << res->body;
        EXPECT_EQ(res->get_header_value("Content-Type"), "application/json");
        return json::parse(res->body);
    }
    // Creates the player and returns its secret. The service gives the secret out only at this
    // first contact, so the test has to keep it for later writes.
    std::string Register(const std::string& id, const std::string& name = "Ana")
    {
        json r = PostOk({{"command", "PlayerHandler"}, {"id", id}, {"name", name}});
        EXPECT_EQ(r["Player"]["playerid"], id);
        return r["Player"]["secret"].get<std::string>();
    }
    // Posts a total, not an increase. The name is made from the id, for example "P1001", and a
    // score that is taken also updates the stored name.
    json Score(const std::string& id, int stars, const std::string& secret, int status = 200)
    {
        return PostOk({{"command", "ScoreHandler"},
                       {"id", id},
                       {"name", "P" + id.substr(0, 4)},
                       {"stars", std::to_string(stars)},
                       {"secret", secret}},
                      status);
    }
    // A player with `stars`, climbing as the game does.
    std::string Player(const std::string& id, int stars, const std::string& name)
    {
        // The default cap allows a rise of 3 at a time, so the total climbs in threes and the last
        // step is cut to the target. For 44 stars it posts 3, 6, up to 42, then 44; for 60 the
        // last post is 60 itself. With 0 stars nothing is posted.
        const std::string secret = Register(id, name);
        for (int s = 3; s < stars + 3; s += 3)
            PostOk({{"command", "ScoreHandler"},
                    {"id", id},
                    {"name", name},
                    {"stars", std::to_string(std::min(s, stars))},
                    {"secret", secret}});
        return secret;
    }
    // The rows as the game's board shows them: "playerid stars [myrank]".
    static std::string Rows(const json& reply)
    {
        // Gives text such as "1001 0 | 1002 0 | 1001 0 #1", so that one comparison covers order,
        // stars and rank. Stars and rank must arrive as JSON strings, since get throws on a
        // number. An empty board gives an empty string.
        std::string out;
        for (const auto& p : reply["Leaderboard"]["players"]) {
            out += (out.empty() ? "" : " | ") + p["playerid"].get<std::string>() + " " +
                   p["stars"].get<std::string>();
            if (p.contains("myrank")) out += " #" + p["myrank"].get<std::string>();
        }
        return out;
    }

    // Members are destroyed in reverse order, so the service stops before the storage it uses is
    // removed. Keep fresh_ declared before running_.
    std::unique_ptr<servertest::FreshStorage> fresh_;
    std::unique_ptr<servertest::RunningService> running_;
};

TEST_P(Endpoint, AnswersTheProbeAndPictures)
{
    auto client = running_->Client();
    auto probe = client.Get("/generate_204");
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->status, 204);

    // A player without a picture of its own gets one made for its id, the same every time.
    auto made = client.Get("/" + kGuest + "/picture");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->status, 200);
    EXPECT_EQ(made->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(made->body, DefaultPicture(kGuest));
    EXPECT_NE(made->body, DefaultPicture("1001"));
    EXPECT_TRUE(IsAcceptablePicture(made->body, nullptr));
    // None of these names is a valid player id, whether it holds an escaped path, letters or a
    // quote, so the answer is 404 and not a generated picture.
    for (const char* bad : {"/..%2F..%2Fetc/picture", "/abc/picture", "/1'--/picture"}) {
        auto res = client.Get(bad);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 404) << bad;
    }

    // Its own picture needs its secret.
    const std::string secret = Register("1001");
    // A valid picture that differs from the default made for 1001, so the last check can tell the
    // stored bytes from a generated reply.
    const std::string png = DefaultPicture("another");
    auto without = client.Put("/1001/picture", png, "image/png");
    ASSERT_TRUE(without);
    EXPECT_EQ(without->status, 403);
    httplib::Headers wrong = {{"X-Player-Secret", NewSecret()}};
    // This secret has the right form but belongs to nobody, so the refusal comes from the
    // comparison with the stored digest.
    EXPECT_EQ(client.Put("/1001/picture", wrong, png, "image/png")->status, 403);
    httplib::Headers mine = {{"X-Player-Secret", secret}};
    EXPECT_EQ(client.Put("/1001/picture", mine, "not a png", "image/png")->status, 400);
    // One byte over the limit is refused for its size with 413, while the small body above that is
    // no PNG gets 400.
    EXPECT_EQ(client.Put("/1001/picture", mine, std::string(kMaxPictureBytes + 1, 'x'), "image/png")->status,
              413);
    EXPECT_EQ(client.Put("/1001/picture", mine, png, "image/png")->status, 200);
    EXPECT_EQ(client.Get("/1001/picture")->body, png);
}

TEST_P(Endpoint, IssuesASecretOnFirstContactOnly)
{
    const std::string secret = Register(kGuest);
    EXPECT_TRUE(IsSecretForm(secret));
    // A second registration must not hand out the secret again or issue a new one, or anybody who
    // knows an id could take it over. The reply therefore has no "Player" part at all.
    json again = PostOk({{"command", "PlayerHandler"}, {"id", kGuest}, {"name", "Mallory"}}, 409);
    EXPECT_FALSE(again.contains("Player"));
    EXPECT_EQ(again["Error"]["reason"], "the id is taken");
}

TEST_P(Endpoint, RefusesAWriteWithoutTheSecretOrWithAnotherOne)
{
    // Two players are needed, to show that a secret which is valid for one is refused for the
    // other.
    const std::string mine = Register("1001");
    const std::string theirs = Register("1002");
    // No secret field, an empty one, a wrong one, another player's, one for an id nobody has.
    PostOk({{"command", "ScoreHandler"}, {"id", "1001"}, {"name", "Ana"}, {"stars", "3"}}, 403);
    Score("1001", 3, "", 403);
    Score("1001", 3, NewSecret(), 403);
    Score("1001", 3, theirs, 403);
    // Nobody is registered as 1003. The answer is the same 403 as for a wrong secret, and the
    // board below shows that no such player was created.
    Score("1003", 3, mine, 403);
    PostOk({{"command", "ReferenceHandler"}, {"id", "1001"}, {"color", "FF0000 "}, {"ref", "C5 T3"}}, 403);
    PostOk({{"command", "ReferenceHandler"},
            {"id", "1001"},
            {"color", "FF0000 "},
            {"ref", "C5 T3"},
            {"secret", theirs}},
           403);
    // Nothing was written.
    json board = PostOk({{"command", "LeaderboardHandler"}, {"id", "1001"}});
    // Both players still have 0 stars. The last row is the asking player's own record, and its
    // rank is 1 because rank is one more than the number of players with more stars: equal players
    // share it.
    EXPECT_EQ(Rows(board), "1001 0 | 1002 0 | 1001 0 #1");
    EXPECT_TRUE(PostOk({{"command", "TattooHandler"}, {"level", "CID1"}})["Loads"]["tattoo"].empty());
    // With its own secret it is taken.
    json score = Score("1001", 3, mine);
    EXPECT_EQ(score["Score"], (json{{"playerid", "1001"}, {"stars", "3"}, {"myrank", "1"}}));
}

TEST_P(Endpoint, RefusesAScoreThatJumpsTooFar)
{
    const std::string secret = Register(kGuest);
    // With 0 stars stored and a rise of 3 allowed, 4 is one too many. The refusal names the stored
    // count and the highest total that would be taken: 0 and 3 here, then 3 and 6 after the next
    // score.
    json refused = Score(kGuest, 4, secret, 409);
    EXPECT_EQ(refused["Error"]["stars"], "0");
    EXPECT_EQ(refused["Error"]["allowed"], "3");
    Score(kGuest, 3, secret);
    refused = Score(kGuest, 7, secret, 409);
    EXPECT_EQ(refused["Error"]["stars"], "3");
    EXPECT_EQ(refused["Error"]["allowed"], "6");
    // A rise of exactly the cap, from 3 to 6, is accepted.
    EXPECT_EQ(Score(kGuest, 6, secret)["Score"]["stars"], "6");
    // A lower total (an old report arriving late) keeps the higher one.
    EXPECT_EQ(Score(kGuest, 2, secret)["Score"]["stars"], "6");
    // The cap is a setting.
    ServiceSettings wide;
    wide.addressRate = wide.registerRate = wide.playerRate = 0;
    wide.maxRise = 9;
    // The restart keeps the storage, so the player still has 6 stars and its old secret. 15 is
    // then a rise of exactly 9.
    Start(wide);
    EXPECT_EQ(Score(kGuest, 15, secret)["Score"]["stars"], "15");
}

TEST_P(Endpoint, LeaderboardRepliesReadRightInBothOfTheGamesModes)
{
    // With no players stored, a guest gets an empty list, not an error.
    EXPECT_EQ(Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", kGuest}})), "");
    Player("1001", 60, "Marisol");
    Player("1002", 57, "Kenji");
    Player("1003", 51, "Ottilie");
    // Fewer than six players: a guest sees them all; a signed-in player its own record last.
    EXPECT_EQ(Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", kGuest}})),
              "1001 60 | 1002 57 | 1003 51");
    EXPECT_EQ(Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", "1002"}})),
              "1001 60 | 1002 57 | 1003 51 | 1002 57 #2");
    // With these four there are seven players, more than fit in a reply, so the replies below show
    // which rows are left out.
    Player("1004", 44, "Dev");
    Player("1005", 40, "Rua");
    Player("1006", 12, "You");
    Player("1007", 9, "Later");
    json board = PostOk({{"command", "LeaderboardHandler"}, {"id", "1002"}});
    EXPECT_EQ(board["Leaderboard"]["players"][0],
              (json{{"playerid", "1001"}, {"name", "Marisol"}, {"stars", "60"}}));
    // The five best come first and the player's own record sixth, even though 1002 is already in
    // second place. The sixth player, 1006, is not shown.
    EXPECT_EQ(Rows(board), "1001 60 | 1002 57 | 1003 51 | 1004 44 | 1005 40 | 1002 57 #2");
    EXPECT_EQ(Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", "1007"}})),
              "1001 60 | 1002 57 | 1003 51 | 1004 44 | 1005 40 | 1007 9 #7");
    // A signed-in player nobody knows yet: its record has no stars.
    EXPECT_EQ(Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", "2000"}})),
              "1001 60 | 1002 57 | 1003 51 | 1004 44 | 1005 40 | 2000 0 #8");
    // A guest outside the first six: the five first and itself, with its rank.
    Player(kGuest, 3, "GUEST");
    EXPECT_EQ(Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", kGuest}})),
              "1001 60 | 1002 57 | 1003 51 | 1004 44 | 1005 40 | " + kGuest + " 3 #8");
    // A guest among the six first (or unknown): the six first, its rank on the sixth.
    EXPECT_EQ(
        Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", "11111111-2222-4333-8444-555555555555"}})),
        "1001 60 | 1002 57 | 1003 51 | 1004 44 | 1005 40 | 1006 12 #9");
}

TEST_P(Endpoint, ColouringsOfALevelAreThoseOfItsDesign)
{
    const std::string a = Register("1001"), b = Register("1002"), c = Register("1003"), d = Register("1004");
    // A fresh set of fields for each upload; the status lets the same helper check the refusals at
    // the end.
    auto upload = [&](const std::string& id, const std::string& secret, const std::string& ref,
                      const std::string& colours, int status = 200) {
        return PostOk({{"command", "ReferenceHandler"},
                       {"id", id},
                       {"color", colours},
                       {"ref", ref},
                       {"secret", secret}},
                      status);
    };
    EXPECT_EQ(upload("1001", a, "C5 T3", "FF0000 000000 ")["Reference"],
              (json{{"playerid", "1001"}, {"tattooid", "C5 T3"}}));
    upload("1002", b, "C5 T3", "00FF00 000000 ");
    // This one belongs to the design of CID2, so it must be missing from the list for CID1 and be
    // the only one in the list for CID2.
    upload("1003", c, "C1 T0", "0000FF ");
    upload("1004", d, "C5 T3", "ABCDEF 123456 ");
    upload("1001", a, "C5 T3", "FFFFFF 000000 ");  // its newer colouring replaces the old
    json loads = PostOk({{"command", "TattooHandler"}, {"level", "CID1"}});
    const json& list = loads["Loads"]["tattoo"];
    // Four uploads were made for C5 T3 but only three are listed, since the second by 1001 took
    // the place of its first. It also counts as the newest, so the order is 1001, 1004, 1002.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], (json{{"playerid", "1001"}, {"tattooid", "C5 T3"}, {"color", "FFFFFF 000000 "}}));
    EXPECT_EQ(list[1]["playerid"], "1004");
    EXPECT_EQ(list[2]["playerid"], "1002");
    EXPECT_EQ(PostOk({{"command", "TattooHandler"}, {"level", "CID2"}})["Loads"]["tattoo"].size(), 1u);
    // A level the catalogue does not have has nobody's colourings.
    EXPECT_TRUE(PostOk({{"command", "TattooHandler"}, {"level", "CID20"}})["Loads"]["tattoo"].empty());
    // What an upload must look like.
    upload("1001", a, "C5 T3", "FF0000", 400);
    upload("1001", a, "C5 T3", "red ", 400);
    upload("1001", a, "C5 T9", "FF0000 ", 400);
    std::string huge;
    while (huge.size() <= kMaxColourListBytes) huge += "FF0000 ";
    upload("1001", a, "C5 T3", huge, 400);
}

TEST_P(Endpoint, RefusesMalformedRequests)
{
    // Registered first so that the score cases carry a valid secret and can fail only on the
    // stars. In the last case the stars are fine and the secret is wrong.
    const std::string secret = Register("1001");
    // The reason is a part of the expected message, and an empty one skips that check. The
    // 5000-digit id fits in a form and is refused as an id, while the one of 20000 never gets that
    // far. The long star count does not fit in 64 bits and must be refused, not wrapped into a
    // valid number.
    const struct
    {
        std::string body;
        int status;
        std::string reason;
    } cases[] = {
        {"", 400, "no command"},
        {"command=Nope", 400, "unknown command"},
        {"command=LeaderboardHandler", 400, "no \"id\""},
        {"command=LeaderboardHandler&id=1001&extra=1", 400, "\"extra\""},
        {"command=LeaderboardHandler&id=1001&id=1002", 400, "twice"},
        {"command=LeaderboardHandler&id", 400, "without \"=\""},
        {"command=LeaderboardHandler&id=%G1", 400, "escape"},
        {"command=LeaderboardHandler&id=1001%27%20OR%20%271%27%3D%271", 400, "no player id"},
        {"command=LeaderboardHandler&id=" + std::string(5000, '1'), 400, "no player id"},
        // The HTTP layer refuses a form over 8 KiB before it is read.
        {"command=LeaderboardHandler&id=" + std::string(20000, '1'), 413, ""},
        {"command=TattooHandler&level=CID1%3B%20DROP%20TABLE%20players", 400, "no client code"},
        {"command=TattooHandler&level[]=CID1", 400, "not one of"},
        {"command=PlayerHandler&id=1002&name=", 400, "a name is"},
        {"command=PlayerHandler&id=1002&name=" + std::string(65, 'a'), 400, "a name is"},
        {"command=PlayerHandler&id=1002&name=a%00b", 400, "a name is"},
        {"command=ScoreHandler&id=1001&name=A&stars=abc&secret=" + secret, 400, "stars are"},
        {"command=ScoreHandler&id=1001&name=A&stars=-3&secret=" + secret, 400, "stars are"},
        {"command=ScoreHandler&id=1001&name=A&stars=61&secret=" + secret, 400, "stars are"},
        {"command=ScoreHandler&id=1001&name=A&stars=99999999999999999999&secret=" + secret, 400, "stars are"},
        {"command=ScoreHandler&id=1001&name=A&stars=3&secret=x%27%20OR%201%3D1--", 403, "secret"},
    };
    for (const auto& c : cases) {
        auto res = Post(c.body);
        ASSERT_TRUE(res) << c.body;
        EXPECT_EQ(res->status, c.status) << c.body.substr(0, 200);
        // The HTTP layer's own refusal is checked by status alone, so its body is not parsed as
        // JSON.
        if (c.reason.empty()) continue;
        const std::string reason = json::parse(res->body)["Error"]["reason"];
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.body.substr(0, 200) << " -> " << reason;
    }
    // The command itself is a real one, but the body is not declared as a form, so it is refused
    // for its type with 415.
    auto notForm = Post("{\"command\":\"LeaderboardHandler\"}", "application/json");
    ASSERT_TRUE(notForm);
    EXPECT_EQ(notForm->status, 415);
    // A body beyond the server's payload cap is cut off before it is read.
    auto huge = Post("command=LeaderboardHandler&id=" + std::string(kMaxPictureBytes + 4096, '1'));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 413);
    // After all that the store is whole and answers.
    EXPECT_EQ(Rows(PostOk({{"command", "LeaderboardHandler"}, {"id", "1001"}})), "1001 0 | 1001 0 #1");
}

TEST_P(Endpoint, LimitsRequestsPerPlayerAndPerAddress)
{
    // At 0.001 a second a request comes back only after 1000 seconds, so during the test each
    // allowance is simply its burst: 3 for a player, 8 for the address and 2 for registrations.
    ServiceSettings tight;
    tight.playerRate = 0.001;
    tight.playerBurst = 3;
    tight.addressRate = 0.001;
    tight.addressBurst = 8;
    tight.registerRate = 0.001;
    tight.registerBurst = 2;
    Start(tight);
    for (int i = 0; i < 3; ++i) PostOk({{"command", "LeaderboardHandler"}, {"id", "1001"}});
    // Refused requests use up the address's allowance too. The four so far, the three
    // registrations and the one for 3001 make eight, so the request for 3002 is the ninth and is
    // refused.
    EXPECT_EQ(PostOk({{"command", "LeaderboardHandler"}, {"id", "1001"}}, 429)["Error"]["reason"],
              "too many requests for this player");
    // Registrations have their own, lower allowance per address.
    Register("2001");
    Register("2002");
    // The third registration exceeds its own limit of 2, although the address still has requests
    // left.
    PostOk({{"command", "PlayerHandler"}, {"id", "2003"}, {"name", "C"}}, 429);
    // Another player from the same address still gets through, until the address's allowance ends.
    PostOk({{"command", "LeaderboardHandler"}, {"id", "3001"}});
    EXPECT_EQ(PostOk({{"command", "LeaderboardHandler"}, {"id", "3002"}}, 429)["Error"]["reason"],
              "too many requests from this address");
}

TEST_P(Endpoint, LogsRequestsButNeverASecret)
{
    const std::string secret = Register("1001");
    Score("1001", 3, secret);
    // The wrong secret contains the right one, so the search below would also find it if a refused
    // request were logged with its fields.
    Score("1001", 3, secret + "0", 403);
    PostOk({{"command", "ReferenceHandler"},
            {"id", "1001"},
            {"color", "FF0000 "},
            {"ref", "C5 T3"},
            {"secret", secret}});
    auto client = running_->Client();
    client.Put("/1001/picture", {{"X-Player-Secret", secret}}, DefaultPicture("x"), "image/png");
    // By now the requests have sent the secret in form fields, in a refused form and in a header,
    // so the search covers all three ways.
    const auto lines = running_->log.lines();
    ASSERT_GE(lines.size(), 4u);
    EXPECT_NE(lines[1].find("POST ScoreHandler id=1001 200"), std::string::npos) << lines[1];
    for (const auto& line : lines) {
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
        EXPECT_EQ(line.find("secret="), std::string::npos) << line;
    }
}

// Names each run after its engine, so a failure shows whether it was sqlite or postgres. Without a
// PostgreSQL to connect to, the postgres runs are skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Engines, Endpoint, ::testing::ValuesIn(servertest::kEngines),
                         [](const auto& info) { return info.param; });

}  // namespace
