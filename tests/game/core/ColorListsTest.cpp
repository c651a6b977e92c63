#include <gtest/gtest.h>

#include <string>

#include "game/Scripts/ColorLists.h"

using namespace game;

TEST(ColorLists, ASavedColouringReadsPartByPart)
{
    auto parts = ReadSavedColouring("FF0B80 000000 ZZ0000 85858e \n", "Pink-3 none Red-1 ", 4);
    ASSERT_TRUE(parts.has_value());
    ASSERT_EQ(parts->size(), 4u);
    EXPECT_EQ((*parts)[0].colour, (Color32{255, 11, 128, 255}));
    EXPECT_FALSE((*parts)[1].colour.has_value());                  // uncoloured
    EXPECT_EQ((*parts)[2].colour, (Color32{128, 128, 128, 255}));  // not hex: mid grey
    EXPECT_EQ((*parts)[3].colour, (Color32{133, 133, 142, 255}));
    EXPECT_EQ((*parts)[0].name, "Pink-3");
    EXPECT_EQ((*parts)[1].name, "none");
    EXPECT_EQ((*parts)[3].name, "");  // the name list's last, empty item
}

TEST(ColorLists, AListThatDoesNotFitTheDesignRestoresNothing)
{
    struct Case
    {
        std::string hex;
        int parts;
        bool fits;
    };
    const Case cases[] = {
        {"FF0000 00FF00 ", 2, true},
        {"FF0000 00FF00", 2, false},  // no trailing space: one item short
        {"FF0000 00FF00 ", 3, false},
        {"FF0000 00FF00  ", 2, false},  // a double space is an empty entry
        {"", 0, true},
        {"", 1, false},
        {"FF0000 ", -1, false},
        {std::string(2'000'000, ' '), 38, false},  // a damaged value: refused before it is split
    };
    for (const Case& c : cases) {
        auto parts = ReadSavedColouring(c.hex, "", c.parts);
        EXPECT_EQ(parts.has_value(), c.fits) << '"' << c.hex.substr(0, 20) << "\" for " << c.parts;
        if (parts) {
            EXPECT_EQ(static_cast<int>(parts->size()), c.parts);
            for (const auto& p : *parts)
                EXPECT_FALSE(p.name.has_value());  // an empty name list names nothing
        }
    }
}

TEST(ColorLists, ANameListShorterThanTheDesignNamesOnlyItsParts)
{
    auto parts = ReadSavedColouring("FF0000 00FF00 0000FF ", "Red-1", 3);
    ASSERT_TRUE(parts.has_value());
    EXPECT_EQ((*parts)[0].name, "Red-1");
    EXPECT_FALSE((*parts)[1].name.has_value());
    EXPECT_FALSE((*parts)[2].name.has_value());
}
