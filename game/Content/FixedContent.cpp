/*
 * Hands out two hard-coded lists by reference; each is a function-local static, built on the first
 * call and shared by later callers.
 */
#include "game/Content/FixedContent.h"

const std::string& TutorialRoseColours()
{
    // Adjacent literals join into one string, so the space ending each row separates its last
    // colour from the next row's first.
    static const std::string colours =
        "00BC28 009919 00BC28 009919 00BC28 000000 009919 00BC28 006B08 00BC28 009919 009919 000000 "
        "009919 006B08 00BC28 00BC28 009919 000000 CE0505 009919 00CC30 00CC30 009919 00CC30 10D2FF "
        "009919 00BC28 009919 FC2D2D 990404 FC2D2D CE0505 FF0000 6D0303 000000 009919 006B08 ";
    return colours;
}

const std::vector<std::string>& StarterTattooKeys()
{
    static const std::vector<std::string> keys = {
        "C1 T0", "C2 T3", "C4 T0", "C4 T1", "C5 T0", "C5 T3", "C6 T3", "C6 T0", "C8 T0", "C6 T2",
        "C8 T1", "C9 T1", "C1 T2", "C2 T0", "C2 T2", "C2 T1", "C3 T0", "C3 T1", "C3 T2", "C6 T1"};
    return keys;
}
