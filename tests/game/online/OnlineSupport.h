#pragma once
// Test support for the online services: the platform services a game test installs (a scripted or
// a real web client, the clock, game services, the recording platform, the social sign-in), and a
// loopback game server speaking the form POST and both JSON replies, with hostile modes.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Clock.h"
#include "engine/platform/CurlWebClient.h"
#include "engine/platform/GameServices.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScriptedWebClient.h"
#include "engine/platform/SocialSignIn.h"
#include "game/Scene/SceneContent.h"
#include "tests/game/support/GameHarness.h"

namespace gametest {

// Services made for each runtime the harness starts (a restart makes them anew; what the local
// game services keep is in memory and goes with them).
class OnlineServices
{
  public:
    enum class Web { Scripted, Real };
    explicit OnlineServices(Web web = Web::Scripted) : webKind_(web) {}

    GameHarness::Setup Setup()
    {
        return [this](ink::Runtime& rt) { Install(rt); };
    }
    void Install(ink::Runtime& rt);

    ink::ManualClock clock;
    ink::StandInSocialSignIn::Settings social;  // what the sign-in answers
    // A returning guest: an empty store gets a guest identity, so the title opens without the
    // login overlay (as for GameHarness's own constructors).
    bool returningGuest = false;
    std::unique_ptr<ink::ScriptedWebClient> scripted;  // Web::Scripted
    std::unique_ptr<ink::CurlWebClient> curl;          // Web::Real
    std::unique_ptr<ink::LocalGameServices> games;
    std::unique_ptr<ink::RecordingPlatform> platform;
    std::unique_ptr<ink::StandInSocialSignIn> signIn;

  private:
    Web webKind_;
};

// The object at `path` (child names separated by '/') under `root`; throws when absent.
ink::SceneObject& Child(ink::SceneObject& root, const std::string& path);

// Content for online tests: the test designs with every web address on `base`.
game::SceneContent OnlineContent(const std::string& base);

// Steps the harness one frame at a time (with a short real pause, for the worker thread) until
// `done` holds or `seconds` of real time have passed. Returns whether it held.
bool StepUntil(GameHarness& game, const std::function<bool()>& done, double seconds = 10);

// A game server on 127.0.0.1. POSTs to the endpoint are recorded and answered with the reply set
// for their command; pictures are served at /<id>/picture; /generate_204 answers the probe.
class LoopbackGameServer
{
  public:
    struct Reply
    {
        int status = 200;
        std::string body;
        std::chrono::milliseconds delay{0};  // before answering (a slow server)
        bool hangUntilStopped = false;       // never answers while the server runs
        std::string contentType = "application/json";
    };
    struct Post
    {
        std::vector<std::pair<std::string, std::string>> fields;   // in the order sent
        std::vector<std::pair<std::string, std::string>> headers;  // as received
        std::string contentType;
    };

    LoopbackGameServer();
    ~LoopbackGameServer();

    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_); }
    void SetReply(const std::string& command, Reply reply);
    void SetPicture(Reply reply);
    std::vector<Post> posts() const;
    std::vector<std::string> pictureRequests() const;

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> replies_;
    Reply picture_;
    std::vector<Post> posts_;
    std::vector<std::string> pictureRequests_;
    std::atomic<bool> stopping_{false};
};

// A small PNG of w x h pixels.
std::string TestPng(int w, int h);

}  // namespace gametest
