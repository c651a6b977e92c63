/*
 * Pins the scoring rules and the event names at the values where their answers change. Counts of
 * parts give either a yes or no for completion or a float score, and StarsFromScore turns that
 * score into one to three stars. The tables sit on both sides of each step, so a changed constant
 * or rounding shows as a single failing row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/Scripts/Managers/GameEvents.h"
#include "game/Scripts/Managers/GameRules.h"

using namespace game;

TEST(GameRules, CompletionNeedsAllButElevenPercentAndThreeParts)
{
    struct Case
    {
        int colourable, coloured;
        bool complete;
    };
    // The parts left bare must be fewer than 11% of the total plus three. With 20 parts the limit
    // is 5.2, so 5 left passes and 6 fails; with 100 it is 14, and exactly 14 left fails.
    const Case cases[] = {{10, 5, false},   {10, 6, true},   {20, 14, false}, {20, 15, true},
                          {100, 86, false}, {100, 87, true}, {3, 0, true},    {4, 0, false},
                          {4, 1, true},     {0, 0, true},    {1, 0, true},    {192, 167, false},
                          {192, 168, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsColoringComplete(c.colourable, c.coloured), c.complete)
            << c.colourable << "/" << c.coloured;
}

TEST(GameRules, OrdinaryClientStars)
{
    struct Case
    {
        int found, requested, stars;
    };
    // The rows fit found / requested * 3 with the fraction dropped: 3 of 4 gives 2.25, two stars,
    // and 1 of 2 gives 1.5, one star.
    const Case cases[] = {{1, 1, 3}, {0, 1, 1}, {2, 2, 3}, {1, 2, 1}, {0, 2, 1}, {3, 3, 3},
                          {2, 3, 2}, {1, 3, 1}, {4, 4, 3}, {3, 4, 2}, {2, 4, 1}, {0, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(StarsFromScore(OrdinaryClientScore(c.found, c.requested)), c.stars)
            << c.found << " of " << c.requested;
}

TEST(GameRules, ReferenceClientStarsWithTwentyParts)
{
    for (int matches = 0; matches <= 20; ++matches) {
        // Three matches are given free: 17 gives (17+3)/20*3 = 3, 16 gives 2.85, 11 gives 2.1 and
        // 10 gives 1.95.
        int expected = matches >= 17 ? 3 : matches >= 11 ? 2 : 1;
        EXPECT_EQ(StarsFromScore(ReferenceClientScore(matches, 20)), expected) << matches;
    }
}

TEST(GameRules, OutOfRangeScoresComeBackToOneToThree)
{
    EXPECT_EQ(StarsFromScore(ReferenceClientScore(5, 5)), 3);  // (5+3)/5*3 = 4.8
    EXPECT_EQ(StarsFromScore(ReferenceClientScore(0, 0)), 3);  // infinite
    EXPECT_EQ(StarsFromScore(std::numeric_limits<float>::infinity()), 3);
    // NaN fails ordinary comparisons and has no defined conversion to int, so it needs an answer
    // before the score becomes a whole number.
    EXPECT_EQ(StarsFromScore(std::numeric_limits<float>::quiet_NaN()), 1);
    EXPECT_EQ(StarsFromScore(0.99f), 1);
    EXPECT_EQ(StarsFromScore(2.999f), 2);
    EXPECT_EQ(StarsFromScore(-4.0f), 1);
}

TEST(GameEvents, NamesAndLevelEvents)
{
    EXPECT_STREQ(GameEventName(GameEvents::LaunchGame), "LaunchGame");
    EXPECT_STREQ(GameEventName(GameEvents::Level3Stars), "Level3Stars");
    EXPECT_STREQ(GameEventName(GameEvents::Level20Exit), "Level20Exit");
    // 57 matches no event, and the answer is an empty string rather than null, so it can be used
    // as text.
    EXPECT_STREQ(GameEventName(static_cast<GameEvents>(57)), "");
    for (int n = 1; n <= 20; ++n) {
        EXPECT_EQ(GameEventName(*LevelEnterEvent(n)), "Level" + std::to_string(n) + "Enter");
        EXPECT_EQ(GameEventName(*LevelExitEvent(n)), "Level" + std::to_string(n) + "Exit");
    }
    EXPECT_FALSE(LevelEnterEvent(0));
    EXPECT_FALSE(LevelEnterEvent(21));
    EXPECT_FALSE(LevelExitEvent(21));
}
