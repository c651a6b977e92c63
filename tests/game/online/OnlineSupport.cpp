/*
 * Builds the service objects a game test plugs into a runtime, and runs an HTTP server on a
 * loopback port for the game to talk to. The server listens on its own thread, so its handlers and
 * the test thread share the set replies and the recorded requests under one mutex, while an atomic
 * flag tells waiting handlers to give up. A test sets its replies, builds the content on the
 * server's base address, steps frames until the answer has come through, and then reads back what
 * was recorded.
 */
#include "tests/game/online/OnlineSupport.h"

#include <stb_image_write.h>

#include "engine/platform/AchievementsOverlay.h"
#include "game/Scripts/Managers/GPGSIds.h"
#include "game/Scripts/PrefKeys.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/FormFields.h"

namespace gametest {
using testsupport::FormFields;

void OnlineServices::Install(ink::Runtime& rt)
{
    ink::Services& s = rt.services();
    // Install runs again on a restart. Dropping both clients first leaves just the one for
    // webKind_ non-null.
    scripted.reset();
    curl.reset();
    if (webKind_ == Web::Real) {
        curl = std::make_unique<ink::CurlWebClient>(rt.dispatcher());
        s.web = curl.get();
    } else {
        scripted = std::make_unique<ink::ScriptedWebClient>(rt.dispatcher());
        s.web = scripted.get();
    }
    // As the desktop game starts them: the game's achievements listed, their screen drawn.
    ink::LocalGameServices::Settings settings{.signedIn = true};
    settings.achievements = game::AchievementNames();
    games = std::make_unique<ink::LocalGameServices>(":memory:", rt.dispatcher(), clock, settings);
    ink::DrawAchievementsPanels(rt, *games);
    platform = std::make_unique<ink::RecordingPlatform>();
    signIn = std::make_unique<ink::StandInSocialSignIn>(rt.dispatcher(), social);
    // The runtime gets plain pointers while ownership stays here, so this object has to outlive
    // the runtime's use of them.
    s.clock = &clock;
    s.gameServices = games.get();
    s.platform = platform.get();
    s.socialSignIn = signIn.get();
    // A store that already has a login mode is left alone, so a restart on a kept store does not
    // overwrite the identity in it.
    if (returningGuest && s.prefs && !s.prefs->HasKey(game::PrefKeys::LoginMode)) {
        s.prefs->SetString(game::PrefKeys::LoginMode, "Guest");
        s.prefs->SetString(game::PrefKeys::MyGuestID, GameHarness::kGuestId);
    }
}

ink::SceneObject& Child(ink::SceneObject& root, const std::string& path)
{
    ink::SceneObject* found = root.FindPath(path);
    if (!found) throw std::runtime_error("no " + path + " under " + root.name());
    return *found;
}

game::SceneContent OnlineContent(const std::string& base)
{
    game::SceneContent content = MakeContent();
    content.web = game::WebAddresses{}.OnOneServer(base);
    content.web.store = "https://store.example";
    return content;
}

bool StepUntil(GameHarness& game, const std::function<bool()>& done, double seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline: one that already holds returns true without a
    // step, and one that turns true during the last step counts even if the time ran out
    // meanwhile.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        game.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

LoopbackGameServer::LoopbackGameServer()
{
    auto answer = [this](const Reply& reply, httplib::Response& res) {
        if (reply.hangUntilStopped)
            while (!stopping_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // The delay is slept in 5 ms slices so that a stop is noticed soon. A delay of 12 ms takes
        // three slices, at 0, 5 and 10, so about 15 ms.
        for (auto waited = std::chrono::milliseconds(0); waited < reply.delay && !stopping_;
             waited += std::chrono::milliseconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType.c_str());
    };
    server_.Post("/_Tattoo/DatabaseManager.php",
                 [this, answer](const httplib::Request& req, httplib::Response& res) {
                     Post post;
                     post.fields = FormFields(req.body);
                     for (const auto& [name, value] : req.headers) post.headers.emplace_back(name, value);
                     post.contentType = req.get_header_value("Content-Type");
                     std::string command;
                     // With several "command" fields the last one wins. With none the lookup uses
                     // an empty name, which gives the 404 unless a reply was set for it.
                     for (const auto& [name, value] : post.fields)
                         if (name == "command") command = value;
                     Reply reply;
                     {
                         // Recording and lookup share one lock, released before answering, so a
                         // slow or hanging reply does not block SetReply or posts(). The reply is
                         // a copy, and the post is on record before its client gets an answer.
                         std::lock_guard lock(mutex_);
                         posts_.push_back(post);
                         auto it = replies_.find(command);
                         reply = it != replies_.end() ? it->second : Reply{404, "unknown command"};
                     }
                     answer(reply, res);
                 });
    server_.Get(R"(/([^/]+)/picture)", [this, answer](const httplib::Request& req, httplib::Response& res) {
        Reply reply;
        {
            std::lock_guard lock(mutex_);
            pictureRequests_.push_back(req.matches[1]);
            reply = picture_;
        }
        answer(reply, res);
    });
    server_.Get("/generate_204", [](const httplib::Request&, httplib::Response& res) { res.status = 204; });
    // Set before the thread starts, so no lock is needed yet.
    picture_ = Reply{200, TestPng(8, 6), {}, false, "image/png"};
    // Binding here, not on the thread, means the port the system picked is known before base() can
    // be called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Waits for the listening thread to come up, giving up after 500 rounds of 2 ms, about a
    // second.
    for (int i = 0; i < 500 && !server_.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

LoopbackGameServer::~LoopbackGameServer()
{
    // The flag has to be raised before the join: a handler in hangUntilStopped leaves its loop
    // only on it, and the listening thread does not finish while a handler is still running.
    stopping_ = true;
    server_.stop();
    if (thread_.joinable()) thread_.join();
}

void LoopbackGameServer::SetReply(const std::string& command, Reply reply)
{
    std::lock_guard lock(mutex_);
    replies_[command] = std::move(reply);
}

void LoopbackGameServer::SetPicture(Reply reply)
{
    std::lock_guard lock(mutex_);
    picture_ = std::move(reply);
}

std::vector<LoopbackGameServer::Post> LoopbackGameServer::posts() const
{
    // The caller gets a copy made under the lock, so it can walk the list while further requests
    // arrive.
    std::lock_guard lock(mutex_);
    return posts_;
}

std::vector<std::string> LoopbackGameServer::pictureRequests() const
{
    std::lock_guard lock(mutex_);
    return pictureRequests_;
}

std::string TestPng(int w, int h)
{
    // Four bytes a pixel, all 200, alpha included. For 8 x 6 that is 192 bytes in rows of 32.
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w) * h * 4, 200);
    std::string png;
    stbi_write_png_to_func(
        [](void* ctx, void* data, int size) {
            static_cast<std::string*>(ctx)->append(static_cast<char*>(data), size);
        },
        &png, w, h, 4, pixels.data(), w * 4);
    return png;
}

}  // namespace gametest
