/*
 * Pins the text codes that stand for clients, categories and designs, and the keys built from
 * them. A zero-based number becomes a one-based code, codes are joined by spaces into a save key,
 * and splitting at spaces takes such text apart again. Saved data is found by these exact strings,
 * so a change in spelling or spacing would lose it.
 */
#include <gtest/gtest.h>

#include "game/Scripts/Managers/Identifiers.h"

using namespace game;

TEST(Identifiers, ClientCodesBothWays)
{
    struct Case
    {
        int value;
        std::optional<std::string> code;
    };
    const Case cases[] = {{0, "CID1"}, {9, "CID10"},       {10, "CID11"},     {19, "CID20"},
                          {20, "FS"},  {21, std::nullopt}, {-1, std::nullopt}};
    for (const auto& c : cases) {
        EXPECT_EQ(ClientCode(c.value), c.code) << c.value;
        // FS is left out of the way back here; the next test covers it together with the texts
        // that fall back to freestyle.
        if (c.code && c.value < 20) {
            EXPECT_EQ(ClientFromCode(*c.code), c.value);
        }
    }
}

TEST(Identifiers, TextsThatAreNotClientCodesMeanFreestyle)
{
    // CID01, CID+1 and CID1x would pass a lenient number parser; just the spelling that ClientCode
    // writes is accepted.
    for (const char* text : {"FS", "XYZ", "", "CID0", "CID21", "CID01", "cid1", " CID1", "CID1 ", "CID",
                             "CID1x", "CID-1", "CID+1"})
        EXPECT_EQ(ClientFromCode(text), kFreestyleClient) << '"' << text << '"';
    EXPECT_EQ(ClientFromCode("CID7"), 6);
}

TEST(Identifiers, CategoryCodesBothWays)
{
    for (int v = 0; v < 10; ++v) {
        auto code = CategoryCode(v);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, "C" + std::to_string(v + 1));
        EXPECT_EQ(CategoryFromCode(*code), v);
    }
    EXPECT_FALSE(CategoryCode(10));
    EXPECT_FALSE(CategoryCode(-3));
    for (const char* text : {"C11", "C0", "C01", "c1", "C1 ", "", "C", "CID1", "C1T0"})
        EXPECT_EQ(CategoryFromCode(text), kCategoryNone) << '"' << text << '"';
}

TEST(Identifiers, KeysJoinWithSingleSpaces)
{
    // The category number is raised by one but the design index is not: 5 and 0 give C6 T0.
    EXPECT_EQ(TattooKey(CategoryCode(5), 0), "C6 T0");
    EXPECT_EQ(TattooKey(CategoryCode(9), 3), "C10 T3");
    EXPECT_EQ(SaveKey(ClientCode(0), TattooKey(CategoryCode(5), 0)), "CID1 C6 T0");
    EXPECT_EQ(SaveKey(ClientCode(20), TattooKey(CategoryCode(4), 2)), "FS C5 T2");
    // No category code: the key keeps its place empty, two spaces in a row.
    EXPECT_EQ(SaveKey(ClientCode(3), TattooKey(CategoryCode(10), 1)), "CID4  T1");
}

TEST(Identifiers, SplitKeepsEmptyEntries)
{
    // Splitting gives one entry more than there are spaces, so a list that ends in a space has an
    // empty last entry, and empty text gives one empty entry, not none.
    EXPECT_EQ(SplitAtSpaces("a b "), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SplitAtSpaces(" a  b"), (std::vector<std::string>{"", "a", "", "b"}));
    EXPECT_EQ(SplitAtSpaces(""), (std::vector<std::string>{""}));
}
