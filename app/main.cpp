// The desktop game: the runner owns the window, input and frame loop; the game installs its
// services and its scene.
#include <memory>

#include "engine/app/DesktopRunner.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSets.h"
#include "game/Scene/GameScene.h"

int main(int argc, char** argv)
{
    return ink::RunDesktop(
        argc, argv, [](ink::Runtime& runtime, const ink::DesktopOptions& options, ink::ServiceHolder& keep) {
            keep.Keep(std::make_unique<ink::DesktopServices>(
                runtime, ink::DesktopServices::Options{.dataFolder = options.dataDir}));
            runtime.scene().SetBuilder([](ink::Scene& scene) { game::BuildGameScene(scene); });
        });
}
