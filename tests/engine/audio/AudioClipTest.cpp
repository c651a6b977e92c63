// Clips: lengths from WAV headers, in-memory clips, and clear errors for bad files.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "engine/audio/AudioClip.h"

namespace ink {
namespace {

// Checks clips made from samples, from WAV bytes and from files, and the errors for input that
// cannot be one. FromSamples gives a clip whose wav() is a complete WAV image, so a test can write
// it to disk and load it back without a stored sound file. Test files go into the build folder and
// are removed at the end.
std::string TempPath(const char* name)
{
    return std::string(INK_TEST_BINARY_DIR) + "/" + name;
}

TEST(AudioClip, LengthComesFromTheFormat)
{
    struct Case
    {
        std::size_t samples;
        int rate, channels;
        float length;
    };
    // Samples are counted over all channels: 88200 at 44100 Hz in stereo is 88200 / (44100 * 2) =
    // 1 s. No samples give length 0, not an error.
    for (Case c : {Case{22050, 22050, 1, 1.0f}, Case{11025, 22050, 1, 0.5f}, Case{88200, 44100, 2, 1.0f},
                   Case{0, 22050, 1, 0.0f}}) {
        auto clip = AudioClip::FromSamples(std::vector<int16_t>(c.samples, 1000), c.rate, c.channels, "tone");
        EXPECT_NEAR(clip->length(), c.length, 1e-5) << c.samples << " at " << c.rate;
        EXPECT_EQ(clip->sampleRate(), c.rate);
        EXPECT_EQ(clip->channels(), c.channels);
    }
    // Three samples cannot be split into whole stereo pairs.
    EXPECT_THROW(AudioClip::FromSamples({1, 2, 3}, 22050, 2, "odd"), AudioError);
}

TEST(AudioClip, LoadsAWavFileAndGivesEachClipItsOwnId)
{
    auto made = AudioClip::FromSamples(std::vector<int16_t>(33075, 0), 22050, 1, "made");
    std::string path = TempPath("audio_clip_test.wav");
    {
        // The scope closes the stream, so the bytes are in the file before Load reads it.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(made->wav().data()),
                  static_cast<std::streamsize>(made->wav().size()));
    }
    auto loaded = AudioClip::Load(path);
    EXPECT_NEAR(loaded->length(), 1.5f, 1e-5);
    EXPECT_EQ(loaded->name(), path);
    EXPECT_NE(loaded->id(), made->id());
    std::remove(path.c_str());
}

TEST(AudioClip, BadFilesNameTheFile)
{
    std::string path = TempPath("audio_clip_bad.wav");
    {
        std::ofstream out(path, std::ios::binary);
        out << "RIFF0000WAVEnot really a wav file";
    }
    for (const std::string& p : {path, TempPath("audio_clip_missing.wav")}) {
        try {
            AudioClip::Load(p);
            ADD_FAILURE() << "no error for " << p;
        } catch (const AudioError& e) {
            // Searching backwards from position 0 can match only at the start, so the message must
            // begin with the path.
            EXPECT_EQ(std::string(e.what()).rfind(p + ": ", 0), 0u) << e.what();
        }
    }
    std::remove(path.c_str());
    EXPECT_THROW(AudioClip::FromWav({}, "empty"), AudioError);
}

}  // namespace
}  // namespace ink
