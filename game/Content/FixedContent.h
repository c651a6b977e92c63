#pragma once
// Content the game fixes in code rather than in the catalogue files.
#include <string>
#include <vector>

// The tutorial's pre-coloured rose ("C5 T3"): a colour list of 38 hex colours, each followed by
// one space. Parts 6, 13 and 19 (1-based) are left for the player; part 36 stays uncoloured.
const std::string& TutorialRoseColours();

// The designs unlocked from the start for freestyle, in the order they are unlocked.
const std::vector<std::string>& StarterTattooKeys();
