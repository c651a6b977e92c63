/*
 * Plays clips through SDL_mixer and ties voice numbers to mixer channels. Play gets a decoded
 * chunk from ChunkFor, starts it on a free channel and records a new voice there; the other voice
 * calls find the channel again through ChannelOf. When a channel is reused its record is
 * overwritten, so an old voice number finds nothing and cannot disturb the newer sound.
 */
#include "engine/audio/MixerAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace ink {
namespace {

// Clamps, then rounds to the mixer's 0..128 scale: 0.3 gives 38.4, plus 0.5 is 38.9, cut to 38.
int MixVolume(float volume)
{
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

MixerAudioDevice::MixerAudioDevice(int sampleRate)
{
    if (sampleRate < 8000 || sampleRate > 192000)
        throw AudioError("SDL_mixer: a sample rate of " + std::to_string(sampleRate) + " Hz");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw AudioError(std::string("SDL audio: ") + SDL_GetError());
    // About 23 ms of sound a buffer, whatever the rate.
    const int samples = sampleRate >= 44100 ? 1024 : 512;
    if (Mix_OpenAudio(sampleRate, AUDIO_S16SYS, 2, samples) != 0) {
        // The message is copied before the shutdown, which may change it. The destructor does not
        // run when a constructor throws, so the audio subsystem is closed here.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioError("SDL_mixer: " + why);
    }
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
}

MixerAudioDevice::~MixerAudioDevice()
{
    // Channels stop before their chunks are freed, and the chunks are freed while the mixer is
    // still open.
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioDevice::ChunkFor(const AudioClip& clip)
{
    auto it = chunks_.find(clip.id());
    if (it != chunks_.end()) return it->second;
    const auto& wav = clip.wav();
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) {
        // A failure is not cached, so a bad clip is decoded and logged again at its next Play.
        Log::Error("Audio: cannot decode " + clip.name() + ": " + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(clip.id(), chunk);
    return chunk;
}

AudioDevice::Voice MixerAudioDevice::Play(const AudioClip& clip, float volume, bool loop, double)
{
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::Error("Audio: no free channel for " + clip.name());
        return 0;
    }
    // A mixer channel keeps the volume of its last sound, so it is set for each new one.
    Mix_Volume(channel, MixVolume(volume));
    Voice voice = next_++;
    channelVoice_[channel] = voice;
    return voice;
}

int MixerAudioDevice::ChannelOf(Voice voice) const
{
    // 0 marks a channel without a voice, so searching for it would match an idle channel.
    if (voice == 0) return -1;
    auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
    return it == channelVoice_.end() ? -1 : static_cast<int>(it - channelVoice_.begin());
}

void MixerAudioDevice::Stop(Voice voice)
{
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channelVoice_[channel] = 0;
}

void MixerAudioDevice::SetPaused(bool paused)
{
    AudioDevice::SetPaused(paused);
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

bool MixerAudioDevice::IsPlaying(Voice voice, double) const
{
    int channel = ChannelOf(voice);
    // A finished voice stays recorded until its channel is reused, so the mixer must be asked too.
    // It counts a paused channel as playing.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void MixerAudioDevice::SetVolume(Voice voice, float volume)
{
    int channel = ChannelOf(voice);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

std::unique_ptr<AudioDevice> OpenAudioDevice(int sampleRate)
{
    try {
        return std::make_unique<MixerAudioDevice>(sampleRate);
    } catch (const AudioError& e) {
        Log::Error(std::string("Audio: no sound device, playing silently (") + e.what() + ")");
        return std::make_unique<SilentAudioDevice>();
    }
}

}  // namespace ink
