// Values from outside shown in the log: short, whole characters, one line.
#include <gtest/gtest.h>

#include "engine/core/Log.h"

using ink::LogExcerpt;

TEST(LogExcerpt, KeepsShortValuesAndCutsLongOnesWithTheirSize)
{
    const struct
    {
        std::string text;
        std::size_t max;
        std::string shown;
    } cases[] = {
        {"C1 T0", 80, "C1 T0"},
        {"", 80, ""},
        {std::string(80, 'a'), 80, std::string(80, 'a')},
        {std::string(81, 'a'), 80, std::string(80, 'a') + "... (81 bytes)"},
        {"two\nlines\tand\x7f", 80, "two?lines?and?"},
        // "é" is two bytes: a cut never leaves half of it.
        {"ab\xc3\xa9z", 3, "ab... (5 bytes)"},
        {"ab\xc3\xa9z", 4, "ab\xc3\xa9... (5 bytes)"},
    };
    for (const auto& c : cases) EXPECT_EQ(LogExcerpt(c.text, c.max), c.shown) << c.text;
    EXPECT_EQ(LogExcerpt(std::string(10 << 20, 'x')).size(),
              80u + std::string("... (10485760 bytes)").size());
}
