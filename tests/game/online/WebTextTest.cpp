/*
 * Pins down two text rules for web data with tables of cases: which strings count as player ids
 * and guest identities, and how a label is cleaned and shortened. Each test loops over its own
 * table and prints the input that failed.
 */
#include <gtest/gtest.h>

#include "game/Web/Social/WebText.h"

using namespace game;

TEST(WebText, PlayerIdsAreDigitsOrUuids)
{
    struct Case
    {
        const char* id;
        bool playerId;
        // True for just one row: a lower-case UUID with version digit 4 and an accepted variant
        // digit. Changing its case, version or variant leaves it a player id but no guest.
        bool guest;
    };
    const Case cases[] = {
        {"1234567890", true, false},
        {"0f8fad5b-d9cb-469f-a165-70867728950e", true, true},
        {"0F8FAD5B-D9CB-469F-A165-70867728950E", true, false},  // upper case: not ours, still a UUID
        {"0f8fad5b-d9cb-169f-a165-70867728950e", true, false},  // version 1
        {"0f8fad5b-d9cb-469f-c165-70867728950e", true, false},  // wrong variant
        {"", false, false},
        {"12a4", false, false},
        {"../1/picture", false, false},
        {"1 2", false, false},
        {"0f8fad5b-d9cb-469f-a165-70867728950", false, false},
        {"0f8fad5bxd9cb-469f-a165-70867728950e", false, false},
        {"0f8fad5b-d9cb-469f-a165-70867728950g", false, false},
        {"123456789012345678901234567890123", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsWellFormedPlayerId(c.id), c.playerId) << c.id;
        EXPECT_EQ(IsGuestIdentity(c.id), c.guest) << c.id;
    }
}

TEST(WebText, LabelTextDropsControlsAndShortensByCharacters)
{
    struct Case
    {
        std::string in;
        // Counted in characters, dots included: eleven characters at 10 keep seven plus the dots,
        // five two-byte letters at 4 keep one, and at 2 there is room for dots alone.
        std::size_t max;
        std::string out;
    };
    const Case cases[] = {
        {"Ana", 10, "Ana"},
        {"A\tn\na\r\x1b\x7f", 10, "Ana"},
        {"Zo\xc3\xab", 10, "Zo\xc3\xab"},  // UTF-8 kept
        {"x\xc2\x85y", 10, "xy"},          // C1 control
        {"a\xe2\x80\xae"
         "b\xe2\x80\x8b"
         "c\xef\xbb\xbf",
         10, "abc"},                         // direction mark, zero width, BOM
        {"bad\xff\xc3 utf", 20, "bad utf"},  // invalid bytes dropped
        {"\xc0\xaf", 10, ""},                // overlong form
        {"0123456789", 10, "0123456789"},
        {"0123456789A", 10, "0123456..."},
        {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", 4, "\xc3\xa9..."},
        {"abcd", 2, ".."},
    };
    for (const Case& c : cases) EXPECT_EQ(LabelText(c.in, c.max), c.out) << c.in;
}
