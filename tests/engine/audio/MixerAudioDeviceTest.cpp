// The SDL_mixer back end on SDL's dummy audio driver, so it runs without a sound card.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/audio/MixerAudioDevice.h"

namespace ink {
namespace {

class MixerAudio : public ::testing::Test
{
  protected:
    // SDL reads this variable when audio is opened, so it has to be set before a test creates its
    // device. The last argument, 1, overwrites a value already in the environment.
    void SetUp() override { SDL_setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(MixerAudio, PlaysStopsAndFinishesClips)
{
    MixerAudioDevice device;
    auto shortClip = AudioClip::FromSamples(std::vector<int16_t>(2205, 3000), 22050, 1, "short");  // 0.1 s
    auto longClip = AudioClip::FromSamples(std::vector<int16_t>(22050, 3000), 22050, 1, "long");

    AudioDevice::Voice once = device.Play(*shortClip, 0.5f, false, 0);
    AudioDevice::Voice looped = device.Play(*longClip, 1, true, 0);
    ASSERT_NE(once, 0u);
    ASSERT_NE(looped, 0u);
    EXPECT_NE(once, looped);
    EXPECT_TRUE(device.IsPlaying(once, 0));
    device.SetVolume(looped, 0.2f);

    // Playback runs in real time, so the test polls every 10 ms instead of sleeping for exactly
    // 0.1 s. The deadline turns a voice that never ends into a failed check rather than a hang.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (device.IsPlaying(once, 0) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(device.IsPlaying(once, 0)) << "a 0.1 s clip still plays after 5 s";
    // The end of one voice must leave the other alone; the looped one ends only through Stop.
    EXPECT_TRUE(device.IsPlaying(looped, 0));
    device.Stop(looped);
    EXPECT_FALSE(device.IsPlaying(looped, 0));
    EXPECT_FALSE(device.IsPlaying(12345, 0));
    device.Stop(12345);  // unknown voices are ignored
}

TEST_F(MixerAudio, OpenAudioDevicePrefersTheMixer)
{
    auto device = OpenAudioDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_STREQ(device->Name(), "mixer");
}

}  // namespace
}  // namespace ink
