#pragma once
// The thread a simulated ad network calls back on. Work is scheduled with a delay in game seconds;
// at each frame the main thread releases what has come due (in due order, ties in the order they
// were scheduled) and the thread runs it. Work scheduled during a frame is released no earlier
// than that frame's end, so when callbacks arrive does not depend on how fast the thread is.
// In lockstep the release also waits until the released work has run, which makes a whole run
// deterministic; otherwise the main thread goes on while the callbacks run beside it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

namespace ink::ads {

class NetworkThread
{
  public:
    NetworkThread();
    // Stops the thread; work not yet run is dropped, as a torn-down SDK drops it.
    ~NetworkThread();
    NetworkThread(const NetworkThread&) = delete;
    NetworkThread& operator=(const NetworkThread&) = delete;

    // Any thread. Runs `work` on the network thread `delay` seconds after the last release.
    void Schedule(double delay, std::function<void()> work);
    // Main thread, once a frame: releases the work due by `now`; in lockstep waits for it.
    void Release(double now, bool lockstep);
    // Waits until the released work has run. Never call it from the network thread.
    void Settle();
    bool OnThisThread() const { return std::this_thread::get_id() == thread_.get_id(); }
    // Scheduled work not yet released.
    std::size_t waiting() const;

  private:
    void Run();

    mutable std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::map<std::pair<double, std::uint64_t>, std::function<void()>> scheduled_;
    std::deque<std::function<void()>> ready_;
    double now_ = 0;
    std::uint64_t sequence_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;  // last: starts once the rest exists
};

}  // namespace ink::ads
