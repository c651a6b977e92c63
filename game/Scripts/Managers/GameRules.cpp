/*
 * Turns part counts and match counts into a yes/no completion test and a 1..3 star rating. The two
 * client formulas give a raw score on a scale where 3 is full marks, and StarsFromScore takes
 * either result, including the NaN or infinity they return for an empty request or design.
 */
#include "game/Scripts/Managers/GameRules.h"

#include <cmath>
#include <limits>

namespace game {

bool IsColoringComplete(int colourableParts, int colouredParts)
{
    // (b + 3) / 0 is +infinity, which passes the threshold: say so without dividing by zero.
    if (colourableParts == 0) return true;
    // The casts come before the division so the fraction survives. With 20 parts, 15 coloured
    // gives 18 / 20 = 0.9 and passes, while 14 gives 0.85 and fails.
    float ratio = (static_cast<float>(colouredParts) + 3.0f) / static_cast<float>(colourableParts);
    return ratio > 0.89f;
}

float OrdinaryClientScore(int found, int requested)
{
    if (requested == 0) return std::numeric_limits<float>::quiet_NaN();  // 0 / 0
    return static_cast<float>(found) / static_cast<float>(requested) * 3.0f;
}

float ReferenceClientScore(int matching, int colourableParts)
{
    if (colourableParts == 0) return std::numeric_limits<float>::infinity();  // (m + 3) / 0
    return (static_cast<float>(matching) + 3.0f) / static_cast<float>(colourableParts) * 3.0f;
}

int StarsFromScore(float score)
{
    // NaN and infinity must leave before the cast below, since converting either to int is
    // undefined. An ordinary score of 1 / 2 * 3 = 1.5 truncates to 1.
    if (std::isnan(score)) return 1;
    if (score >= 3.0f) return 3;
    int stars = static_cast<int>(std::trunc(score));
    return stars < 1 ? 1 : stars;
}

}  // namespace game
