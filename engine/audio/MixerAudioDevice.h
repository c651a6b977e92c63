#pragma once
// The SDL_mixer back end: one mixer channel per voice, chunks decoded once per clip. One per
// process; destroy it before SDL_Quit.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"

struct Mix_Chunk;

namespace ink {

class MixerAudioDevice : public AudioDevice
{
  public:
    static constexpr int kChannels = 32;

    // Opens SDL audio (with whatever SDL_AUDIODRIVER names) and the mixer at `sampleRate`, in
    // stereo; throws AudioError. A clip is converted to the device's rate when first played: at
    // the rate the game's clips are recorded at that is a copy, not a resampling (which took
    // 18 ms of a first frame for the music).
    explicit MixerAudioDevice(int sampleRate = kDefaultRate);
    static constexpr int kDefaultRate = 44100;
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    Voice Play(const AudioClip& clip, float volume, bool loop, double now) override;
    void Stop(Voice voice) override;
    bool IsPlaying(Voice voice, double now) const override;
    void SetVolume(Voice voice, float volume) override;
    const char* Name() const override { return "mixer"; }
    void SetPaused(bool paused) override;

  private:
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(Voice voice) const;  // -1 when the voice no longer owns a channel

    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;  // by clip id
    std::vector<Voice> channelVoice_;                  // the voice each channel last started
    Voice next_ = 1;
};

}  // namespace ink
