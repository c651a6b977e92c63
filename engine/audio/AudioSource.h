#pragma once
// A component that plays a clip through the runtime's audio device. A disabled or inactive
// source is silent: disabling stops it, and Play does nothing until it is enabled again.
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace ink {

class AudioSource : public Component
{
    INK_COMPONENT(AudioSource)
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);  // copies the settings, never the playing voice

    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1; a change reaches a playing voice on the next frame
    bool loop = false;

    // Plays the clip from its start (restarting it when it is already playing).
    void Play();
    void Stop();
    bool isPlaying() const;

    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    AudioDevice* device() const;
    double now() const;

    AudioDevice::Voice voice_ = 0;
    float appliedVolume_ = 1;
};

}  // namespace ink
