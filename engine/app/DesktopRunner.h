#pragma once
// The reusable desktop runner: a portrait window (or an offscreen target with --headless), SDL
// events turned into fingers and the back key, the frame loop, screenshots and input replay.
// The game installs its scene builder and platform services in the setup callback.
#include <functional>
#include <memory>
#include <vector>

#include "engine/app/DesktopOptions.h"

namespace ink {

class Runtime;

// Objects the game hands over for the length of the run (its platform services). They are
// destroyed after the scene and before the runtime.
class ServiceHolder
{
  public:
    template <class T>
    T& Keep(std::unique_ptr<T> object)
    {
        T& ref = *object;
        kept_.push_back(std::shared_ptr<T>(std::move(object)));
        return ref;
    }
    ~ServiceHolder()
    {
        // Last in, first out: later services may depend on earlier ones.
        while (!kept_.empty()) kept_.pop_back();
    }

  private:
    std::vector<std::shared_ptr<void>> kept_;
};

// Called once the runtime exists, before the scene loads (leave the loading to the runner: an
// input script's seeds go into the preference store first). options.dataDir is resolved (never
// empty) and the folder exists. With options.clockStart the game must install a ManualClock (as
// DesktopServices does when given it); the runner sets it to the start plus the frames' time
// before each frame.
using GameSetup =
    std::function<void(Runtime& runtime, const DesktopOptions& options, ServiceHolder& services)>;

// Returns the process exit code: 0 on a normal end, 1 when the platform or the game fails, 2 for
// bad options or a bad input script, 3 when an input script's expectation does not hold.
int RunDesktop(int argc, char** argv, const GameSetup& setup);

}  // namespace ink
