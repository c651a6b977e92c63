/*
 * Passes the platform's events to listeners, all through Tell. An owned listener lasts while its
 * owner lives, the other kind while its handle is kept; Tell sweeps out ended ones before it calls
 * anyone. The background flag turns repeated reports of one change into a single round.
 */
#include "engine/core/AppLifecycle.h"

#include <algorithm>

#include "engine/core/Guard.h"

namespace ink {

void AppLifecycle::Listen(const Trackable& owner, Handlers handlers)
{
    listeners_.push_back({std::make_shared<Handlers>(std::move(handlers)), owner.GetLifetime(), {}});
}

std::shared_ptr<AppLifecycle::Handlers> AppLifecycle::Listen(Handlers handlers)
{
    auto held = std::make_shared<Handlers>(std::move(handlers));
    // Only a weak reference stays here, so dropping the returned handle ends the listening.
    listeners_.push_back({nullptr, nullptr, held});
    return held;
}

template <class Pick>
void AppLifecycle::Tell(const char* what, Pick pick)
{
    std::erase_if(listeners_, [](const Listener& l) { return l.owner ? !l.owner->alive : l.held.expired(); });
    // A handler may listen anew (a scene rebuilt in one): only those listening now are told.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        // An earlier handler in this round may have destroyed this owner since the sweep.
        if (l.owner && !l.owner->alive) continue;
        std::shared_ptr<Handlers> h = l.owner ? l.handlers : l.held.lock();
        if (!h) continue;
        const std::function<void()>& call = pick(*h);
        if (call) Guarded(what, call);
    }
}

void AppLifecycle::EnterBackground()
{
    if (inBackground_) return;
    // Set before the round, so handlers already see the new state.
    inBackground_ = true;
    Tell("going to the background", [](Handlers& h) -> const std::function<void()>& { return h.background; });
}

void AppLifecycle::EnterForeground()
{
    if (!inBackground_) return;
    inBackground_ = false;
    Tell("coming back to the foreground",
         [](Handlers& h) -> const std::function<void()>& { return h.foreground; });
}

void AppLifecycle::LowMemory()
{
    Tell("low memory", [](Handlers& h) -> const std::function<void()>& { return h.lowMemory; });
}

}  // namespace ink
