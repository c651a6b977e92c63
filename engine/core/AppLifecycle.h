#pragma once
// What the platform says of the app while it runs: it goes to the background (the home screen,
// another app, the screen off), it comes back, or memory is short. On Android SDL reports these as
// SDL_APP_WILLENTERBACKGROUND / DIDENTERBACKGROUND, DIDENTERFOREGROUND and LOWMEMORY; the desktop
// runner passes them on, and input scripts can act them out.
//
// A phone may kill an app in the background without a word, so whatever must not be lost is
// stored when the app goes there. In the background the runtime is not stepped: routines, tweens
// and the frame time stand still, and the audio is paused (Runtime::EnterBackground).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"

namespace ink {

class AppLifecycle
{
  public:
    struct Handlers
    {
        std::function<void()> background = {};  // going there: store what is in progress, pause
        std::function<void()> foreground = {};  // back: catch up on the time spent away
        std::function<void()> lowMemory = {};   // drop what can be made again
    };

    // The handlers run for as long as `owner` (a component, say) lives; a scene reload that
    // destroys it ends them.
    void Listen(const Trackable& owner, Handlers handlers);
    // For as long as the returned handle is kept (engine parts that are not components).
    [[nodiscard]] std::shared_ptr<Handlers> Listen(Handlers handlers);

    bool inBackground() const { return inBackground_; }
    // Each tells every listener once, in the order they listened, each call inside the failure
    // guard. Going to the background twice (SDL says it will, then that it did) tells once.
    void EnterBackground();
    void EnterForeground();
    void LowMemory();

  private:
    struct Listener
    {
        std::shared_ptr<Handlers> handlers;
        std::shared_ptr<Lifetime> owner;  // null: kept while `held` lives
        std::weak_ptr<Handlers> held;
    };
    template <class Pick>
    void Tell(const char* what, Pick pick);
    std::vector<Listener> listeners_;
    bool inBackground_ = false;
};

}  // namespace ink
