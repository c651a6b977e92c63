// The desktop game: the runner owns the window, input and frame loop; the game installs its
// services and its scene. INK_SCENE=placeholder runs the runner's own check scene instead.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/app/DesktopRunner.h"
#include "engine/app/PlaceholderScene.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSets.h"
#include "game/Scene/GameScene.h"

int main(int argc, char** argv)
{
    const char* scene = std::getenv("INK_SCENE");
    const bool placeholder = scene && std::string(scene) == "placeholder";
    return ink::RunDesktop(
        argc, argv,
        [placeholder](ink::Runtime& runtime, const ink::DesktopOptions& options, ink::ServiceHolder& keep) {
            keep.Keep(std::make_unique<ink::DesktopServices>(
                runtime, ink::DesktopServices::Options{.dataFolder = options.dataDir,
                                                       .silentAudio = options.headless,
                                                       .clockStart = options.clockStart}));
            if (placeholder)
                runtime.scene().SetBuilder(ink::BuildPlaceholderScene);
            else
                runtime.scene().SetBuilder([](ink::Scene& s) { game::BuildGameScene(s); });
        });
}
