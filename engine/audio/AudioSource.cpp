/*
 * Keeps at most one device voice per component and passes volume changes on to it once a frame.
 * Voice 0 means nothing was started, which lets Stop be called repeatedly from Play, OnDisable and
 * OnDestroy.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace ink {

// voice_ keeps its default of 0, so stopping the copy cannot silence the original.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), loop(other.loop)
{
}

AudioDevice* AudioSource::device() const
{
    return runtime().services().audio;
}

double AudioSource::now() const
{
    return runtime().time().unscaledTime;
}

void AudioSource::Play()
{
    // Comes before the checks, so Play without a clip still ends the old sound.
    Stop();
    if (!clip || !isActiveAndEnabled()) return;
    AudioDevice* dev = device();
    if (!dev) return;  // a runtime without sound
    appliedVolume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_ = dev->Play(*clip, appliedVolume_, loop, now());
}

void AudioSource::Stop()
{
    if (voice_ == 0) return;
    if (AudioDevice* dev = device()) dev->Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const
{
    AudioDevice* dev = voice_ ? device() : nullptr;
    return dev && dev->IsPlaying(voice_, now());
}

void AudioSource::Update()
{
    float v = std::clamp(volume, 0.0f, 1.0f);
    // Compares clamped values, so moving from 1.5 to 2 sends nothing to the device.
    if (voice_ != 0 && v != appliedVolume_) {
        if (AudioDevice* dev = device()) dev->SetVolume(voice_, v);
        appliedVolume_ = v;
    }
}

void AudioSource::OnDisable()
{
    Stop();
}
void AudioSource::OnDestroy()
{
    Stop();
}

}  // namespace ink
