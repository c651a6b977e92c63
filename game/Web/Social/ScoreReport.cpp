/*
 * Sends the star total to the game server as a chain of posts in which each reply decides the next
 * one. Without a stored secret the chain begins by registering the player; with one it goes
 * straight to the score. A score reply ends the chain, leads to another score post or, at most
 * once, goes back to registering. The state lives in one shared object kept alive by the callback
 * of the request under way.
 */
#include "game/Web/Social/ScoreReport.h"

#include <algorithm>
#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/Json.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/WebClient.h"
#include "game/Scripts/PrefKeys.h"
#include "game/Web/Social/WebClient.h"
#include "game/Web/Social/WebText.h"

namespace game {
namespace {

constexpr int kMaxSteps = 20;  // a whole game's stars, three at a time, and some to spare

// Checked before the text is stored: exactly 64 digits or lower-case letters a to f, so an empty
// or upper-case secret is refused.
bool IsIssuedSecret(const std::string& s)
{
    return s.size() == 64 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// A decimal member of a reply's object, or -1.
int Number(const std::string& body, const char* outer, const char* key)
{
    try {
        const std::string text = ink::JsonValue::Parse(body)[outer][key].AsText();
        // At most six digits pass, so std::stoi sees 999999 at the largest and cannot overflow.
        return IsDecimalDigits(text, 6) ? std::stoi(text) : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

// Must be owned by a shared_ptr, as in ReportScore, because shared_from_this throws otherwise. web
// and prefs are plain references and have to outlive the last reply.
struct Report : std::enable_shared_from_this<Report>
{
    ink::WebClient& web;
    ink::PreferenceStore& prefs;
    std::string endpoint, id, name;
    int total = 0, steps = 0;
    // Set once this report has asked for a secret, so that a later 403 ends it instead of
    // registering in a loop.
    bool registered = false;

    Report(ink::WebClient& w, ink::PreferenceStore& p) : web(w), prefs(p) {}

    void Post(ink::WebFields form, std::function<void(const ink::WebResponse&)> then)
    {
        ink::WebRequestSetup setup;
        setup.method = ink::WebRequestSetup::Method::PostForm;
        setup.url = endpoint;
        setup.form = std::move(form);
        setup.headers = WebClient::kHeaders;
        setup.options = WebClient::DefaultOptions();
        setup.options.secureOnly = true;
        web.Send(std::move(setup), std::move(then));
    }

    void Start()
    {
        if (prefs.GetString(PrefKeys::ServerSecret).empty())
            Register();
        else
            Send(total);
    }

    void Register()
    {
        registered = true;
        auto self = shared_from_this();
        Post({{"command", "PlayerHandler"}, {"id", id}, {"name", name}},
             [self](const ink::WebResponse& reply) {
                 std::string secret;
                 try {
                     if (!reply.isError)
                         secret = ink::JsonValue::Parse(reply.body)["Player"]["secret"].AsText();
                 } catch (const std::exception&) {
                 }
                 if (!IsIssuedSecret(secret)) {
                     ink::Log::Info("Failed : no secret from the game server: " +
                                    (reply.isError ? reply.error : std::string("a reply of another form")));
                     return;
                 }
                 // Stored before the score goes out, since Send reads the secret back from the
                 // preferences.
                 self->prefs.SetString(PrefKeys::ServerSecret, secret);
                 self->Send(self->total);
             });
    }

    void Send(int stars)
    {
        if (++steps > kMaxSteps) {
            ink::Log::Info("Failed : the game server took the score only in part");
            return;
        }
        auto self = shared_from_this();
        Post({{"command", "ScoreHandler"},
              {"id", id},
              {"name", name},
              {"stars", std::to_string(stars)},
              {"secret", prefs.GetString(PrefKeys::ServerSecret)}},
             [self](const ink::WebResponse& reply) { self->Answered(reply); });
    }

    void Answered(const ink::WebResponse& reply)
    {
        if (!reply.isError) {
            const int stored = Number(reply.body, "Score", "stars");
            if (stored >= total) {
                ink::Log::Info("Score reported: " + std::to_string(stored));
                return;
            }
            // A smaller total was stored, so the full one is tried again. With a total of 9: if 9
            // is refused with 6 allowed, 6 is sent and stored, then 9 is sent once more.
            if (stored >= 0) return Send(total);
        } else if (reply.status == 409) {
            // Too far at once: the most the server takes now, on the way to the total.
            const int allowed = Number(reply.body, "Error", "allowed");
            // Capped at total so that a larger allowance never reports stars the player lacks; an
            // unreadable allowance falls through to the failure log.
            if (allowed >= 0) return Send(std::min(total, allowed));
        } else if (reply.status == 403 && !registered) {
            // The server does not know this secret (a new server, say): ask again once.
            return Register();
        }
        ink::Log::Info("Failed : score report: " +
                       (reply.isError ? reply.error : std::string("an unreadable reply")));
    }
};

}  // namespace

void ReportScore(ink::WebClient& web, ink::PreferenceStore& prefs, const std::string& endpoint,
                 const std::string& playerId, const std::string& name, int total)
{
    auto report = std::make_shared<Report>(web, prefs);
    report->endpoint = endpoint;
    report->id = playerId;
    report->name = name;
    report->total = total;
    report->Start();
}

}  // namespace game
