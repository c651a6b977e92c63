/*
 * Simulates playback by storing an end time for each voice and comparing it with the caller's
 * clock. Only Play and Stop remove entries, so a finished voice can stay listed until the next
 * Play.
 */
#include <algorithm>
#include <limits>

#include "engine/audio/AudioDevice.h"

namespace ink {

AudioDevice::Voice SilentAudioDevice::Play(const AudioClip& clip, float volume, bool loop, double now)
{
    // Finished voices are forgotten here, so the list stays as short as what is playing.
    std::erase_if(playing_, [now](const Playing& p) { return now >= p.end; });
    // A 2 second clip started at 10 ends at 12: it is playing at 11.9 and finished at 12 exactly.
    // Infinity keeps a loop alive until Stop.
    double end = loop ? std::numeric_limits<double>::infinity() : now + clip.length();
    Voice voice = next_++;
    playing_.push_back({voice, end, std::clamp(volume, 0.0f, 1.0f)});
    return voice;
}

void SilentAudioDevice::Stop(Voice voice)
{
    std::erase_if(playing_, [voice](const Playing& p) { return p.voice == voice; });
}

bool SilentAudioDevice::IsPlaying(Voice voice, double now) const
{
    return std::any_of(playing_.begin(), playing_.end(),
                       [&](const Playing& p) { return p.voice == voice && now < p.end; });
}

void SilentAudioDevice::SetVolume(Voice voice, float volume)
{
    // An unknown voice matches nothing and is ignored.
    for (Playing& p : playing_)
        if (p.voice == voice) p.volume = std::clamp(volume, 0.0f, 1.0f);
}

float SilentAudioDevice::VolumeOf(Voice voice) const
{
    for (const Playing& p : playing_)
        if (p.voice == voice) return p.volume;
    return -1;
}

}  // namespace ink
