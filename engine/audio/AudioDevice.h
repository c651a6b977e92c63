#pragma once
// Where sound goes: the SDL_mixer back end on a real machine, the silent one for headless runs.
// A voice is one playing of one clip. Times are the caller's clock in seconds (the runtime's
// unscaled frame time): the silent back end runs on it, the mixer on the sound card.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace ink {

class AudioDevice
{
  public:
    using Voice = uint64_t;  // 0: no voice
    virtual ~AudioDevice() = default;

    // Starts the clip from its beginning at volume 0..1; returns 0 when it cannot be played.
    virtual Voice Play(const AudioClip& clip, float volume, bool loop, double now) = 0;
    virtual void Stop(Voice voice) = 0;
    virtual bool IsPlaying(Voice voice, double now) const = 0;
    virtual void SetVolume(Voice voice, float volume) = 0;
    virtual const char* Name() const = 0;
    // Every voice holds where it is (the app went to the background) or goes on from there.
    virtual void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }

  private:
    bool paused_ = false;
};

// Plays nothing but keeps time: a voice plays for its clip's length (forever when looping).
class SilentAudioDevice : public AudioDevice
{
  public:
    Voice Play(const AudioClip& clip, float volume, bool loop, double now) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice, double now) const override;
    void SetVolume(Voice voice, float volume) override;
    const char* Name() const override { return "silent"; }

    // For tests: the volume a voice was last given, or -1 for an unknown voice.
    float VolumeOf(Voice voice) const;

  private:
    struct Playing
    {
        Voice voice;
        double end;  // infinity when looping
        float volume;
    };
    std::vector<Playing> playing_;
    Voice next_ = 1;
};

// Opens the mixer (SDL audio plus SDL_mixer); on failure logs why and returns the silent device.
std::unique_ptr<AudioDevice> OpenAudioDevice(int sampleRate = 44100);

}  // namespace ink
