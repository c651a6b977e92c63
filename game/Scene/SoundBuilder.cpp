// The sound sources and clips.
#include "game/Scene/Builders.h"
#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/Managers/GameManager.h"
#include "game/Scripts/Managers/SoundManager.h"

namespace game {

void BuildSound(ink::Scene& scene, const SceneContent& content, SceneRefs& refs)
{
    // GameManager reaches the finished component through SoundM, so refs.gm has to be set before
    // this function runs.
    ink::SceneObject& obj = scene.CreateObject("SoundManager");
    auto& sound = obj.AddComponent<SoundManager>();
    // Puts each source on a child object of its own, so volume and loop are set per source. The
    // returned pointer refers to a component that belongs to that child.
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

    // A name that content.sounds does not hold gives a null clip instead of an exception, so the
    // build carries on and that field stays null.
    auto clip = [&](const std::string& name) -> ClipPtr {
        auto it = content.sounds.find(name);
        return it != content.sounds.end() ? it->second : nullptr;
    };
    sound.BackgroundMusic = clip("music_loop");
    sound.ButtonSelect = clip("button_click");
    sound.ClientSelect = clip("client_select");
    sound.ColorSelect = clip("color_select");
    sound.ColorTattooNotification = clip("color_part_chime");
    sound.CompletedTattooNotification = clip("tattoo_completed");
    sound.EndGameNotification = clip("end_success");
    sound.EndGameFailNotification = clip("end_fail");
    sound.ResetTattooNotification = clip("reset_tattoo");
    // The position is the star: index 0 holds star_1. A clip that is not found still takes its
    // place as null, so the others keep their index.
    sound.StarNotifications = {clip("star_1"), clip("star_2"), clip("star_3")};
    refs.gm->SoundM = &sound;
}

}  // namespace game
