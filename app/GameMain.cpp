// The game's entry point, SDL_main: called by SDL's Android activity in libmain.so, and by the
// desktop program's main(). The runner owns the window, input and frame loop; the game installs
// its services and its scene. INK_SCENE=placeholder runs the runner's own check scene instead.
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/DesktopRunner.h"
#include "engine/app/EntryPoint.h"
#include "engine/app/PlaceholderScene.h"
#include "engine/content/ContentPack.h"
#include "engine/core/Runtime.h"
#include "engine/platform/ServiceSets.h"
#include "game/Scene/GameScene.h"
#include "game/Scripts/Managers/GPGSIds.h"

int SDL_main(int argc, char* argv[])
{
    const char* scene = std::getenv("INK_SCENE");
    const bool placeholder = scene && std::string(scene) == "placeholder";
    return ink::RunDesktop(
        argc, argv,
        [placeholder](ink::Runtime& runtime, const ink::DesktopOptions& options, ink::ServiceHolder& keep) {
            ink::DesktopServices::Options services;
            services.dataFolder = options.dataDir;
            services.silentAudio = options.headless;
            // Every clip of the game is recorded at this rate (tests/engine/audio/SoundAssetsTest).
            services.audioSampleRate = 22050;
            services.platform.systemShareHandler = !options.headless;
            services.clockStart = options.clockStart;
            services.gameServices.achievements = game::AchievementNames();
            services.gameServices.leaderboards = game::LeaderboardNames();
            services.offline = options.offline;
            services.storeTrace = options.storeTrace;
            services.trustedCertificates = options.caCertificates;
            services.ads = ink::DesktopAdSettings(options.headless);
            if (std::string why = ink::ads::ApplyAdSettings(options.ads, services.ads); !why.empty())
                throw std::invalid_argument("ad settings: " + why);  // checked with the options already
            keep.Keep(std::make_unique<ink::DesktopServices>(runtime, std::move(services)));
            if (placeholder)
                runtime.scene().SetBuilder(ink::BuildPlaceholderScene);
            else
                runtime.scene().SetBuilder([webBase = options.webBase, &runtime](ink::Scene& s) {
                    const ink::ContentPack* pack = runtime.services().content;
                    if (!pack) throw ink::ContentError("no content pack");
                    const game::SceneContent& content = game::LoadSceneContent(*pack);
                    game::BuildGameScene(s, content,
                                         webBase.empty() ? content.web : content.web.OnOneServer(webBase));
                });
        });
}
