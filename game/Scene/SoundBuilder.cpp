// The sound sources and clips.
#include "game/Scene/Builders.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

void BuildSound(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    ink::SceneObject& obj = scene.CreateObject("SoundManager");
    auto& sound = obj.AddComponent<SoundManager>();
    auto source = [&](const std::string& name, float volume, bool loop) {
        auto& s = scene.CreateObject(name, &obj).AddComponent<ink::AudioSource>();
        s.volume = volume;
        s.loop = loop;
        return &s;
    };
    sound.BackgroundSource = source("BackgroundSource", 0.45f, true);
    sound.IngameNotificationSource = source("IngameNotificationSource", 0.9f, false);
    sound.Star1Source = source("Star1Source", 0.9f, false);
    sound.Star2Source = source("Star2Source", 0.9f, false);
    sound.Star3Source = source("Star3Source", 0.9f, false);

    auto clip = [&](const std::string& name) -> ClipPtr {
        auto it = content.sounds.find(name);
        return it != content.sounds.end() ? it->second : nullptr;
    };
    sound.BackgroundMusic = clip("background_music");
    sound.ButtonSelect = clip("button_select");
    sound.ClientSelect = clip("client_select");
    sound.ColorSelect = clip("color_select");
    sound.ColorTattooNotification = clip("color_tattoo");
    sound.CompletedTattooNotification = clip("completed_tattoo");
    sound.EndGameNotification = clip("end_game_win");
    sound.EndGameFailNotification = clip("end_game_fail");
    sound.ResetTattooNotification = clip("reset_tattoo");
    sound.StarNotifications = {clip("star_1"), clip("star_2"), clip("star_3")};
    refs.gm->SoundM = &sound;
}

}  // namespace game
