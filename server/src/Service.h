#pragma once
// The game's server: the endpoint the game posts to, the connectivity probe and profile
// pictures, on a cpp-httplib server.
//
//   POST /_Tattoo/DatabaseManager.php   application/x-www-form-urlencoded, "command" and its fields:
//     LeaderboardHandler id                         -> {"Leaderboard":{"players":[...]}}
//     TattooHandler      level                      -> {"Loads":{"tattoo":[...]}}
//     PlayerHandler      id name                    -> {"Player":{"playerid","secret"}} (first contact)
//     ScoreHandler       id name stars secret       -> {"Score":{"playerid","stars","myrank"}}
//     ReferenceHandler   id color ref secret        -> {"Reference":{"playerid","tattooid"}}
//   GET  /generate_204                              -> 204
//   GET  /<player id>/picture                       -> the stored PNG, or one made for the id
//   PUT  /<player id>/picture  X-Player-Secret      -> stores a PNG (at most 512 x 512)
//
// Refusals are {"Error":{"reason":"..."}} with 400 (a malformed request), 403 (a write without
// the player's secret, or with a wrong one), 404, 409 (an id taken; a score that rises too far,
// with "stars" and "allowed"), 413, 415 or 429 (too many requests).
#include <memory>
#include <string>

#include "server/src/LevelDesigns.h"
#include "server/src/Log.h"
#include "server/src/RateLimiter.h"
#include "server/src/Storage.h"

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace inkserver {

struct ServiceSettings
{
    // The most a total of stars may rise in one update: what one finished client can add.
    int maxRise = 3;
    // Requests a second (and at once) for one address and for one player id; 0 turns a limit off.
    double addressRate = 50, addressBurst = 100;
    double playerRate = 5, playerBurst = 30;
    // New players an address may register a second (and at once).
    double registerRate = 0.5, registerBurst = 10;
    // Other players' colourings in one reply: the game shows three.
    int colouringsPerReply = 3;
};

class Service
{
  public:
    Service(Storage& storage, LevelDesigns levels, ServiceSettings settings, Log& log);
    ~Service();

    // Routes every path onto `server` and sets its limits.
    void Install(httplib::Server& server);

    static constexpr const char* kEndpoint = "/_Tattoo/DatabaseManager.php";

  private:
    struct Reply;
    void Endpoint(const httplib::Request& req, httplib::Response& res);
    void GetPicture(const httplib::Request& req, httplib::Response& res);
    void PutPicture(const httplib::Request& req, httplib::Response& res);

    Storage& storage_;
    LevelDesigns levels_;
    ServiceSettings settings_;
    Log& log_;
    RateLimiter byAddress_, byPlayer_, registrations_;
};

}  // namespace inkserver
