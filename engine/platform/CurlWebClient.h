#pragma once
// The web client on libcurl. One worker thread runs every transfer at once (a curl multi handle).
// The worker never touches the dispatcher: it leaves finished responses in a queue, and a delivery
// action that the main thread posts (and re-posts each frame while requests are out) hands them
// over. So the client may outlive its runtime: once the runtime is gone nothing is delivered.
// TLS peers and host names are verified. Destroying the client aborts what is still running and
// joins the worker; responses not yet delivered then go to nobody.
//
// Two settings make runs repeatable. In lockstep, a response is handed over at the first delivery
// after its request was sent (the same frame or the next), the main thread waiting for the
// transfer if it has not finished, and responses are handed over in the order the requests were
// sent: what the game sees no longer depends on how fast the network is. Offline, every request
// fails with the error "offline" at that delivery, and nothing is sent.
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/WebClient.h"

namespace ink {

class Dispatcher;

class CurlWebClient : public WebClient
{
  public:
    struct Settings
    {
        bool lockstep = false;
        bool offline = false;
        // Certificates (a PEM file) for every request whose options name none, where the platform
        // has no store that libcurl finds by itself; empty: the system's store.
        std::string trustedCertificates{};
    };
    explicit CurlWebClient(Dispatcher& dispatcher);
    CurlWebClient(Dispatcher& dispatcher, Settings settings);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebRequest> Send(WebRequestSetup setup, WebCallback onDone) override;

    // Requests whose transfer has not finished yet (for diagnostics and tests).
    std::size_t inFlight() const;
    // Finished responses waiting for the next delivery on the main thread.
    std::size_t readyToDeliver() const;

    struct Job;
    struct Mailbox;

  private:
    void Run();
    void Start(std::unique_ptr<Job> job);
    void Finish(Job& job, int curlResult);

    Dispatcher& dispatcher_;
    Settings settings_;
    std::shared_ptr<Mailbox> mailbox_;  // shared with the posted delivery actions
    void* multi_ = nullptr;             // CURLM*
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::unique_ptr<Job>> active_;  // worker thread only
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace ink
