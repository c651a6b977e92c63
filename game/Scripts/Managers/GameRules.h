#pragma once
// The arithmetic of completion and star rating, in single precision as the game has always done it.
namespace game {

// A design is complete enough to hand in when (coloured + 3) / colourable > 0.89: three parts of
// tolerance on top of 11 %. With three or fewer colourable parts (or none) it is complete at once.
bool IsColoringComplete(int colourableParts, int colouredParts);

// An ordinary client: found of the requested families were used, out of requested.
float OrdinaryClientScore(int found, int requested);
// A reference client: matching of the colourable parts carry the reference's family.
float ReferenceClientScore(int matching, int colourableParts);

// Stars from a score: truncated toward zero, then brought into 1..3 (the star display has three
// slots). A score of 3 or more, or infinite, is 3; below 1 or not a number is 1.
int StarsFromScore(float score);

}  // namespace game
