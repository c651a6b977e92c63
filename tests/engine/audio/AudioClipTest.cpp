// Clips: lengths from WAV headers, in-memory clips, and clear errors for bad bytes.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"

namespace ink {
namespace {

TEST(AudioClip, LengthComesFromTheFormat)
{
    struct Case
    {
        std::size_t samples;
        int rate, channels;
        float length;
    };
    // Samples are counted over all channels: 88200 samples in stereo are 44100 frames, which at
    // 44100 a second last 1 second. No samples at all is a valid clip of length 0.
    for (Case c : {Case{22050, 22050, 1, 1.0f}, Case{11025, 22050, 1, 0.5f}, Case{88200, 44100, 2, 1.0f},
                   Case{0, 22050, 1, 0.0f}}) {
        auto clip = AudioClip::FromSamples(std::vector<int16_t>(c.samples, 1000), c.rate, c.channels, "tone");
        EXPECT_NEAR(clip->length(), c.length, 1e-5) << c.samples << " at " << c.rate;
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
    }
    // Three samples cannot be split evenly over two channels, so the clip is refused rather than
    // cut or padded.
    EXPECT_THROW(AudioClip::FromSamples({1, 2, 3}, 22050, 2, "odd"), AudioError);
}

TEST(AudioClip, ReadsWavBytesAndGivesEachClipItsOwnId)
{
    // 33075 samples at 22050 a second last 1.5 seconds, the length expected after reading the
    // bytes back.
    auto made = AudioClip::FromSamples(std::vector<int16_t>(33075, 0), 22050, 1, "made");
    auto read = AudioClip::FromWav(made->wav(), "sounds/made.wav");
    EXPECT_NEAR(read->length(), 1.5f, 1e-5);
    EXPECT_EQ(read->name(), "sounds/made.wav");
    // Ids belong to the clip object, not to its contents: the samples are the same, the ids are
    // not.
    EXPECT_NE(read->id(), made->id());
}

TEST(AudioClip, BadBytesNameTheClip)
{
    // RIFF and WAVE stand where a real header has them, so a check of those marks alone would let
    // this through.
    const std::string text = "RIFF0000WAVEnot really a wav file";
    for (const std::vector<uint8_t>& bytes :
         {std::vector<uint8_t>(text.begin(), text.end()), std::vector<uint8_t>{}}) {
        try {
            AudioClip::FromWav(bytes, "sounds/bad.wav");
            ADD_FAILURE() << "no error for " << bytes.size() << " bytes";
        } catch (const AudioError& e) {
            // Searching backwards from position 0 can match only at the start, so this tests that
            // the message begins with the clip's name.
            EXPECT_EQ(std::string(e.what()).rfind("sounds/bad.wav: ", 0), 0u) << e.what();
        }
    }
}

}  // namespace
}  // namespace ink
