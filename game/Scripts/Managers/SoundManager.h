/*
 * Declares the component that other code calls to make a sound or flip a sound switch. Most play
 * methods only pick a clip and hand it to PlayEffect, which plays it on the one notification
 * source; star sounds and music have sources of their own. The clips, sources and icons are public
 * fields that the methods expect to find filled in.
 */
#pragma once
// Background music, sound effects and the two stored switches ("BGMusic", "IngameSounds").
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace ink {
class AudioClip;
class AudioSource;
}  // namespace ink

namespace game {

using ClipPtr = std::shared_ptr<const ink::AudioClip>;

class SoundManager final : public ink::Component
{
    INK_COMPONENT(SoundManager)
  public:
    SoundManager();
    SoundManager(const SoundManager& other);
    ~SoundManager() override;

    // May be null, in which case PlayBackgroundMusic does nothing.
    ClipPtr BackgroundMusic;
    ink::Ref<ink::AudioSource> BackgroundSource;
    ink::Ref<ink::AudioSource> IngameNotificationSource;
    ink::Ref<ink::AudioSource> Star1Source, Star2Source, Star3Source;
    ClipPtr ButtonSelect;
    ClipPtr ClientSelect;
    ClipPtr ColorSelect;
    ClipPtr ColorTattooNotification;
    ClipPtr CompletedTattooNotification;
    ClipPtr EndGameNotification;
    ClipPtr EndGameFailNotification;
    ClipPtr ResetTattooNotification;
    // Indexed by the number given to PlayStarSound, so it needs an entry for each star index that
    // callers pass.
    std::vector<ClipPtr> StarNotifications;
    // Both mute icons may be left unset; they are tested before each use and shown while their
    // switch is off.
    ink::Ref<ink::SceneObject> BGMute;
    ink::Ref<ink::SceneObject> IngameMute;
    bool IsBGMusicOn = false;
    bool IsIngameSoundsOn = false;

    void Start() override;

    void PlayButtonClick() { PlayEffect(ButtonSelect); }
    void PlayClientSelect() { PlayEffect(ClientSelect); }
    void PlayColorSelect() { PlayEffect(ColorSelect); }
    void PlayColorTattooNotification() { PlayEffect(ColorTattooNotification); }
    void PlayCompletedTattooNotification() { PlayEffect(CompletedTattooNotification); }
    void PlayEndGameNotification() { PlayEffect(EndGameNotification); }
    void PlayEndGameNotificationLose() { PlayEffect(EndGameFailNotification); }
    void PlayResetSound() { PlayEffect(ResetTattooNotification); }
    void PlayStarSound(int index);
    void PlayBackgroundMusic();
    void BGToggler();
    void IngameSoundToggler();
    void ToggleBGMusic(bool Toggler);
    void ToggleIngameSounds(bool Toggler);

  private:
    void PlayEffect(const ClipPtr& clip);
    // An empty string counts as on, like "ON"; any other text, even "on" in lower case, counts as
    // off.
    static bool IsSwitchOn(const std::string& stored) { return stored == "ON" || stored.empty(); }
};

}  // namespace game
