/*
 * Plays the music and effects through five audio sources and keeps two on/off switches in step
 * with the stored preferences and the mute icons. Start reads both switches and applies them;
 * after that BGToggler and IngameSoundToggler each flip one, store it and apply it through the
 * same Toggle methods Start uses. The play methods never look at the flags: switching off works by
 * disabling the sources.
 */
#include "game/Scripts/Managers/SoundManager.h"

#include "game/Scripts/EngineTypes.h"
#include "game/Scripts/PrefKeys.h"

namespace game {

SoundManager::SoundManager() = default;
SoundManager::SoundManager(const SoundManager& other) = default;
SoundManager::~SoundManager() = default;

void SoundManager::Start()
{
    // A second sound manager (for example one brought along by another scene) removes itself.
    if (scene().FindComponents<SoundManager>(true).size() > 1) scene().Destroy(gameObject());

    auto& prefs = Prefs();
    if (IsSwitchOn(prefs.GetString(PrefKeys::BGMusic))) {
        PlayBackgroundMusic();
        IsBGMusicOn = true;
        if (BGMute) BGMute->SetActive(false);
    } else {
        IsBGMusicOn = false;
        if (BGMute) BGMute->SetActive(true);
    }
    if (IsSwitchOn(prefs.GetString(PrefKeys::IngameSounds))) {
        IsIngameSoundsOn = true;
        if (IngameMute) IngameMute->SetActive(false);
    } else {
        IsIngameSoundsOn = false;
        if (IngameMute) IngameMute->SetActive(true);
    }
    ToggleBGMusic(IsBGMusicOn);
    ToggleIngameSounds(IsIngameSoundsOn);
}

void SoundManager::PlayEffect(const ClipPtr& clip)
{
    if (!clip) return;
    PlayClip(*IngameNotificationSource, clip);
}

void SoundManager::PlayStarSound(int index)
{
    // Index 0 plays on Star1Source, 1 on Star2Source and any other value on Star3Source; the clip
    // lookup below throws for an index outside StarNotifications.
    ink::AudioSource& source = index == 0 ? *Star1Source : index == 1 ? *Star2Source : *Star3Source;
    PlayClip(source, StarNotifications.at(index));
}

void SoundManager::PlayBackgroundMusic()
{
    // Music that is already playing is left to run on instead of being started again, so repeated
    // calls do no harm.
    if (!BackgroundMusic || IsPlaying(*BackgroundSource)) return;
    PlayClip(*BackgroundSource, BackgroundMusic);
}

void SoundManager::ToggleBGMusic(bool Toggler)
{
    BackgroundSource->SetEnabled(Toggler);
    if (!IsPlaying(*BackgroundSource)) PlayBackgroundMusic();
}

void SoundManager::ToggleIngameSounds(bool Toggler)
{
    IngameNotificationSource->SetEnabled(Toggler);
    Star1Source->SetEnabled(Toggler);
    Star2Source->SetEnabled(Toggler);
    Star3Source->SetEnabled(Toggler);
}

void SoundManager::BGToggler()
{
    // The state before the flip drives the stored text and the icon: from on, "OFF" is stored, the
    // mute icon appears and the source is disabled.
    bool wasOn = IsBGMusicOn;
    IsBGMusicOn = !IsBGMusicOn;
    Prefs().SetString(PrefKeys::BGMusic, wasOn ? "OFF" : "ON");
    if (BGMute) BGMute->SetActive(wasOn);
    ToggleBGMusic(IsBGMusicOn);
}

void SoundManager::IngameSoundToggler()
{
    bool wasOn = IsIngameSoundsOn;
    IsIngameSoundsOn = !IsIngameSoundsOn;
    Prefs().SetString(PrefKeys::IngameSounds, wasOn ? "OFF" : "ON");
    if (IngameMute) IngameMute->SetActive(wasOn);
    ToggleIngameSounds(IsIngameSoundsOn);
}

}  // namespace game
