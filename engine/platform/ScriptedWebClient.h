#pragma once
// A web client for tests: no network. Each request is answered with the response scripted for its
// address (or the fallback, an "offline" error by default), delivered through the dispatcher like
// the real client. Every request sent is recorded; one its options refuse is answered with an
// error and not recorded.
#include <map>
#include <string>
#include <vector>

#include "engine/platform/WebClient.h"

namespace ink {

class Dispatcher;

class ScriptedWebClient : public WebClient
{
  public:
    explicit ScriptedWebClient(Dispatcher& dispatcher);

    void Respond(const std::string& url, WebResponse response) { responses_[url] = std::move(response); }
    void RespondOk(const std::string& url, const std::string& body);
    void SetFallback(WebResponse response) { fallback_ = std::move(response); }

    std::shared_ptr<WebRequest> Send(WebRequestSetup setup, WebCallback onDone) override;
    const std::vector<WebRequestSetup>& sent() const { return sent_; }

  private:
    Dispatcher& dispatcher_;
    std::map<std::string, WebResponse> responses_;
    WebResponse fallback_;
    std::vector<WebRequestSetup> sent_;
};

}  // namespace ink
