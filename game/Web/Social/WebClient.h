#pragma once
// The transport to the game's web server: a form POST with the four headers the server expects.
// The first instance made becomes the shared instance. Requests are https only (plain http only to
// the loopback, where test servers run), with TLS verified, time limits and a cap on the reply.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/platform/WebClient.h"

namespace ink {
class Routine;
}

namespace game {

class WebClient final : public ink::Component
{
    INK_COMPONENT(WebClient)
  public:
    static ink::Ref<WebClient> myInstance;

    // Request headers, in the order sent.
    static const ink::WebFields kHeaders;

    // Limits of every request; scene data.
    ink::WebRequestOptions RequestOptions = DefaultOptions();

    void Awake() override;

    // Sends `form` to `url` and waits until the request has finished; the reply and any error
    // are dropped (the upload's way).
    ink::Routine POST(std::string url, ink::WebFields form);
    // The same request with the reply handed to `onReply` on the main thread, while this
    // component lives. A refused address is answered with an error like any failure, and so is
    // every request on a platform without web requests (the request is then empty).
    std::shared_ptr<ink::WebRequest> PostForm(const std::string& url, const ink::WebFields& form,
                                              ink::WebCallback onReply);

    static ink::WebRequestOptions DefaultOptions();

  private:
    std::shared_ptr<ink::WebRequest> Send(const std::string& url, const ink::WebFields& form,
                                          ink::WebCallback onReply);
};

}  // namespace game
