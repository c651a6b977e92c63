// The desktop game. Platform options are parsed here; the game itself is built by game/.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "game/Scene/PlaceholderScene.h"

int main(int argc, char** argv)
{
    int frames = 60;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) frames = std::atoi(argv[++i]);
    }
    ink::Runtime runtime;
    runtime.scene().SetBuilder(game::BuildPlaceholderScene);
    runtime.scene().Load();
    for (int f = 0; f < frames && !runtime.quitRequested(); ++f) runtime.Step(1.0f / 60.0f);
    std::printf("inkparlour: ran %d frames\n", frames);
    return 0;
}
