/*
 * Answers the game's HTTP requests from storage, with JSON replies and PNG pictures. Install ties
 * the paths to handlers that cpp-httplib may run on several threads at once. A handler spends a
 * token from the address's bucket first, then checks the request's form, and asks storage last;
 * writes by an existing player also need the secret that PlayerHandler issued. The limiters are
 * shared by the handlers, so posts, probes and pictures draw on the same allowance for an address.
 * What a handler throws ends in the exception handler as a 500.
 */
#include "server/src/Service.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>

#include "server/src/Fields.h"
#include "server/src/FormReader.h"
#include "server/src/Pictures.h"
#include "server/src/Secrets.h"

namespace inkserver {
namespace {

using nlohmann::json;

// A refusal: its status and what the reply says.
struct Refusal
{
    int status;
    std::string reason;
    // Members that go beside "reason" in the error object, such as "stars" and "allowed" when a
    // score rises too far.
    json extra = json::object();
};

// Strings in the body must be valid UTF-8, because dump throws on anything else. Replies can carry
// a new secret or a changing rank, so caches are told not to keep them.
void Send(httplib::Response& res, int status, const json& body)
{
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, const Refusal& r)
{
    json error = r.extra;
    error["reason"] = r.reason;
    Send(res, r.status, json{{"Error", error}});
}

// The fields each command takes, in the order the game sends them ("command" first).
struct Command
{
    const char* name;
    std::vector<std::string_view> fields;
};
// Endpoint refuses a field outside its command's list, and a listed one that is missing. A new
// command needs a row here and a branch in Endpoint. The field views point at string literals, so
// they stay valid for the whole run.
const Command kCommands[] = {
    {"LeaderboardHandler", {"command", "id"}},
    {"TattooHandler", {"command", "level"}},
    {"PlayerHandler", {"command", "id", "name"}},
    {"ScoreHandler", {"command", "id", "name", "stars", "secret"}},
    {"ReferenceHandler", {"command", "id", "color", "ref", "secret"}},
};

// Whatever a player's id or stars look like in a reply: text, as the game reads them.
json Entry(const BoardEntry& e)
{
    return json{{"playerid", e.playerId}, {"name", e.name}, {"stars", std::to_string(e.stars)}};
}

// Time since the given point in milliseconds, cut to one decimal: 12345 microseconds give 12345 /
// 1000 = 12 and 12345 / 100 % 10 = 3, so "12.3 ms".
std::string Micros(std::chrono::steady_clock::time_point since)
{
    const auto us =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - since)
            .count();
    return std::to_string(us / 1000) + "." + std::to_string(us / 100 % 10) + " ms";
}

}  // namespace

// Storage and log are kept by reference and must outlive the service.
Service::Service(Storage& storage, LevelDesigns levels, ServiceSettings settings, Log& log)
    : storage_(storage),
      levels_(std::move(levels)),
      settings_(settings),
      log_(log),
      byAddress_(settings.addressRate, settings.addressBurst),
      byPlayer_(settings.playerRate, settings.playerBurst),
      registrations_(settings.registerRate, settings.registerBurst)
{
}

Service::~Service() = default;

// The handlers capture this, so the service must live as long as the server can run them.
void Service::Install(httplib::Server& server)
{
    // The spare 1024 bytes let a picture just over the limit reach PutPicture, which answers with
    // its own 413 and a reason.
    server.set_payload_max_length(kMaxPictureBytes + 1024);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(5, 0);
    server.set_keep_alive_timeout(5);
    // A connection is kept for many requests: making one anew costs more than the request, and
    // cpp-httplib's accept queue is short (a client turned away waits a second to try again).
    server.set_keep_alive_max_count(1000);
    // Replies go out whole at once: without it a reply written in two parts waits for the
    // client's delayed acknowledgement, some 40 ms.
    server.set_tcp_nodelay(true);
    server.Post(kEndpoint,
                [this](const httplib::Request& req, httplib::Response& res) { Endpoint(req, res); });
    server.Get("/generate_204", [this](const httplib::Request& req, httplib::Response& res) {
        if (!byAddress_.Allow(req.remote_addr)) return Refuse(res, {429, "too many requests"});
        res.status = 204;
    });
    // The group takes one path segment without a slash; the handlers read it as req.matches[1].
    server.Get(R"(/([^/]+)/picture)",
               [this](const httplib::Request& req, httplib::Response& res) { GetPicture(req, res); });
    server.Put(R"(/([^/]+)/picture)",
               [this](const httplib::Request& req, httplib::Response& res) { PutPicture(req, res); });
    server.set_exception_handler(
        [this](const httplib::Request& req, httplib::Response& res, std::exception_ptr e) {
            // Stays as it is when the thrown object is not a std::exception. The text goes to the
            // log alone; the client gets a fixed sentence.
            std::string what = "unknown failure";
            try {
                if (e) std::rethrow_exception(e);
            } catch (const std::exception& ex) {
                what = ex.what();
            } catch (...) {
            }
            log_.Error(req.method + " " + req.path + ": " + what);
            Refuse(res, {500, "the server failed; try again later"});
        });
}

// Checks run in order: address limit, content type, form, command, field names, then values. Each
// refusal returns through refuse, so it is logged with its status. An exception skips done and is
// logged by the exception handler instead.
void Service::Endpoint(const httplib::Request& req, httplib::Response& res)
{
    const auto started = std::chrono::steady_clock::now();
    // The dashes stand until a value has passed its check: command is set from the table and id
    // after IsPlayerId, so raw input does not reach the request line of the log.
    std::string command = "-", id = "-";
    auto done = [&] {
        if (log_.requests())
            log_.Request("POST " + command + " id=" + id + " " + std::to_string(res.status) + " " +
                         Micros(started));
    };
    auto refuse = [&](Refusal r) {
        // Refuse comes before done, which logs the status that Refuse sets.
        Refuse(res, r);
        done();
    };

    if (!byAddress_.Allow(req.remote_addr)) return refuse({429, "too many requests from this address"});
    // rfind at position 0 is a prefix test, so a header that goes on with "; charset=utf-8" passes
    // too.
    if (req.get_header_value("Content-Type").rfind("application/x-www-form-urlencoded", 0) != 0)
        return refuse({415, "the body must be application/x-www-form-urlencoded"});
    std::string why;
    const std::optional<Form> parsed = Form::Parse(req.body, FormLimits{}, &why);
    if (!parsed) return refuse({400, why});
    const Form& form = *parsed;
    const auto commandField = form.Get("command");
    if (!commandField) return refuse({400, "no command"});
    const Command* known = nullptr;
    for (const Command& c : kCommands)
        if (*commandField == c.name) known = &c;
    if (!known) return refuse({400, "unknown command"});
    command = known->name;
    for (std::string_view name : form.Names())
        if (std::find(known->fields.begin(), known->fields.end(), name) == known->fields.end())
            return refuse({400, std::string("the field \"") + std::string(name) + "\" is not one of " +
                                    command + "'s"});
    // A missing secret is let through here, so that authorised turns it into a 403 and not a 400.
    // Past this loop the other listed fields are present and can be dereferenced without a test.
    for (std::string_view name : known->fields)
        if (name != "secret" && !form.Get(name))
            return refuse({400, std::string("no \"") + std::string(name) + "\" field"});

    // Every command but the colourings names a player.
    std::string playerId;
    if (auto v = form.Get("id")) {
        // The form is checked before the limiter is asked, so malformed ids take no room in its
        // table.
        if (!IsPlayerId(*v)) return refuse({400, "the id is no player id"});
        playerId = std::string(*v);
        id = playerId;
        if (!byPlayer_.Allow(playerId)) return refuse({429, "too many requests for this player"});
    }
    std::string name;
    if (auto v = form.Get("name")) {
        if (!IsDisplayName(*v))
            return refuse({400, "a name is 1 to " + std::to_string(kMaxNameBytes) +
                                    " bytes of UTF-8 without control characters"});
        name = std::string(*v);
    }
    // A write needs the secret issued to its player.
    auto authorised = [&]() -> bool {
        // False for an absent or empty secret, an unknown player and a wrong secret alike. The
        // callers answer all of these with the same 403, which does not tell whether the id
        // exists. It is called after the other fields are checked, so a malformed write costs no
        // lookup.
        const auto secret = form.Get("secret");
        if (!secret || secret->empty()) return false;
        const std::optional<std::string> digest = storage_.SecretDigestOf(playerId);
        return digest && SecretMatches(*secret, *digest);
    };

    if (command == "LeaderboardHandler") {
        const std::vector<BoardEntry> top = storage_.Top(6);
        const std::optional<Storage::Ranked> own = storage_.RankOf(playerId);
        // A player without a record is ranked as one with 0 stars: behind ten players with stars,
        // that is 11.
        const int64_t myRank = own ? own->rank : storage_.RankForStars(0);
        json players = json::array();
        const bool inTop =
            std::any_of(top.begin(), top.end(), [&](const BoardEntry& e) { return e.playerId == playerId; });
        if (IsGuestId(playerId)) {
            // A guest's game shows every entry as a row: the six first, or the five first and itself.
            const std::size_t first = own && !inTop && top.size() == 6 ? 5 : top.size();
            for (std::size_t i = 0; i < first; ++i) players.push_back(Entry(top[i]));
            if (first == 5) players.push_back(Entry(own->entry));
            // The rank travels on the sixth row; a shorter list goes out without it.
            if (players.size() == 6) players[5]["myrank"] = std::to_string(myRank);
        } else {
            // A signed-in player's game shows all but the last entry, which is its own record.
            for (std::size_t i = 0; i < top.size() && i < 5; ++i) players.push_back(Entry(top[i]));
            // The own record is added even when the player is among the first five, and so appears
            // twice then. A player not yet registered gets an empty name and 0 stars.
            json mine = Entry(own ? own->entry : BoardEntry{playerId, "", 0});
            mine["myrank"] = std::to_string(myRank);
            players.push_back(mine);
        }
        Send(res, 200, json{{"Leaderboard", {{"players", players}}}});
    } else if (command == "TattooHandler") {
        const std::string level(*form.Get("level"));
        if (!IsClientCode(level)) return refuse({400, "the level is no client code"});
        json list = json::array();
        // A level without a design is no error: the reply is a 200 with an empty list.
        if (const auto design = levels_.DesignOf(level))
            for (const Colouring& c : storage_.Colourings(*design, "", settings_.colouringsPerReply))
                list.push_back(json{{"playerid", c.playerId}, {"tattooid", c.tattoo}, {"color", c.colours}});
        Send(res, 200, json{{"Loads", {{"tattoo", list}}}});
    } else if (command == "PlayerHandler") {
        // A third allowance, on top of those for the address and the player id. Its token is spent
        // even when the id turns out to be taken.
        if (!registrations_.Allow(req.remote_addr))
            return refuse({429, "too many new players from this address"});
        // Storage gets the digest alone, so this reply is the one chance to hand the secret over;
        // it cannot be read back later.
        const std::string secret = NewSecret();
        if (!storage_.AddPlayer(playerId, name, SecretDigest(secret)))
            return refuse({409, "the id is taken"});
        Send(res, 200, json{{"Player", {{"playerid", playerId}, {"secret", secret}}}});
    } else if (command == "ScoreHandler") {
        const std::optional<int> stars = ParseStars(*form.Get("stars"));
        if (!stars)
            return refuse({400, "stars are a whole number from 0 to " + std::to_string(kMaxTotalStars)});
        if (!authorised()) return refuse({403, "a write needs the player's secret"});
        const ScoreResult r = storage_.PostScore(playerId, name, *stars, settings_.maxRise);
        // The secret check and PostScore are separate storage calls, so PostScore looks the player
        // up again and can still find none. The reply is the same as for a wrong secret.
        if (r.outcome == ScoreResult::Outcome::UnknownPlayer)
            return refuse({403, "a write needs the player's secret"});
        // With 10 stars stored and a maxRise of 3, a post of 20 is answered with stars "10" and
        // allowed "13", from which the game can see what would be accepted. Allowed stops at
        // kMaxTotalStars.
        if (r.outcome == ScoreResult::Outcome::TooFar)
            return refuse(
                {409, "the score rises by more than " + std::to_string(settings_.maxRise) + " at once",
                 json{{"stars", std::to_string(r.stars)},
                      {"allowed", std::to_string(std::min(kMaxTotalStars, r.stars + settings_.maxRise))}}});
        // The stars sent back are the stored total, which stays the higher one when the post was
        // lower.
        Send(res, 200,
             json{{"Score",
                   {{"playerid", playerId},
                    {"stars", std::to_string(r.stars)},
                    {"myrank", std::to_string(r.rank)}}}});
    } else if (command == "ReferenceHandler") {
        const std::string colours(*form.Get("color")), tattoo(*form.Get("ref"));
        if (!IsColourList(colours))
            return refuse({400, "a colour list is six hexadecimal digits and a space a part, at most " +
                                    std::to_string(kMaxColourListBytes) + " bytes"});
        if (!IsTattooKey(tattoo)) return refuse({400, "the ref is no design"});
        if (!authorised()) return refuse({403, "a write needs the player's secret"});
        storage_.SaveColouring(playerId, tattoo, colours);
        Send(res, 200, json{{"Reference", {{"playerid", playerId}, {"tattooid", tattoo}}}});
    }
    done();
}

// A well-formed id without a stored picture, registered or not, gets a made one and a 200.
void Service::GetPicture(const httplib::Request& req, httplib::Response& res)
{
    if (!byAddress_.Allow(req.remote_addr)) return Refuse(res, {429, "too many requests from this address"});
    const std::string id = req.matches[1];
    if (!IsPlayerId(id)) return Refuse(res, {404, "no such player"});
    const std::optional<std::string> stored = storage_.Picture(id);
    // Clients may go on showing an old picture for five minutes after a new one is stored.
    // Refusals go through Send and are not cached.
    res.set_header("Cache-Control", "max-age=300");
    res.set_content(stored ? *stored : DefaultPicture(id), "image/png");
}

void Service::PutPicture(const httplib::Request& req, httplib::Response& res)
{
    if (!byAddress_.Allow(req.remote_addr)) return Refuse(res, {429, "too many requests from this address"});
    const std::string id = req.matches[1];
    if (!IsPlayerId(id)) return Refuse(res, {404, "no such player"});
    // The same buckets as in Endpoint: an upload and a score post spend from one allowance.
    if (!byPlayer_.Allow(id)) return Refuse(res, {429, "too many requests for this player"});
    std::string why;
    if (!IsAcceptablePicture(req.body, &why))
        return Refuse(res, {req.body.size() > kMaxPictureBytes ? 413 : 400, why});
    const std::string secret = req.get_header_value("X-Player-Secret");
    const std::optional<std::string> digest = storage_.SecretDigestOf(id);
    // The three cases share one reply, as in Endpoint, so an unknown id looks like a wrong secret.
    if (secret.empty() || !digest || !SecretMatches(secret, *digest))
        return Refuse(res, {403, "a write needs the player's secret"});
    storage_.SavePicture(id, req.body);
    Send(res, 200, json{{"Picture", {{"playerid", id}}}});
}

}  // namespace inkserver
