#pragma once
// The reference colourings some clients bring, built into the game and keyed by tattoo key
// ("C6 T3"). Each list has one entry per design part, in part order, each entry followed by one
// space ("C7 T2" is the one irregular entry and is kept exactly as it was authored).
#include <map>
#include <string>

struct ReferenceEntry
{
    std::string hex;    // RRGGBB per part; "000000" leaves the part uncoloured
    std::string names;  // colour name per part ("Red-4"); "none" or empty for an uncoloured part
};

const std::map<std::string, ReferenceEntry>& ReferenceTable();
