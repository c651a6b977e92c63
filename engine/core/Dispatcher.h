#pragma once
// The main-thread dispatcher: any thread posts actions; the runtime runs them in order once per
// frame on the main thread, each inside the failure guard.
#include <functional>
#include <mutex>
#include <vector>

namespace ink {

class Dispatcher
{
  public:
    void Post(std::function<void()> action);
    // Runs what was posted before this call; actions posted while running wait for the next frame.
    void RunPending();
    std::size_t pending() const;
    void Clear();

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace ink
