/*
 * Answers web requests from a table keyed by exact URL and falls back to one default response.
 * Send picks the answer at once but posts its delivery to the dispatcher, so the callback runs
 * after Send has handed back the request, and a later Respond does not change an answer already
 * posted.
 */
#include "engine/platform/ScriptedWebClient.h"

#include "engine/core/Dispatcher.h"

namespace ink {

ScriptedWebClient::ScriptedWebClient(Dispatcher& dispatcher) : dispatcher_(dispatcher)
{
    fallback_.isError = true;
    fallback_.error = "offline";
}

void ScriptedWebClient::RespondOk(const std::string& url, const std::string& body)
{
    WebResponse r;
    r.status = 200;
    r.body = body;
    r.finalUrl = url;
    Respond(url, std::move(r));
}

std::shared_ptr<WebRequest> ScriptedWebClient::Send(WebRequestSetup setup, WebCallback onDone)
{
    auto request = std::make_shared<WebRequest>(setup.url);
    if (std::string why = Refusal(setup); !why.empty()) {
        WebResponse refused;
        refused.isError = true;
        refused.error = why;
        refused.finalUrl = setup.url;
        // The closure holds a shared pointer, so the request lives until delivery even if the
        // caller drops its own.
        dispatcher_.Post([request, onDone = std::move(onDone), refused = std::move(refused)]() mutable {
            request->Deliver(std::move(refused), onDone);
        });
        return request;  // never sent: not recorded
    }
    auto it = responses_.find(setup.url);
    WebResponse response = it != responses_.end() ? it->second : fallback_;
    if (response.finalUrl.empty()) response.finalUrl = setup.url;
    // This moves setup away, so the URL has to be read before it.
    sent_.push_back(std::move(setup));
    dispatcher_.Post([request, onDone = std::move(onDone), response = std::move(response)]() mutable {
        request->Deliver(std::move(response), onDone);
    });
    return request;
}

}  // namespace ink
