// The desktop game: the runner owns the window, input and frame loop; the game installs its scene.
#include "engine/app/DesktopRunner.h"
#include "engine/core/Runtime.h"
#include "game/Scene/PlaceholderScene.h"

int main(int argc, char** argv)
{
    return ink::RunDesktop(argc, argv, [](ink::Runtime& runtime, const ink::DesktopOptions&, ink::ServiceHolder&) {
        runtime.scene().SetBuilder(game::BuildPlaceholderScene);
    });
}
