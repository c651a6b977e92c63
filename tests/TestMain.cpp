// The test programs' main: text is drawn with the fonts the game ships, from the build's content
// pack, as the game draws it.
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/content/PackFonts.h"
#include "tests/support/ShippedContent.h"

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    std::string failure;
    try {
        ink::SetDefaultFonts(ink::ReadPackFonts(inktest::ShippedPack(), &failure));
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (!failure.empty()) {
        std::fprintf(stderr, "the tests' fonts: %s\n", failure.c_str());
        return 1;
    }
    return RUN_ALL_TESTS();
}
