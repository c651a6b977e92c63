/*
 * Checks the forms a colour passes through: float channels, 8-bit channels, six hex digits and a
 * shade name. Hex text is read to 8 bits, 8-bit values go to floats and back, and both round trips
 * must return the same bytes, because a loss in one stage would show up after a save and a load.
 * The cases share no state and need no order.
 */
#include <gtest/gtest.h>

#include "game/Scripts/ColorForms.h"

using namespace game;

TEST(ColorForms, HexReadsEitherCaseAndFailsToMidGrey)
{
    EXPECT_EQ(HexToColor32("FF6B1A"), (Color32{255, 107, 26, 255}));
    EXPECT_EQ(HexToColor32("ff6b1a"), (Color32{255, 107, 26, 255}));
    EXPECT_EQ(HexToColor32("000000"), (Color32{0, 0, 0, 255}));
    // Digits after the sixth are ignored: 99 does not become the alpha, which comes back as 255.
    EXPECT_EQ(HexToColor32("FF6B1A99"), (Color32{255, 107, 26, 255}));
    const Color32 grey{128, 128, 128, 255};
    // The last four have six characters, so a length check alone would let them through, and a
    // lenient number parser could accept the sign or the 0x.
    for (const char* bad : {"F6B", "", "FF6B1", "GG0000", "FF 000", "-F0000", "0x1234"})
        EXPECT_EQ(HexToColor32(bad), grey) << bad;
}

TEST(ColorForms, HexIsUpperCaseAndIgnoresAlpha)
{
    EXPECT_EQ(ColorToHex({255, 107, 26, 0}), "FF6B1A");
    EXPECT_EQ(ColorToHex({255, 107, 26, 255}), "FF6B1A");
    EXPECT_EQ(ColorToHex(ToColor32(ink::Color(0, 0, 0, 0))), "000000");
    EXPECT_EQ(ColorToHex({10, 171, 205, 1}), "0AABCD");
}

TEST(ColorForms, EightBitConversionClampsAndRoundsHalfToEven)
{
    EXPECT_EQ(ToColor32({0.5f, 1.0f, 0.0f, 1.0f}), (Color32{128, 255, 0, 255}));  // 127.5 -> 128
    EXPECT_EQ(ToColor32({0.5f / 255.0f, 2.5f / 255.0f, 1.5f / 255.0f, 1}).r, 0);  // 0.5 -> 0
    EXPECT_EQ(ToColor32({0, 2.5f / 255.0f, 0, 1}).g, 2);                          // 2.5 -> 2
    EXPECT_EQ(ToColor32({0, 0, 1.5f / 255.0f, 1}).b, 2);                          // 1.5 -> 2
    EXPECT_EQ(ToColor32({-0.3f, 1.7f, 0.25f, 1}), (Color32{0, 255, 64, 255}));
    // Every byte survives the trip through a float colour.
    for (int v = 0; v < 256; ++v) {
        // Alpha stays 255 because the hex text carries none and reading it back fills in 255.
        Color32 c{uint8_t(v), uint8_t(255 - v), uint8_t(v / 2), 255};
        EXPECT_EQ(ToColor32(ToColor(c)), c);
        EXPECT_EQ(HexToColor32(ColorToHex(c)), c);
    }
}

TEST(ColorForms, EqualityThresholdIsOneInTenBillion)
{
    ink::Color a{0.2f, 0.4f, 0.6f, 1};
    EXPECT_TRUE(ColorsEqual(a, a));
    EXPECT_TRUE(ColorsEqual(a, {0.2f, 0.4f, 0.6f + 9e-6f, 1}));     // 8.1e-11
    EXPECT_FALSE(ColorsEqual(a, {0.2f, 0.4f, 0.6f + 1.2e-5f, 1}));  // 1.44e-10
    EXPECT_FALSE(ColorsEqual({0, 0, 0, 0}, {0, 0, 0, 1}));          // alpha counts
    // Black read from text has alpha 1, so it differs from the clear colour although red, green
    // and blue match.
    EXPECT_FALSE(ColorsEqual(ToColor(HexToColor32("000000")), {0, 0, 0, 0}));
}

TEST(ColorForms, ColourNamesAndFamilies)
{
    EXPECT_EQ(ColorName(MajorShades::Chartreuse, 3), "Chartreuse-3");
    EXPECT_EQ(ColorName(MajorShades::Pink, 3), "Pink-3");
    EXPECT_EQ(FamilyOfColorName("Magenta-4"), "Magenta");
    EXPECT_EQ(FamilyOfColorName("Yellow"), "Yellow");
    EXPECT_EQ(FamilyOfColorName("none"), "none");
    EXPECT_EQ(FamilyOfColorName(""), "");
    EXPECT_EQ(MajorShadeFromName("Pink"), MajorShades::Pink);
    EXPECT_EQ(MajorShadeFromName("Black"), MajorShades::Black);
    EXPECT_FALSE(MajorShadeFromName("pink"));
    // FamilyOfColorName can return Magenta, yet it is no MajorShades name, so a caller has to
    // handle the empty result.
    EXPECT_FALSE(MajorShadeFromName("Magenta"));
    EXPECT_FALSE(MajorShadeFromName(""));
}
