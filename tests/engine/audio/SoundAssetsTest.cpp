// The shipped sound clips: in the content pack, decodable, in the agreed format, with sensible
// lengths.
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "tests/support/ShippedContent.h"

namespace ink {
namespace {

TEST(SoundAssets, EveryClipLoadsInTheAgreedFormat)
{
    // The lengths are in seconds and both bounds are included. They leave room for a sound to be
    // remade without touching the table, but catch one that is empty or far too long.
    struct Expected
    {
        const char* file;
        float minLength, maxLength;
    };
    const Expected clips[] = {
        {"music_loop.wav", 8, 16},
        {"button_click.wav", 0.02f, 0.2f},
        {"client_select.wav", 0.05f, 0.5f},
        {"color_select.wav", 0.05f, 0.3f},
        {"color_part_chime.wav", 0.2f, 1.5f},
        {"tattoo_completed.wav", 0.5f, 3},
        {"end_success.wav", 1, 4},
        {"end_fail.wav", 0.8f, 4},
        {"reset_tattoo.wav", 0.2f, 1.5f},
        {"star_1.wav", 0.2f, 1.5f},
        {"star_2.wav", 0.2f, 1.5f},
        {"star_3.wav", 0.2f, 1.5f},
    };
    // Carries the last star's length from row to row, so star_1, star_2 and star_3 must stay in
    // that order in the table. The first is compared with 0.
    float previousStar = 0;
    for (const Expected& e : clips) {
        // The bytes come from the shipped pack under sounds/, so a clip that was never packed
        // fails here too.
        auto clip = AudioClip::FromWav(inktest::ShippedPack().Read(std::string("sounds/") + e.file), e.file);
        EXPECT_EQ(clip->sampleRate(), 22050) << e.file;
        EXPECT_EQ(clip->channels(), 1) << e.file;
        EXPECT_GE(clip->length(), e.minLength) << e.file;
        EXPECT_LE(clip->length(), e.maxLength) << e.file;
        if (std::string(e.file).rfind("star_", 0) == 0) {
            EXPECT_GT(clip->length(), previousStar) << e.file << " should outlast the star before it";
            previousStar = clip->length();
        }
    }
}

}  // namespace
}  // namespace ink
