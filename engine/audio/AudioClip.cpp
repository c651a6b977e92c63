/*
 * Builds clips from WAV bytes or raw samples and measures them as they are made. FromSamples puts
 * a 44-byte WAV header before its samples and hands the result to FromWav, so both routes share
 * the same checks and id counter. SDL's decoded audio is dropped at once; a clip keeps the encoded
 * bytes.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <atomic>

namespace ink {
namespace {

// Atomic, so clips made on different threads still get different ids. Counting starts at 1,
// leaving 0 as the unset value.
std::atomic<uint64_t> g_nextClipId{1};

// Lowest byte first, as WAV needs: 44100 in 4 bytes becomes 44 AC 00 00.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::FromWav(std::vector<uint8_t> wav, const std::string& name)
{
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    if (!rw) throw AudioError(name + ": " + SDL_GetError());
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &buffer, &length))
        throw AudioError(name + ": not a readable WAV file (" + SDL_GetError() + ")");
    // Freed before the format checks, so a throw there leaks nothing; just the length and format
    // are needed.
    SDL_FreeWAV(buffer);
    int bytesPerFrame = SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels;
    if (wavFormat.freq <= 0 || bytesPerFrame <= 0)
        throw AudioError(name + ": WAV file without a usable format");

    auto clip = std::shared_ptr<AudioClip>(new AudioClip());
    clip->name_ = name;
    clip->wav_ = std::move(wav);
    clip->sampleRate_ = wavFormat.freq;
    clip->channels_ = wavFormat.channels;
    // 88200 bytes of 16-bit mono at 44100 Hz are 44100 frames, so 1 second.
    clip->length_ = static_cast<float>(static_cast<double>(length) / bytesPerFrame / wavFormat.freq);
    clip->id_ = g_nextClipId++;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(const std::vector<int16_t>& samples, int sampleRate,
                                                        int channels, const std::string& name)
{
    // The channel test must precede the remainder, which would otherwise divide by zero.
    if (sampleRate <= 0 || channels <= 0 || samples.size() % channels != 0)
        throw AudioError(name + ": bad sample format");
    // Wrapped as a WAV file so every clip reaches the back ends the same way.
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> wav;
    wav.reserve(44 + dataBytes);
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
    PutLE(wav, 36 + dataBytes, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(wav, 16, 4);
    PutLE(wav, 1, 2);  // PCM
    PutLE(wav, static_cast<uint32_t>(channels), 2);
    PutLE(wav, static_cast<uint32_t>(sampleRate), 4);
    PutLE(wav, static_cast<uint32_t>(sampleRate * channels * 2), 4);
    PutLE(wav, static_cast<uint32_t>(channels * 2), 2);
    PutLE(wav, 16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    PutLE(wav, dataBytes, 4);
    for (int16_t s : samples) PutLE(wav, static_cast<uint16_t>(s), 2);
    return FromWav(std::move(wav), name);
}

}  // namespace ink
