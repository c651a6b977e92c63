#pragma once
// Web requests: HTTP GET (optionally decoded as an image) and HTTP form POST with extra headers.
//
// Results are handed to the main thread: a request's `done()` turns true, and its callback runs,
// inside Dispatcher::RunPending (so during Runtime::Step), never on the transfer thread.
// A routine waits with `auto arrived = [r] { return r->done(); }; co_await WaitUntil(arrived);`
// (a named lambda: GCC 12 destroys the captures of a lambda temporary in a co_await twice); other
// code passes a callback.
// A callback made with BoundTo(owner, ...) is dropped when its owner (a component) is gone first.
//
// An HTTP status of 400 or more is an error (`isError`, `error` = "HTTP 404"), as are transport
// failures, time-outs, a response over the size limit and, for images, undecodable or oversized
// pictures. Only http and https addresses are fetched, redirects included; a request with
// `secureOnly` is refused (an error, nothing sent) unless IsSecureAddress accepts it, and is
// redirected only to https.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Image.h"
#include "engine/core/Ref.h"

namespace ink {

// A decoded picture: 8-bit RGBA, rows from the top, width * height * 4 bytes.
using WebImage = PixelData;

struct WebResponse
{
    bool isError = false;
    std::string error;              // why, when isError
    long status = 0;                // HTTP status; 0 when no reply arrived
    std::string body;               // the raw reply (also kept for HTTP errors)
    std::string finalUrl;           // where the request landed after redirects
    std::optional<WebImage> image;  // for image requests that succeeded
};

using WebFields = std::vector<std::pair<std::string, std::string>>;  // in the order sent

struct WebRequestOptions
{
    std::chrono::milliseconds timeout{15'000};         // whole transfer
    std::chrono::milliseconds connectTimeout{10'000};  // reaching the server
    std::size_t maxResponseBytes = 8u << 20;
    int maxRedirects = 10;
    // Certificates to trust for https, as a PEM file; empty means the client's own (the desktop's
    // --ca-certificates, CurlWebClient::Settings), or else the system's store.
    std::string trustedCertificates;
    // Image requests only.
    std::int64_t maxImagePixels = 4096 * 4096;
    // Only https, or plain http to the loopback address (see IsSecureAddress).
    bool secureOnly = false;
};

// True for an https address with a host, or a plain http address whose host is this machine's
// loopback (127.0.0.0/8, localhost, [::1]), where test servers listen; otherwise false with the
// reason. Spaces and control characters are refused anywhere in the address.
bool IsSecureAddress(const std::string& url, std::string* why = nullptr);

struct WebRequestSetup
{
    enum class Method { Get, PostForm };
    Method method = Method::Get;
    std::string url;
    WebFields form;     // sent as application/x-www-form-urlencoded, in order (PostForm)
    WebFields headers;  // extra request headers, in order
    bool decodeImage = false;
    WebRequestOptions options;
};

using WebCallback = std::function<void(const WebResponse&)>;

class WebRequest
{
  public:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    const std::string& url() const { return url_; }
    // Main thread: true once the response has been delivered.
    bool done() const { return done_; }
    // Valid once done().
    const WebResponse& response() const { return response_; }
    // Stops the transfer; the callback is not called. done() still turns true, with the error
    // "cancelled", so a waiting routine ends.
    void Cancel() { cancelled_ = true; }
    bool cancelled() const { return cancelled_; }

    // Called by a client on the main thread.
    void Deliver(WebResponse response, const WebCallback& callback);

  private:
    std::string url_;
    WebResponse response_;
    bool done_ = false;
    std::atomic<bool> cancelled_{false};
};

class WebClient
{
  public:
    virtual ~WebClient() = default;

    std::shared_ptr<WebRequest> Get(const std::string& url, WebCallback onDone = {});
    // A GET whose body is decoded into `response.image`.
    std::shared_ptr<WebRequest> GetImage(const std::string& url, WebCallback onDone = {});
    std::shared_ptr<WebRequest> PostForm(const std::string& url, const WebFields& form,
                                         const WebFields& headers = {}, WebCallback onDone = {});
    // Options of the requests made by the three calls above.
    WebRequestOptions& defaults() { return defaults_; }

    virtual std::shared_ptr<WebRequest> Send(WebRequestSetup setup, WebCallback onDone) = 0;

  protected:
    // Why the request must not be sent (its options refuse its address); empty when it may be.
    static std::string Refusal(const WebRequestSetup& setup);

  private:
    WebRequestOptions defaults_;
};

// A callback that runs only while `owner` is alive.
template <class F>
WebCallback BoundTo(const Trackable& owner, F callback)
{
    return [life = owner.GetLifetime(), callback = std::move(callback)](const WebResponse& r) {
        if (life->alive) callback(r);
    };
}

}  // namespace ink
