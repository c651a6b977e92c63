// Audio sources on the silent back end: playing state follows frame time, disabling silences.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace ink {
namespace {

// Checks when a source counts as playing as frames go by, on a device that makes no sound. Clip
// makes silence at 1000 samples a second, and SilentRuntime joins the device to a runtime, adds
// sources to its scene and steps it. The tests start and stop sources and read isPlaying; where a
// source has moved on or is gone, they ask the device about the voice by its number.
std::shared_ptr<const AudioClip> Clip(float seconds)
{
    return AudioClip::FromSamples(std::vector<int16_t>(static_cast<std::size_t>(seconds * 1000), 0), 1000, 1,
                                  "clip");
}

struct SilentRuntime
{
    SilentAudioDevice audio;  // outlives the runtime: sources stop their voices when the scene goes
    Runtime rt;
    SilentRuntime() { rt.services().audio = &audio; }
    AudioSource& Source(float seconds, const char* name = "source")
    {
        auto& src = rt.scene().CreateObject(name).AddComponent<AudioSource>();
        src.clip = Clip(seconds);
        return src;
    }
    void Run(float seconds, float dt = 0.1f)
    {
        // Adding a half rounds to the nearest frame count, as a float quotient just under 19 would
        // otherwise be cut to 18.
        for (int i = 0, n = static_cast<int>(seconds / dt + 0.5f); i < n; ++i) rt.Step(dt);
    }
};

TEST(AudioSource, ATwoSecondClipPlaysForTwoSecondsOfFrameTime)
{
    SilentRuntime s;
    AudioSource& src = s.Source(2);
    EXPECT_NEAR(src.clip->length(), 2, 1e-6);
    s.rt.Step(0.016f);
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    s.Run(1.9f);
    EXPECT_TRUE(src.isPlaying());
    s.Run(0.2f);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSource, PlayRestartsFromTheStartAndLoopsLastUntilStopped)
{
    SilentRuntime s;
    AudioSource& once = s.Source(1, "once");
    AudioSource& looped = s.Source(1, "looped");
    looped.loop = true;
    once.Play();
    looped.Play();
    // The first play would end at 1.0 s. Restarted at 0.8, the clip still plays at 1.6 and is over
    // by 2.0.
    s.Run(0.8f);
    once.Play();  // starts over: one more full second
    s.Run(0.8f);
    EXPECT_TRUE(once.isPlaying());
    s.Run(0.4f);
    EXPECT_FALSE(once.isPlaying());
    s.Run(10);
    EXPECT_TRUE(looped.isPlaying());
    looped.Stop();
    EXPECT_FALSE(looped.isPlaying());
}

TEST(AudioSource, ANewClipOnTheSameSourceCutsOffTheOneBefore)
{
    SilentRuntime s;
    AudioSource& effects = s.Source(3, "effects");
    AudioSource& star = s.Source(3, "star");
    effects.Play();
    star.Play();
    // The device numbers voices from 1 and effects played first, so this is the voice of its long
    // clip.
    const AudioDevice::Voice first = 1;
    s.Run(0.5f);
    effects.clip = Clip(0.2f);
    effects.Play();
    // The source now speaks for its new clip, so only the device can tell what became of the old
    // voice.
    EXPECT_FALSE(s.audio.IsPlaying(first, s.rt.time().unscaledTime));  // the long clip was cut off
    EXPECT_TRUE(effects.isPlaying());
    EXPECT_TRUE(star.isPlaying());  // other sources overlap freely
    s.Run(0.3f);
    EXPECT_FALSE(effects.isPlaying());
    EXPECT_TRUE(star.isPlaying());
}

TEST(AudioSource, DisabledOrInactiveSourcesAreSilent)
{
    SilentRuntime s;
    AudioSource& src = s.Source(5);
    src.loop = true;
    src.Play();
    src.SetEnabled(false);
    EXPECT_FALSE(src.isPlaying());
    // Play on a disabled source starts nothing, and the call is not kept for later either.
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    src.SetEnabled(true);
    EXPECT_FALSE(src.isPlaying());  // enabling does not resume
    src.Play();
    EXPECT_TRUE(src.isPlaying());
    src.gameObject().SetActive(false);
    EXPECT_FALSE(src.isPlaying());
}

TEST(AudioSource, NothingToPlayIsNotPlaying)
{
    SilentRuntime s;
    AudioSource& src = s.Source(1);
    src.clip = nullptr;
    // Without a clip, or below without a device, Play does nothing and does not fail.
    src.Play();
    EXPECT_FALSE(src.isPlaying());
    Runtime bare;  // no audio device at all
    auto& quiet = bare.scene().CreateObject("q").AddComponent<AudioSource>();
    quiet.clip = Clip(1);
    quiet.Play();
    EXPECT_FALSE(quiet.isPlaying());
}

TEST(AudioSource, VolumeIsClampedAndReachesThePlayingVoice)
{
    SilentRuntime s;
    AudioSource& src = s.Source(5);
    src.volume = 3;
    src.Play();
    // The step hands the volume to the voice, with 3 cut to the maximum of 1; a later change takes
    // the same way.
    s.rt.Step(0.1f);
    AudioDevice::Voice first = 1;  // the silent device numbers voices from 1
    EXPECT_FLOAT_EQ(s.audio.VolumeOf(first), 1);
    src.volume = 0.25f;
    s.rt.Step(0.1f);
    EXPECT_FLOAT_EQ(s.audio.VolumeOf(first), 0.25f);
}

TEST(AudioSource, CopiesDoNotShareTheVoiceAndDestructionStopsIt)
{
    SilentRuntime s;
    AudioSource& src = s.Source(5);
    src.loop = true;
    src.volume = 0.5f;
    src.Play();
    // The copy takes over clip, volume and loop but not the voice, so it starts out silent while
    // the original plays.
    SceneObject& copyObject = s.rt.scene().Instantiate(src.gameObject());
    auto* copy = copyObject.GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->clip, src.clip);
    EXPECT_FLOAT_EQ(copy->volume, 0.5f);
    EXPECT_TRUE(copy->loop);
    EXPECT_FALSE(copy->isPlaying());
    copy->Stop();  // must not stop the original's voice
    EXPECT_TRUE(src.isPlaying());
    // The step lets the destruction take effect. From then on src must not be used, so voice 1 is
    // looked up on the device; as it loops, only a stop can have ended it.
    s.rt.scene().Destroy(src.gameObject());
    s.rt.Step(0.1f);
    EXPECT_FALSE(s.audio.IsPlaying(1, s.rt.time().unscaledTime));
}

}  // namespace
}  // namespace ink
