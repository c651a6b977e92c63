#pragma once
// The web client on libcurl. One worker thread runs every transfer at once (a curl multi handle);
// finished responses are posted to the dispatcher given at construction. TLS peers and host names
// are verified. Destroying the client aborts what is still running and joins the worker; nothing is
// posted after that. Destroy it before the dispatcher (the runtime) it posts to.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/platform/WebClient.h"

namespace ink {

class Dispatcher;

class CurlWebClient : public WebClient
{
  public:
    explicit CurlWebClient(Dispatcher& dispatcher);
    ~CurlWebClient() override;
    CurlWebClient(const CurlWebClient&) = delete;
    CurlWebClient& operator=(const CurlWebClient&) = delete;

    std::shared_ptr<WebRequest> Send(WebRequestSpec spec, WebCallback onDone) override;

    // Requests started and not yet posted back (for diagnostics and tests).
    std::size_t inFlight() const;

    struct Job;

  private:
    void Run();
    void Start(std::unique_ptr<Job> job);
    void Finish(Job& job, int curlResult);

    Dispatcher& dispatcher_;
    void* multi_ = nullptr;  // CURLM*
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Job>> incoming_;
    std::vector<std::unique_ptr<Job>> active_;  // worker thread only
    std::atomic<std::size_t> inFlight_{0};
    std::atomic<bool> stopping_{false};
    std::thread worker_;
};

}  // namespace ink
