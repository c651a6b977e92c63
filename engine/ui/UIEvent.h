#pragma once
// A list of callbacks bound to a widget event (a click, a new slider value). Each runs inside the
// failure guard, so one failing listener is logged and the others still run.
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Guard.h"

namespace ink {

template <class... Args>
class UIEvent
{
  public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }
    void Invoke(Args... args) const
    {
        // A listener may add or remove listeners: run over a copy.
        auto copy = listeners_;
        for (auto& l : copy)
            if (l) Guarded("interface callback", [&] { l(args...); });
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace ink
