/*
 * Posts forms to the game's web server through the platform's web client, adding the shared
 * headers and limits. The coroutine and the callback form both go through Send, which also answers
 * for a platform that has no web client. The headers and default limits are static, so code
 * without an instance can use them too.
 */
#include "game/Web/Social/WebClient.h"

#include "engine/core/Dispatcher.h"
#include "game/Scripts/EngineTypes.h"

namespace game {

ink::Ref<WebClient> WebClient::myInstance;

const ink::WebFields WebClient::kHeaders = {
    {"Access-Control-Allow-Credentials", "true"},
    {"Access-Control-Allow-Headers", "Accept, X-Access-Token,X-Application-Name, X-Request-Sent-Time"},
    {"Access-Control-Allow-Methods", "GET, POST, OPTIONS"},
    {"Access-Control-Allow-Origin", "*"},
};

ink::WebRequestOptions WebClient::DefaultOptions()
{
    ink::WebRequestOptions options;
    options.timeout = std::chrono::seconds(10);
    options.connectTimeout = std::chrono::seconds(5);
    options.maxResponseBytes = 256u << 10;  // a leaderboard or a few colour lists
    options.maxRedirects = 3;
    options.secureOnly = true;
    return options;
}

void WebClient::Awake()
{
    if (!myInstance) myInstance = this;
}

std::shared_ptr<ink::WebRequest> WebClient::Send(const std::string& url, const ink::WebFields& form,
                                                 ink::WebCallback onReply)
{
    ink::WebClient* web = Web();
    if (!web) {
        // A platform without web requests is offline: the caller hears so, on a later frame.
        ink::Log::Info("no web requests on this platform: " + url);
        if (onReply) {
            ink::WebResponse offline;
            offline.isError = true;
            offline.error = "no web requests on this platform";
            // Posted rather than called here, so the callback never runs before Send has returned
            // to its caller.
            runtime().dispatcher().Post([onReply, offline] { onReply(offline); });
        }
        return nullptr;
    }
    ink::WebRequestSetup setup;
    setup.method = ink::WebRequestSetup::Method::PostForm;
    setup.url = url;
    setup.form = form;
    setup.headers = kHeaders;
    setup.options = RequestOptions;
    setup.options.secureOnly = true;  // whatever the scene says
    return web->Send(std::move(setup), std::move(onReply));
}

// The parameters are taken by value because the coroutine's frame must own them across the wait.
// Without a web client it finishes at once.
ink::Routine WebClient::POST(std::string url, ink::WebFields form)
{
    std::shared_ptr<ink::WebRequest> request = Send(url, form, {});
    if (!request) co_return;
    auto finished = [request] { return request->done(); };
    co_await ink::WaitUntil(finished);
}

std::shared_ptr<ink::WebRequest> WebClient::PostForm(const std::string& url, const ink::WebFields& form,
                                                     ink::WebCallback onReply)
{
    // An empty callback is passed on empty, so that Send's test of onReply still sees that nobody
    // is listening.
    return Send(url, form, onReply ? ink::BoundTo(*this, std::move(onReply)) : ink::WebCallback{});
}

}  // namespace game
